#include "tools/data/data_input_form.h"

#include "gui/grids/data_grid/calculator_pad.h"
#include "gui/grids/data_grid/popup_grid.h"
#include "gui/grids/data_grid/value_set_box.h"

#include "core/data/dataset_routines.h"
#include "gui/forms/form_base.h"
#include "gui/grids/data_grid/grid_columns.h"
#include "gui/grids/data_grid/grid_delegate.h"
#include "gui/manager/dba_form_manager.h"
#include "platform/data/data_source.h"
#include "platform/widgets/guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>

namespace morvane {

/// Brings the dataset's events to the form.
class TInputFormLink : public TDataLink {
public:
    explicit TInputFormLink(TfmcxDataInputForm& form) : form_(form) {}

protected:
    void ActiveChanged() override { form_.Reload(); }
    void DataSetChanged() override { form_.Reload(); }
    void DataSetScrolled() override { form_.Reload(); }
    void RecordChanged(int) override { form_.Reload(); }
    void EditingChanged() override { form_.UpdateActions(); }

private:
    TfmcxDataInputForm& form_;
};

namespace {

QString MomentText(const QDateTimeEdit& edit, TEditorKind kind) {
    switch (kind) {
    case TEditorKind::Date: return edit.date().toString("yyyy-MM-dd");
    case TEditorKind::Time: return edit.time().toString("HH:mm:ss.zzz");
    default: return edit.dateTime().toString("yyyy-MM-dd HH:mm:ss.zzz");
    }
}

} // namespace

TfmcxDataInputForm::TfmcxDataInputForm(QWidget* owner, const TColumnInfoList& columns, TDataSet& dataSet)
    : QDialog(owner), owner_(owner), dataSet_(dataSet), source_(std::make_unique<TDataSource>()),
      link_(std::make_unique<TInputFormLink>(*this)), state_(new QLabel), position_(new QLabel),
      insert_(new QPushButton(tr("&Insert"))), post_(new QPushButton(tr("&Post"))),
      cancel_(new QPushButton(tr("&Cancel"))), previous_(new QPushButton(tr("P&revious"))),
      next_(new QPushButton(tr("&Next"))) {
    setWindowTitle(tr("Data input form"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* editors = new QWidget;
    auto* grid = new QGridLayout(editors);
    grid->setColumnStretch(2, 1);
    for (int index = 0; index < columns.GetCount(); ++index) {
        const TColumnInfo& column = columns.GetItem(index);
        TField* field = dataSet.FindField(column.FieldName);
        if (!field || !column.Visible)
            continue;
        QWidget* editor = CreateEditor(column, *field);
        auto* label = new QLabel(column.Caption);
        label->setBuddy(editor);
        const int row = grid->rowCount();
        const bool tall = qobject_cast<QPlainTextEdit*>(editor) != nullptr;
        const Qt::Alignment beside = (tall ? Qt::AlignTop : Qt::AlignVCenter) | Qt::AlignLeft;
        // The column's marks, as its header in the grid shows them.
        if (const QIcon icon = HeaderIconImage(column.GetHeaderIcon()); !icon.isNull()) {
            auto* mark = new QLabel;
            mark->setPixmap(icon.pixmap(12, 12));
            mark->setObjectName("mark_" + column.FieldName);
            grid->addWidget(mark, row, 0, beside);
        }
        grid->addWidget(label, row, 1, beside);
        grid->addWidget(editor, row, 2);
        if (column.EditorKind == TEditorKind::Blob && column.BlobEditKind == TBlobEditKind::Memo) {
            auto* show = new QLabel(QString("<a href=\"#\">%1</a>").arg(tr("Show editor")));
            Connect(show, &QLabel::linkActivated, this, [this, field] { Run([&] { EditText(*field); }); });
            grid->addWidget(show, row + 1, 2, Qt::AlignLeft);
        }
        editors_.push_back({editor, field, &column});
    }
    grid->setRowStretch(grid->rowCount(), 1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(editors);

    auto* buttons = new QVBoxLayout;
    auto* close = new QPushButton(tr("C&lose"));
    for (QPushButton* button : {insert_, post_, cancel_, previous_, next_, close})
        buttons->addWidget(button);
    buttons->addStretch();
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    Connect(insert_, &QPushButton::clicked, this, [this] { Run([this] { dataSet_.Insert(); }); });
    Connect(post_, &QPushButton::clicked, this, [this] {
        Run([this] {
            StoreAll();
            if (dataSet_.IsEditing())
                dataSet_.Post();
        });
    });
    Connect(cancel_, &QPushButton::clicked, this, [this] { Run([this] { dataSet_.Cancel(); }); });
    Connect(previous_, &QPushButton::clicked, this, [this] { Run([this] { dataSet_.Prior(); }); });
    Connect(next_, &QPushButton::clicked, this, [this] { Run([this] { dataSet_.Next(); }); });

    auto* body = new QHBoxLayout;
    body->addWidget(scroll, 1);
    body->addLayout(buttons);
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(true);
    status->addWidget(state_, 1);
    status->addWidget(position_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(status);
    resize(560, std::clamp(int(editors_.size()) * 34 + 120, 240, 600));

    source_->SetDataSet(&dataSet_);
    link_->SetDataSource(source_.get());
    Reload();
}

TfmcxDataInputForm::~TfmcxDataInputForm() {
    link_->SetDataSource(nullptr);
}

QWidget* TfmcxDataInputForm::CreateEditor(const TColumnInfo& column, TField& field) {
    QWidget* editor = nullptr;
    switch (column.EditorKind) {
    case TEditorKind::CheckBox: {
        auto* box = new QCheckBox;
        box->setTristate(column.AllowGrayed);
        Connect(box, &QCheckBox::clicked, this, [this, &field] {
            for (const TEditor& each : editors_)
                if (each.Field == &field)
                    Run([&] { Store(each); });
        });
        editor = box;
        break;
    }
    case TEditorKind::Date:
    case TEditorKind::Time:
    case TEditorKind::DateTime: {
        auto* edit = column.EditorKind == TEditorKind::Date   ? new QDateEdit
                     : column.EditorKind == TEditorKind::Time ? static_cast<QDateTimeEdit*>(new QTimeEdit)
                                                              : new QDateTimeEdit;
        edit->setCalendarPopup(column.EditorKind != TEditorKind::Time);
        editor = edit;
        break;
    }
    case TEditorKind::CheckComboBox: editor = new TValueSetBox(column.ValueList, column.ValueDelimiter); break;
    case TEditorKind::ComboBox: {
        auto* combo = new QComboBox;
        combo->addItems(column.ValueList);
        combo->setEditable(!column.FixedList);
        editor = combo;
        break;
    }
    case TEditorKind::Blob:
    case TEditorKind::InlineImage:
        if (column.BlobEditKind == TBlobEditKind::Memo) {
            auto* memo = new QPlainTextEdit;
            memo->setMinimumHeight(memo->fontMetrics().height() * 3 + 12);
            memo->setMaximumHeight(memo->fontMetrics().height() * 3 + 12);
            editor = memo;
        } else {
            auto* blob = new QLineEdit;
            blob->setReadOnly(true);
            QAction* open = blob->addAction(QIcon::fromTheme("document-edit"), QLineEdit::TrailingPosition);
            open->setToolTip(tr("Edit BLOB"));
            Connect(open, &QAction::triggered, this, [this, &field] {
                Run([&] { GetDBAFormManager().EditBlob(dataSet_, {this, -1, true, readOnly_, field.FieldName()}); });
            });
            editor = blob;
        }
        break;
    default: {
        auto* edit = new QLineEdit;
        ApplyTextOptions(*edit, column);
        if (column.EditorKind == TEditorKind::Spin)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(-?\d*)"), edit));
        if (column.EditorKind == TEditorKind::Calculator || column.EditorKind == TEditorKind::CurrencyCalculator)
            AddCalculatorButton(*edit);
        if (column.EditorKind == TEditorKind::Popup && column.PopupProvider) {
            QAction* drop = edit->addAction(QIcon::fromTheme("go-down"), QLineEdit::TrailingPosition);
            drop->setToolTip(tr("Choose from the referenced table"));
            Connect(drop, &QAction::triggered, this, [this, edit, provider = column.PopupProvider, &field] {
                Run([&] {
                    if (QWidget* popup = provider(field))
                        DropDownBelow(*edit, *popup);
                });
            });
        }
        editor = edit;
        break;
    }
    }
    editor->setAccessibleName(column.Caption);
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        Connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            for (const TEditor& each : editors_)
                if (each.Widget == edit)
                    Run([&] { Store(each); });
        });
    return editor;
}

QString TfmcxDataInputForm::GetStorageKey() const {
    const auto* host = dynamic_cast<const TfmBase*>(owner_);
    if (!host || host->GetStorageKey().isEmpty() || host->GetStorageSection().isEmpty())
        return {};
    return host->GetStorageKey() + u'\\' + host->GetStorageSection() + u'\\';
}

void TfmcxDataInputForm::RestoreInitialPosition() {
    QWidget* main = owner_ ? owner_->window() : nullptr;
    if (!main)
        return;
    adjustSize();
    QRect bounds(QPoint(), size());
    bounds.moveCenter(main->frameGeometry().center());
    SetNormalBounds(bounds);
}

void TfmcxDataInputForm::ConfigureStorer() {
    storer_.SetIniFileName(GetStorageKey());
    storer_.SetIniSection(GetStorageSection());
}

void TfmcxDataInputForm::RestoreState() {
    ConfigureStorer();
    storer_.RestorePlacement();
}

void TfmcxDataInputForm::SaveState() {
    ConfigureStorer();
    storer_.SavePlacement();
}

QRect TfmcxDataInputForm::NormalBounds() const {
    const QRect normal = normalGeometry();
    return isMaximized() && normal.isValid() ? normal : geometry();
}

void TfmcxDataInputForm::SetNormalBounds(const QRect& bounds) {
    if (isMaximized())
        SetMaximized(false);
    setGeometry(KeepOnScreen(bounds));
}

void TfmcxDataInputForm::SetMaximized(bool maximized) {
    setWindowState(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

void TfmcxDataInputForm::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    for (const TEditor& editor : editors_) {
        if (auto* edit = qobject_cast<QLineEdit*>(editor.Widget))
            edit->setReadOnly(readOnly || editor.Column->EditorKind == TEditorKind::Blob);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor.Widget))
            memo->setReadOnly(readOnly);
        else
            editor.Widget->setEnabled(!readOnly);
    }
    UpdateActions();
}

QWidget* TfmcxDataInputForm::Editor(const QString& fieldName) const {
    for (const TEditor& editor : editors_)
        if (editor.Field->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return editor.Widget;
    return nullptr;
}

void TfmcxDataInputForm::Show(const TEditor& editor) {
    const TValue& value = editor.Field->Value();
    const QString text = value.IsNull() ? QString() : value.ToText();
    if (auto* box = qobject_cast<QCheckBox*>(editor.Widget))
        box->setCheckState(value.IsNull() && box->isTristate()    ? Qt::PartiallyChecked
                           : !value.IsNull() && value.ToBoolean() ? Qt::Checked
                                                                  : Qt::Unchecked);
    else if (auto* moment = qobject_cast<QDateTimeEdit*>(editor.Widget)) {
        const QString iso = QString(text).replace(u'T', u' ');
        if (editor.Column->EditorKind == TEditorKind::Time)
            moment->setTime(QTime::fromString(iso.left(8), "HH:mm:ss"));
        else if (editor.Column->EditorKind == TEditorKind::Date)
            moment->setDate(QDate::fromString(iso.left(10), "yyyy-MM-dd"));
        else
            moment->setDateTime(QDateTime::fromString(iso.left(19), "yyyy-MM-dd HH:mm:ss"));
    } else if (auto* ticks = dynamic_cast<TValueSetBox*>(editor.Widget))
        ticks->SetText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(editor.Widget)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor.Widget))
        memo->setPlainText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor.Widget))
        edit->setText(editor.Column->EditorKind == TEditorKind::Blob && !value.IsNull() ? QString("(BLOB)") : text);
}

