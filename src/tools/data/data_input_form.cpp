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
#include "tools/blob/blob_text.h"
#include "widgets/guard.h"
#include "widgets/integer_spin_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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
    void UpdateData() override { form_.StoreAll(); }

private:
    TfmcxDataInputForm& form_;
};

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
    Connect(close, &QPushButton::clicked, this, &QDialog::reject);
    Connect(insert_, &QPushButton::clicked, this, [this] { Step([this] { dataSet_.Insert(); }); });
    Connect(post_, &QPushButton::clicked, this, [this] {
        Step([this] {
            StoreAll();
            if (dataSet_.IsEditing())
                dataSet_.Post();
        });
    });
    Connect(cancel_, &QPushButton::clicked, this, [this] { Step([this] { dataSet_.Cancel(); }); });
    Connect(previous_, &QPushButton::clicked, this, [this] { Step([this] { dataSet_.Prior(); }); });
    Connect(next_, &QPushButton::clicked, this, [this] { Step([this] { dataSet_.Next(); }); });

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
        Connect(box, &QCheckBox::clicked, this, [this, box] { StoreNow(box); });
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
        edit->setDisplayFormat(MomentFormat(column.EditorKind));
        // NULL shows as nothing at the lowest moment; a time has no moment to spare, and shows midnight.
        if (column.EditorKind != TEditorKind::Time)
            edit->setSpecialValueText(" ");
        Connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this, edit] { BeginEdit(edit); });
        editor = edit;
        break;
    }
    case TEditorKind::CheckComboBox: {
        auto* ticks = new TValueSetBox(column.ValueList, column.ValueDelimiter);
        ticks->OnChange = [this, ticks] { BeginEdit(ticks); };
        editor = ticks;
        break;
    }
    case TEditorKind::ComboBox: {
        auto* combo = new QComboBox;
        combo->addItems(column.ValueList);
        combo->setEditable(!column.FixedList);
        Connect(combo, &QComboBox::currentTextChanged, this, [this, combo] { BeginEdit(combo); });
        editor = combo;
        break;
    }
    case TEditorKind::Blob:
    case TEditorKind::InlineImage:
        if (column.BlobEditKind == TBlobEditKind::Memo) {
            auto* memo = new QPlainTextEdit;
            memo->setMinimumHeight(memo->fontMetrics().height() * 3 + 12);
            memo->setMaximumHeight(memo->fontMetrics().height() * 3 + 12);
            Connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { BeginEdit(memo); });
            editor = memo;
        } else {
            auto* blob = new QLineEdit;
            blob->setReadOnly(true);
            QAction* open = blob->addAction(QIcon::fromTheme("document-edit"), QLineEdit::TrailingPosition);
            open->setToolTip(tr("Edit BLOB"));
            Connect(open, &QAction::triggered, this, [this, &field] {
                Run([&] { GetDBAFormManager().EditBlob(dataSet_, {this, -1, true, readOnly_, field.FieldName()}); });
            });
            // A double-click opens the editor as the button does.
            blob->installEventFilter(this);
            editor = blob;
        }
        break;
    case TEditorKind::Spin: {
        auto* spin = new TIntegerSpinBox;
        spin->OnChange = [this, spin] { BeginEdit(spin); };
        Connect(spin, &QAbstractSpinBox::editingFinished, this, [this, spin] { StoreNow(spin); });
        editor = spin;
        break;
    }
    default: {
        auto* edit = new QLineEdit;
        ApplyTextOptions(*edit, column);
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
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        Connect(edit, &QLineEdit::textEdited, this, [this, edit] { BeginEdit(edit); });
        Connect(edit, &QLineEdit::editingFinished, this, [this, edit] { StoreNow(edit); });
    }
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
        else if (auto* spin = dynamic_cast<TIntegerSpinBox*>(editor.Widget))
            spin->setReadOnly(readOnly);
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

bool TfmcxDataInputForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && !edit->actions().isEmpty()) {
            edit->actions().front()->trigger();
            return true;
        }
    return QDialog::eventFilter(watched, event);
}

namespace {

/// A memo shows every line end as one new line: what was not typed keeps the value's own line ends.
QString MemoText(const TValue& before, QString edited) {
    const TBlobText original(before.IsNull() ? QByteArray() : before.ToText().toUtf8(), true, "\n");
    return original.Restored(edited.replace(QChar(u'\n'), QStringLiteral("\r\n")));
}

} // namespace

