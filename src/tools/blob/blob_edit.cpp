#include "tools/blob/blob_edit.h"

#include "core/data/dataset_routines.h"
#include "gui/common/help.h"
#include "gui/forms/form_base.h"
#include "platform/data/dataset.h"
#include "platform/system/registry.h"
#include "settings/option_groups/gui_settings.h"
#include "tools/blob/blob_frame.h"
#include "widgets/action.h"
#include "widgets/guard.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace morvane {

QString TfmBlobEdit::StorageKey() const {
    if (const auto* host = dynamic_cast<const TfmBase*>(parentWidget());
        host && !host->GetStorageKey().isEmpty() && !host->GetStorageSection().isEmpty())
        return host->GetStorageKey() + u'\\' + host->GetStorageSection() + u'\\';
    return GetToolWindowsKey() + "\\BlobEditor\\";
}

TfmBlobEdit::TfmBlobEdit(QWidget* owner, int pageIndex, bool closeWhileEditing, bool readOnly, const QString& fieldName,
                         TDataSet& dataSet)
    : QDialog(owner), dataSet_(dataSet), frame_(new TfrmBlob), fields_(new QComboBox),
      previous_(new QPushButton(tr("P&revious"))), next_(new QPushButton(tr("&Next"))),
      close_(new QPushButton(tr("C&lose"))), post_(new QPushButton(tr("&Post"))),
      cancel_(new QPushButton(tr("&Cancel"))), closeWhileEditing_(closeWhileEditing), storer_(*this, true, false) {
    setWindowTitle(tr("BLOB Editor"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(460, 343);
    auto* fieldRow = new QHBoxLayout;
    auto* label = new QLabel(tr("Blob field"));
    label->setBuddy(fields_);
    fieldRow->addWidget(label);
    fieldRow->addWidget(fields_, 1);
    auto* content = new QVBoxLayout;
    content->addLayout(fieldRow);
    content->addWidget(frame_, 1);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {previous_, next_, close_, post_, cancel_})
        buttons->addWidget(button);
    const std::pair<const char*, const char*> frameButtons[] = {
        {"aLoad", "&Load..."}, {"aSave", "&Save..."}, {"aClear", "Clear"}};
    for (const auto& [name, caption] : frameButtons) {
        auto* button = new QPushButton(tr(caption));
        TAction* action = frame_->FrameActions().Find(name);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        Connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(content, 1);
    layout->addLayout(buttons);

    Connect(previous_, &QPushButton::clicked, this, [this] {
        RunGuarded([this] { dataSet_.Prior(); });
        UpdateActions();
    });
    Connect(next_, &QPushButton::clicked, this, [this] {
        RunGuarded([this] { dataSet_.Next(); });
        UpdateActions();
    });
    Connect(post_, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (dataSet_.IsEditing())
                dataSet_.Post();
        });
        UpdateActions();
    });
    Connect(cancel_, &QPushButton::clicked, this, [this] {
        RunGuarded([this] { dataSet_.Cancel(); });
        UpdateActions();
    });
    Connect(close_, &QPushButton::clicked, this, &TfmBlobEdit::reject);

    frame_->SetDataSet(&dataSet);
    frame_->SetFieldName(fieldName);
    frame_->SetPageHelpContexts({40011, 40012, 40013, 40014});
    frame_->SetReadOnly(readOnly);
    auto* help = new QAction(this);
    help->setShortcut(Qt::Key_F1);
    help->setShortcutContext(Qt::WindowShortcut);
    Connect(help, &QAction::triggered, this, [this] { ShowHelpTopic(GetHelpContext()); });
    addAction(help);
    resize(640, 440);
    storer_.SetIniFileName(StorageKey());
    storer_.SetIniSection("Blob");
    storer_.AddStoredValue("ActivePage", 0);
    // Centred first: a stored place, where there is one, then wins.
    CenterOnMainForm();
    storer_.RestorePlacement();
    frame_->SetActivePage(storer_.ReadInteger("ActivePage", 0));
    SetActivePageIndex(pageIndex);
    {
        const QSignalBlocker blocker(fields_);
        for (int index = 0; index < dataSet.FieldCount(); ++index)
            if (IsBlobField(&dataSet.Field(index)))
                fields_->addItem(QIcon::fromTheme("application-octet-stream"), dataSet.Field(index).DisplayLabel(),
                                 index);
        fields_->setCurrentIndex(fields_->findText(fieldName));
    }
    Connect(fields_, &QComboBox::currentIndexChanged, this, [this] {
        RunGuarded([this] {
            frame_->ApplyPendingChanges();
            const int index = fields_->currentData().toInt();
            frame_->SetFieldName(index >= 0 && index < dataSet_.FieldCount() ? dataSet_.Field(index).FieldName()
                                                                             : QString());
        });
    });
    // The buttons follow the dataset, which the pages put into edit mode as the user types.
    frame_->OnStateChanged = [this] { UpdateActions(); };
    UpdateActions();
}

void TfmBlobEdit::CenterOnMainForm() {
    // The window that the editor was opened from stands in the main window; without an owner there is none.
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main || main == this)
        return;
    const QRect around = main->frameGeometry();
    move(around.left() + (around.width() - frameGeometry().width()) / 2,
         around.top() + (around.height() - frameGeometry().height()) / 2);
}

TfmBlobEdit::~TfmBlobEdit() {
    frame_->OnStateChanged = nullptr;
    frame_->SetDataSet(nullptr);
}

void TfmBlobEdit::SetActivePageIndex(int index) {
    if (index >= 0 && index < frame_->PageCount())
        frame_->SetActivePage(index);
}

int TfmBlobEdit::GetHelpContext() const {
    return frame_->ActivePageHelpContext();
}

bool TfmBlobEdit::CanClose() const {
    return closeWhileEditing_ || !dataSet_.IsEditing();
}

void TfmBlobEdit::UpdateActions() {
    const bool browsing = dataSet_.Active() && dataSet_.State() == dsBrowse;
    const bool editing = dataSet_.IsEditing();
    post_->setEnabled(!frame_->IsReadOnly() && editing);
    cancel_->setEnabled(!frame_->IsReadOnly() && editing);
    previous_->setEnabled(browsing && dataSet_.RecordIndex() > 0);
    next_->setEnabled(browsing && dataSet_.RecordIndex() + 1 < dataSet_.RecordCount());
    close_->setEnabled(CanClose());
    frame_->UpdateFrameActions();
}

void TfmBlobEdit::SaveState() {
    storer_.WriteInteger("ActivePage", frame_->ActivePage());
    storer_.SavePlacement();
}

void TfmBlobEdit::closeEvent(QCloseEvent* event) {
    if (!CanClose())
        return event->ignore();
    // Which calls reject.
    QDialog::closeEvent(event);
}

// Escape and the window's close button are the Close button: the form has no Cancel of its own, and what was typed
// stays in the record as Close leaves it.
void TfmBlobEdit::reject() {
    if (!CanClose())
        return;
    RunGuarded([this] { frame_->ApplyPendingChanges(); });
    SaveState();
    QDialog::reject();
}

} // namespace morvane