void TfmcxDataInputForm::Store(const TEditor& editor) {
    const bool binary = editor.Column->EditorKind == TEditorKind::Blob && !qobject_cast<QPlainTextEdit*>(editor.Widget);
    if (loading_ || readOnly_ || binary)
        return;
    TValue value;
    if (auto* box = qobject_cast<QCheckBox*>(editor.Widget)) {
        if (box->checkState() != Qt::PartiallyChecked)
            value = box->checkState() == Qt::Checked;
    } else if (auto* moment = qobject_cast<QDateTimeEdit*>(editor.Widget))
        value = MomentText(*moment, editor.Column->EditorKind);
    else if (auto* ticks = dynamic_cast<TValueSetBox*>(editor.Widget))
        value = ticks->Text();
    else if (auto* combo = qobject_cast<QComboBox*>(editor.Widget))
        value = combo->currentText();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor.Widget))
        value = memo->toPlainText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor.Widget))
        value = edit->text();
    if (const QString* text = value.GetIf<QString>();
        text && text->isEmpty() && !IsStringType(editor.Field->DataType()))
        value = {};
    const TValue current = editor.Field->Value();
    if (value.IsNull() == current.IsNull() && (value.IsNull() || value.ToText() == current.ToText()))
        return;
    link_->SetFieldValue(editor.Field->Index(), value);
}

