/*
 * Runs a two-page export: the first page settles format and file name, the second the picture's
 * size, and Ready writes the chart with what the widgets hold at that moment. The format buttons
 * stand in the order of ChartFormats(), so a button's index finds its format. A change of format,
 * base name or folder rewrites the file name, and baseName_ remembers the last base name to tell a
 * proposal from a name of the user's own. The function at the end sets up chart, name and folder
 * in that order before it shows the wizard. The chart is borrowed, not owned.
 */
#include "tools/charts/diagram_wizard.h"

#include "core/localization/localizer.h"
#include "gui/common/messages.h"
#include "gui/frames/titles.h"
#include "platform/system/shell.h"
#include "platform/text/format.h"
#include "tools/charts/chart_export.h"
#include "widgets/dialogs.h"
#include "widgets/edits.h"
#include "widgets/guard.h"

#include <QChart>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace morvane {
namespace {

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

// "/out" and "/out/" both give "/out/". An empty folder would turn into "/", the root, so callers
// rule that out first.
QString WithDelimiter(const QString& folder) {
    return folder.endsWith('/') ? folder : folder + '/';
}

/// A size that the box can show: a ratio can carry a side past what an integer holds.
int Bounded(double size, const QSpinBox& box) {
    // The clamp has to come before the cast, since converting a double outside the range of int is
    // undefined. With a chart of 100 by 200 and a width of 2147483647, the height works out at
    // 4294967294 and is held at the box's maximum.
    return int(std::clamp(size, double(box.minimum()), double(box.maximum())));
}

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfmDiagramWizard::TfmDiagramWizard(QWidget* owner) : TfmWizard(owner, 50054) {
    Header()->SetTitle(Lang("langExportDiagram", "Export Diagram"));
    // Kept as a member because CanGoNext() compares the active page with it.
    begin_ = new QWidget(this);
    auto* first = new QVBoxLayout(begin_);
    first->addWidget(WrappedLabel(
        Lang("langDiagramWizardWill",
             "The wizard will guide you through the process of exporting diagram into the graphical file."),
        begin_));
    first->addWidget(WrappedLabel(
        Lang("langDiagramWizardWelcome",
             "Welcome to the Export Diagram Wizard!\nThis wizard allows you to export diagram as an image in most "
             "popular formats, such as Windows metafile, BMP, PDF, WML, JPEG and much more."),
        begin_));
    auto* group = new QGroupBox(Lang("langDestFormat", " Destination format "), begin_);
    auto* grid = new QGridLayout(group);
    for (const TChartFormatInfo& format : ChartFormats()) {
        auto* button = new QRadioButton(format.Caption, group);
        // The count before the button is appended is its index, five to a row: the seventh button
        // has index 6 and goes to row 1, column 1.
        grid->addWidget(button, int(formats_.size()) / 5, int(formats_.size()) % 5);
        formats_ << button;
        // A change of format toggles two buttons, the one going off and the one going on; the test
        // lets FormatChanged() run once, when the new button is already checked.
        Connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                FormatChanged();
        });
    }
    first->addWidget(group);
    auto* nameLabel = new QLabel(Lang("langDestFileName", "&Destination file name"), begin_);
    fileName_ = new TButtonEdit(begin_);
    nameLabel->setBuddy(fileName_);
    fileName_->OnButtonClick = [this] { Browse(); };
    // CanGoNext() depends on this text, so the buttons are brought up to date with every change of
    // it.
    Connect(fileName_, &QLineEdit::textChanged, this, [this] { UpdateActions(); });
    first->addWidget(nameLabel);
    first->addWidget(fileName_);
    first->addStretch();
    AddPage(begin_,
            Lang("langDiagramBeginComment", "Specify destination file name and format for exporting the diagram"),
            50054);

    auto* finish = new QWidget(this);
    auto* last = new QVBoxLayout(finish);
    last->addWidget(WrappedLabel(Lang("langDiagramReady", "Click \"Ready\" to export the diagram."), finish));
    auto* size = new QGroupBox(Lang("langImageSize", " Image size "), finish);
    auto* sizes = new QFormLayout(size);
    width_ = new QSpinBox(size);
    height_ = new QSpinBox(size);
    for (QSpinBox* box : {width_, height_}) {
        // A spin box stops at 99 by default, which would cut off the chart's size in SetChart().
        box->setRange(0, std::numeric_limits<int>::max());
        box->setAlignment(Qt::AlignRight);
    }
    sizes->addRow(Lang("langWidth", "&Width"), width_);
    sizes->addRow(Lang("langHeight", "&Height"), height_);
    keepRatio_ = new QCheckBox(Lang("langKeepRatio", "&Keep aspect ratio"), size);
    keepRatio_->setChecked(true);
    sizes->addRow(keepRatio_);
    last->addWidget(size);
    open_ = new QCheckBox(Lang("langOpenExported", "&Open exported diagram in associated program"), finish);
    last->addWidget(open_);
    last->addStretch();
    AddPage(finish, Lang("langDiagramFinishComment", "Specify export options and click the Ready button"), 50054);

    // The other side follows when an edit is finished, not at each digit typed. Ticking the ratio
    // box again counts as an edit of the width, so the height is the side that gives way.
    Connect(width_, &QSpinBox::editingFinished, this, [this] { WidthEdited(); });
    Connect(height_, &QSpinBox::editingFinished, this, [this] { HeightEdited(); });
    Connect(keepRatio_, &QCheckBox::toggled, this, [this] { WidthEdited(); });
    // This runs FormatChanged(), which reads fileName_ and refreshes the buttons, so it has to
    // wait until the widgets are there.
    formats_.front()->setChecked(true);
}

