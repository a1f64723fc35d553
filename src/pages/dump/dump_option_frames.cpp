#include "pages/dump/dump_option_frames.h"

#include "core/localization/localizer.h"
#include "metadata/dialect/class_manager.h"
#include "pages/common/controls.h"
#include "platform/text/format.h"
#include "sqltext/dialects/dialect_writers.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QCheckBox>
#include <QRadioButton>

namespace morvane {

namespace {

// The dump gives counts of 0 and below a meaning of their own.
constexpr int kLowestCount = std::numeric_limits<int>::min();

} // namespace

TfrmDataExtractOptions::TfrmDataExtractOptions(bool multiRowAllowed, QWidget* parent)
    : TfrmBase(parent), multiRowAllowed_(multiRowAllowed),
      singleRow_(NewControl<QRadioButton>(
          "rbUseSigleStatement",
          LookupLangString("langUseSingleRowStatements", "Use separate single-row INSERT statements"))),
      commitAfter_(NewSpinBox("seCommitAfter", kLowestCount, 0)),
      singleRowOptions_(
          NewLine({NewLabelFor(LookupLangString("langCommitAfter", "Commit after "), commitAfter_), commitAfter_})),
      multiRow_(NewControl<QRadioButton>(
          "rbUseMultiInsert", LookupLangString("langUseMultiRowStatements", "Use multi-row INSERT statements"))),
      rowsPerStatement_(NewSpinBox("seRecordCountPerStatement", kLowestCount, 0)),
      commitEach_(NewControl<QCheckBox>("chCommitArterEachStatement", LookupLangString("langCommitAfterEachStatement",
                                                                                       "Commit after each statement"))),
      multiRowOptions_(new QWidget) {
    const QString rowsCaption = LookupLangString("langRecordCountPerStatement", "Record count per each statement");
    PlaceControl(NewLine({NewLabelFor(rowsCaption, rowsPerStatement_), rowsPerStatement_}), multiRowOptions_);
    PlaceControl(commitEach_, multiRowOptions_);
    multiRowOptions_->setContentsMargins(kOptionIndent, 0, 0, 0);
    singleRowOptions_->setContentsMargins(multiRowAllowed ? kOptionIndent : 0, 0, 0, 0);

    QVBoxLayout* column = NewColumn(this, 0, 6);
    for (QWidget* part : std::initializer_list<QWidget*>{singleRow_, singleRowOptions_, multiRow_, multiRowOptions_}) {
        column->addWidget(part);
        if (!multiRowAllowed && part != singleRowOptions_)
            part->hide();
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Connect(multiRow_, &QRadioButton::toggled, this, [this] { UpdateControls(true); });
    SetMultiRow(multiRowAllowed);
}

bool TfrmDataExtractOptions::IsMultiRow() const {
    return multiRowAllowed_ && multiRow_->isChecked();
}

void TfrmDataExtractOptions::SetMultiRow(bool multiRow) {
    (multiRow ? multiRow_ : singleRow_)->setChecked(true);
    UpdateControls(true);
}

int TfrmDataExtractOptions::GetCommitAfter() const {
    return commitAfter_->value();
}

void TfrmDataExtractOptions::SetCommitAfter(int statements) {
    commitAfter_->setValue(statements);
}

int TfrmDataExtractOptions::GetRowsPerStatement() const {
    return rowsPerStatement_->value();
}

void TfrmDataExtractOptions::SetRowsPerStatement(int rows) {
    rowsPerStatement_->setValue(rows);
}

bool TfrmDataExtractOptions::GetCommitAfterEachStatement() const {
    return commitEach_->isChecked();
}

void TfrmDataExtractOptions::SetCommitAfterEachStatement(bool commit) {
    commitEach_->setChecked(commit);
}

void TfrmDataExtractOptions::UpdateControls(bool enabled) {
    singleRow_->setEnabled(enabled);
    multiRow_->setEnabled(enabled);
    singleRowOptions_->setEnabled(enabled && !IsMultiRow());
    multiRowOptions_->setEnabled(enabled && IsMultiRow());
}

TfrmExtractImps::TfrmExtractImps(QWidget* parent) : TfrmBase(parent), box_(NewComboBox("cbExtractImps", {})) {
    box_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    PlaceControl(box_, this);
    setFocusProxy(box_);
    Connect(box_, &QComboBox::currentIndexChanged, this, [this] { Fire(OnChange); });
}

QString NativeDialectName() {
    return Format(LookupLangString("langNative", "Native (%s)"), GetDBACoreClassManager().GetDialectShortName());
}

void TfrmExtractImps::FillDumpDialects() {
    const auto nativeWriter = [](const TNvVersion* serverVersion, const TPropertySuite*) {
        return GetDBACoreClassManager().CreateExtractImpFor(serverVersion);
    };
    AddDialect(NativeDialectName(), nativeWriter, nullptr);
    for (const TTargetDialect& dialect : GetTargetDialects())
        AddDialect(dialect.Name, dialect.WriterClass, nullptr);
    SelectFirst();
}

bool TfrmExtractImps::IsNativeChosen() const {
    return GetSelectedName() == NativeDialectName();
}

TExtractImp& TfrmExtractImps::AddDialect(const QString& name, const TExtractImpClass& writerClass,
                                         const TNvVersion* serverVersion) {
    writers_.push_back(writerClass(serverVersion, nullptr));
    const QSignalBlocker quiet(box_);
    const int chosen = box_->currentIndex();
    box_->addItem(name);
    box_->setCurrentIndex(chosen);
    return *writers_.back();
}

TExtractImp* TfrmExtractImps::GetSelectedWriter() const {
    return box_->currentIndex() < 0 ? nullptr : writers_[box_->currentIndex()].get();
}

QString TfrmExtractImps::GetSelectedName() const {
    return box_->currentText();
}

void TfrmExtractImps::SelectByName(const QString& name) {
    Select(box_->findText(name, Qt::MatchFixedString));
}

void TfrmExtractImps::SelectFirst() {
    Select(0);
}

void TfrmExtractImps::Clear() {
    const QSignalBlocker quiet(box_);
    box_->clear();
    writers_.clear();
}

void TfrmExtractImps::Select(int index) {
    if (index < 0 || index >= box_->count())
        return;
    if (index == box_->currentIndex())
        Fire(OnChange);
    else
        box_->setCurrentIndex(index);
}

} // namespace morvane