void TfmcxDataInputForm::StoreAll() {
    for (const TEditor& editor : editors_)
        Store(editor);
}

void TfmcxDataInputForm::EditText(TField& field) {
    QString text = field.AsString();
    if (GetFormManager().EditText(text, readOnly_) && !readOnly_ && text != field.AsString())
        link_->SetFieldValue(field.Index(), text);
}

void TfmcxDataInputForm::Run(const std::function<void()>& step) {
    RunGuarded(step);
    UpdateActions();
}

void TfmcxDataInputForm::Reload() {
    loading_ = true;
    for (const TEditor& editor : editors_)
        Show(editor);
    loading_ = false;
    UpdateActions();
}

void TfmcxDataInputForm::UpdateActions() {
    const bool active = dataSet_.Active();
    const bool browsing = active && dataSet_.State() == dsBrowse;
    const bool editing = active && dataSet_.IsEditing();
    insert_->setEnabled(!readOnly_ && browsing);
    post_->setEnabled(!readOnly_ && editing);
    cancel_->setEnabled(!readOnly_ && editing);
    previous_->setEnabled(browsing && !dataSet_.Bof() && dataSet_.RecordIndex() > 0);
    next_->setEnabled(browsing && !dataSet_.Eof() && dataSet_.RecordIndex() + 1 < dataSet_.RecordCount());
    state_->setText(dataSet_.State() == dsEdit     ? tr("Modified")
                    : dataSet_.State() == dsInsert ? tr("New record")
                                                   : QString());
    position_->setText(tr("Record %1 of %2").arg(dataSet_.RecordIndex() + 1).arg(dataSet_.RecordCount()));
}

QString TfmcxDataInputForm::StatusText(int panel) const {
    return panel == 0 ? state_->text() : position_->text();
}

} // namespace morvane