QString TfmDiagramWizard::GetDefaultCaption() const {
    return Lang("langExportDiagramWizard", "Export Diagram Wizard");
}

// The index of the checked button is the index in ChartFormats(); the two lists must keep the same
// order.
int TfmDiagramWizard::FormatCode() const {
    for (int item = 0; item < formats_.size(); ++item) {
        if (formats_[item]->isChecked())
            return ChartFormats()[size_t(item)].Code;
    }
    return cfBitmap;
}

void TfmDiagramWizard::SelectFormat(int item) {
    // An index out of range, negative ones included, selects the first format.
    formats_.value(item, formats_.front())->setChecked(true);
}

QString TfmDiagramWizard::FileName() const {
    return fileName_->text();
}

void TfmDiagramWizard::SetFileName(const QString& fileName) {
    fileName_->setText(fileName);
}

void TfmDiagramWizard::SetChart(QChart* chart) {
    // Setting the same chart again keeps the sizes that the user has entered.
    if (chart == chart_)
        return;
    chart_ = chart;
    if (chart) {
        width_->setValue(int(chart->size().width()));
        height_->setValue(int(chart->size().height()));
        keepRatio_->setChecked(true);
    }
}

// Builds folder, base name and the extension of the current format into a new file name, unless
// the user has chosen another. An empty base name leaves the text alone.
void TfmDiagramWizard::ProposeFileName(const QString& baseName) {
    QString folder = QFileInfo(FileName()).path().trimmed();
    // A name without a slash has "." for its path, which would end up in the proposal; the
    // starting folder is used instead.
    if (FileName().trimmed().isEmpty() || !FileName().contains('/'))
        folder = initialFolder_;
    if (!baseName.isEmpty()) {
        const QString current = QFileInfo(FileName()).fileName();
        // The name counts as a proposal while its file part begins with the previous base name.
        // After "sales", a new base name "orders" replaces "/out/sales" and its extension, but
        // leaves "/out/mine.png" as it is.
        const bool typed = !FileName().isEmpty() && !current.startsWith(baseName_);
        if (!typed) {
            const QString prefix = folder.isEmpty() ? QString() : WithDelimiter(folder);
            SetFileName(prefix + baseName + '.' + ChartFormat(FormatCode()).Extension);
        }
    }
    // Stored last, because the test above needs the previous base name.
    baseName_ = baseName;
}