TfmcxDataInputForm::TEditor* TfmcxDataInputForm::Find(const QWidget* widget) {
    for (TEditor& editor : editors_)
        if (editor.Widget == widget)
            return &editor;
    return nullptr;
}

void TfmcxDataInputForm::Show(TEditor& editor) {
    const TValue& value = editor.Field->Value();
    const QString text = value.IsNull() ? QString() : value.ToText();
    if (auto* box = qobject_cast<QCheckBox*>(editor.Widget))
        box->setCheckState(value.IsNull() && box->isTristate()    ? Qt::PartiallyChecked
                           : !value.IsNull() && value.ToBoolean() ? Qt::Checked
                                                                  : Qt::Unchecked);
    else if (auto* spin = dynamic_cast<TIntegerSpinBox*>(editor.Widget))
        spin->SetText(text);
    else if (auto* moment = qobject_cast<QDateTimeEdit*>(editor.Widget))
        ShowMoment(*moment, value,
                   editor.Column->EditorKind == TEditorKind::Time ? QDateTime(QDate(2000, 1, 1), QTime(0, 0))
                                                                  : moment->minimumDateTime());
    else if (auto* ticks = dynamic_cast<TValueSetBox*>(editor.Widget))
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
    editor.Shown = Output(editor);
}

QString TfmcxDataInputForm::Output(const TEditor& editor) const {
    if (auto* box = qobject_cast<QCheckBox*>(editor.Widget))
        return QString::number(box->checkState());
    if (auto* spin = dynamic_cast<TIntegerSpinBox*>(editor.Widget))
        return spin->Text();
    if (auto* moment = qobject_cast<QDateTimeEdit*>(editor.Widget))
        return MomentText(*moment, editor.Column->EditorKind);
    if (auto* ticks = dynamic_cast<TValueSetBox*>(editor.Widget))
        return ticks->Text();
    if (auto* combo = qobject_cast<QComboBox*>(editor.Widget))
        return combo->currentText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(editor.Widget))
        return memo->toPlainText();
    if (auto* edit = qobject_cast<QLineEdit*>(editor.Widget))
        return edit->text();
    return {};
}

bool TfmcxDataInputForm::IsChanged(const TEditor& editor) const {
    const bool binary = editor.Column->EditorKind == TEditorKind::Blob && !qobject_cast<QPlainTextEdit*>(editor.Widget);
    return !binary && Output(editor) != editor.Shown;
}

void TfmcxDataInputForm::BeginEdit(const QWidget* widget) {
    const TEditor* editor = Find(widget);
    if (loading_ || readOnly_ || !editor || !IsChanged(*editor) || dataSet_.IsEditing())
        return;
    Run([this] { link_->Edit(); });
}

void TfmcxDataInputForm::StoreNow(const QWidget* widget) {
    if (TEditor* editor = Find(widget))
        Run([&] { Store(*editor); });
}

void TfmcxDataInputForm::Store(TEditor& editor) {
    if (loading_ || readOnly_ || !IsChanged(editor))
        return;
    TValue value;
    if (auto* box = qobject_cast<QCheckBox*>(editor.Widget)) {
        if (box->checkState() != Qt::PartiallyChecked)
            value = box->checkState() == Qt::Checked;
    } else if (auto* moment = qobject_cast<QDateTimeEdit*>(editor.Widget)) {
        const bool none = !moment->specialValueText().isEmpty() && moment->dateTime() == moment->minimumDateTime();
        value = none ? TValue() : TValue(MomentText(*moment, editor.Column->EditorKind, editor.Field->Value()));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor.Widget)) {
        value = MemoText(editor.Field->Value(), memo->toPlainText());
    } else
        value = Output(editor);
    if (const QString* text = value.GetIf<QString>();
        text && text->isEmpty() && !IsStringType(editor.Field->DataType()))
        value = {};
    editor.Shown = Output(editor);
    link_->SetFieldValue(editor.Field->Index(), value);
}

void TfmcxDataInputForm::StoreAll() {
    for (TEditor& editor : editors_)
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

void TfmcxDataInputForm::Step(const std::function<void()>& step) {
    Run(step);
    // The user goes on typing in the record, not on the button.
    for (const TEditor& editor : editors_)
        if (editor.Widget->isEnabled()) {
            editor.Widget->setFocus();
            break;
        }
}

void TfmcxDataInputForm::Reload() {
    loading_ = true;
    // While the record edits, an editor that holds a change not yet stored keeps it.
    const bool editing = dataSet_.Active() && dataSet_.IsEditing();
    for (TEditor& editor : editors_)
        if (!editing || !IsChanged(editor))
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