void TfmDiagramWizard::SetFolder(const QString& folder) {
    QString chosen = folder.trimmed();
    // Without a profile's folder the picture goes to the user's home: the program's own folder is not theirs to
    // write here.
    if (chosen.isEmpty())
        chosen = QDir::homePath().isEmpty() ? QDir::currentPath() : QDir::homePath();
    initialFolder_ = WithDelimiter(chosen);
    // Only the folder is exchanged: "sales.png" or "/old/sales.png" becomes "/out/sales.png" for
    // the folder "/out".
    SetFileName(initialFolder_ + QFileInfo(FileName()).fileName());
}

void TfmDiagramWizard::FormatChanged() {
    // Proposing the same base name again is what gives the name the new format's extension.
    ProposeFileName(baseName_);
    UpdateActions();
}

void TfmDiagramWizard::Browse() {
    const TChartFormatInfo& format = ChartFormat(FormatCode());
    TFileRequest request;
    request.Kind = fdSave;
    request.FileName = QFileInfo(FileName()).fileName();
    request.InitialDir = initialFolder_;
    request.Filter = ChartFormatFilter(format.Code);
    request.DefaultExt = format.Extension;
    // A cancelled dialog returns no answer and the name stays.
    if (const std::optional<TFileAnswer> answer = Dialogs().ChooseFile(request))
        SetFileName(answer->FileName);
}

void TfmDiagramWizard::WidthEdited() {
    if (!keepRatio_->isChecked())
        return;
    const double chartWidth = chart_ ? chart_->size().width() : 0, chartHeight = chart_ ? chart_->size().height() : 0;
    const double ratio = chart_ && chartWidth > 0 ? chartHeight / chartWidth : 1;
    const QSignalBlocker quiet(height_);
    // The change from the chart's own width is scaled and added to its height. For a chart of 800
    // by 600, a width of 400 gives (400 - 800) * 0.75 + 600 = 300. Without a chart both sizes
    // count as 0 and the ratio as 1, so the height equals the width.
    height_->setValue(Bounded(std::nearbyint((width_->value() - chartWidth) * ratio) + chartHeight, *height_));
}

void TfmDiagramWizard::HeightEdited() {
    if (!keepRatio_->isChecked())
        return;
    const double chartWidth = chart_ ? chart_->size().width() : 0, chartHeight = chart_ ? chart_->size().height() : 0;
    const double ratio = chart_ && chartHeight > 0 ? chartWidth / chartHeight : 1;
    const QSignalBlocker quiet(width_);
    // The mirror of WidthEdited(): for 800 by 600, a height of 300 gives -300 * 4 / 3 + 800 = 400.
    width_->setValue(Bounded(std::nearbyint((height_->value() - chartHeight) * ratio) + chartWidth, *width_));
}

bool TfmDiagramWizard::CanGoNext() const {
    // A name of nothing but spaces does not let the user past the first page.
    if (ActivePage() == begin_)
        return TfmWizard::CanGoNext() && !FileName().trimmed().isEmpty();
    return TfmWizard::CanGoNext();
}

bool TfmDiagramWizard::ExecuteWizard() {
    // The overload that writes the file, not the one below that opens this wizard.
    if (chart_)
        morvane::ExportChart(*chart_, FormatCode(), width_->value(), height_->value(), FileName());
    // Either the file opens, or the user learns where it went: a wizard that only stays open seems to have done
    // nothing.
    if (open_->isChecked())
        Shell().Open(FileName());
    else
        ShowInfoMessage(Format(Lang("langDiagramExported", "The diagram has been exported to \"%s\"."), FileName()));
    // The wizard stays open for another export; Cancel closes it.
    return false;
}

void ExportChart(QChart* chart, const QString& fileBaseName, const QString& folder, QWidget* owner) {
    if (!chart)
        return;
    TfmDiagramWizard wizard(owner);
    wizard.SetChart(chart);
    // The starting folder is still empty here, so this proposes a bare file name, and SetFolder()
    // then puts the folder in front of it.
    wizard.ProposeFileName(fileBaseName);
    wizard.SetFolder(folder);
    // The wizard holds a plain pointer to the chart, which must therefore live until this returns.
    wizard.ShowModal();
}

} // namespace morvane
