#include "tools/blob/blob_frame.h"

#include "core/localization/localizer.h"

#include "core/data/dataset_routines.h"
#include "editor/frames/memo.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/help.h"
#include "platform/data/data_source.h"
#include "platform/files/file.h"
#include "platform/system/registry.h"
#include "settings/option_groups/gui_settings.h"
#include "tools/blob/blob_text.h"
#include "tools/blob/blob_views.h"
#include "widgets/guard.h"
#include "widgets/hex/hex_editor.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>

namespace morvane {

/// Brings the dataset's events to the frame.
class TBlobLink : public TDataLink {
public:
    explicit TBlobLink(TfrmBlob& frame) : frame_(frame) {}

protected:
    void ActiveChanged() override {
        frame_.RestoreHighlighter();
        frame_.Reload();
    }
    void DataSetChanged() override { Follow(); }
    void DataSetScrolled() override {
        Follow();
        Fire(frame_.OnStateChanged);
    }
    void EditingChanged() override {
        // A cancel drops what the pages held: the record's own value is shown again.
        if (DataSet() && !DataSet()->IsEditing())
            frame_.Reload();
        Fire(frame_.OnStateChanged);
    }
    void UpdateData() override { frame_.BeforePost(); }

private:
    /// The frame's own edits come back as events too; only moves while browsing read the value again.
    void Follow() {
        if (DataSet() && !DataSet()->IsEditing())
            frame_.Reload();
    }

    TfrmBlob& frame_;
};

TfrmBlob::TfrmBlob(QWidget* parent)
    : TfrmBase(parent), source_(std::make_unique<TDataSource>()), link_(std::make_unique<TBlobLink>(*this)),
      pages_(new QTabWidget), hex_(new TfrmHexEditor), text_(new TfrmHighlightMemo), imageArea_(new QScrollArea),
      image_(new QLabel), imageStatus_(new QWidget), html_(new TfrmHTMLViewer), pdf_(new TfrmPDFViewer) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    auto* imagePage = new QWidget;
    auto* imageLayout = new QVBoxLayout(imagePage);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image_->setFocusPolicy(Qt::StrongFocus);
    imageArea_->setWidget(image_);
    imageArea_->setWidgetResizable(true);
    imageLayout->addWidget(imageArea_, 1);
    auto* statusLayout = new QHBoxLayout(imageStatus_);
    statusLayout->setContentsMargins(4, 0, 4, 0);
    const int widths[] = {120, 100, 50};
    for (int panel = 0; panel < 3; ++panel) {
        imagePanels_[panel] = new QLabel;
        imagePanels_[panel]->setMinimumWidth(widths[panel]);
        statusLayout->addWidget(imagePanels_[panel]);
    }
    statusLayout->addStretch();
    imageLayout->addWidget(imageStatus_);
    pages_->addTab(hex_, tr("He&xadecimal"));
    pages_->addTab(text_, tr("&Text"));
    pages_->addTab(imagePage, tr("&Image"));
    pages_->addTab(html_, tr("&HTML"));
    pages_->addTab(pdf_, tr("PDF"));
    Connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        // The page being left gives back what was edited on it before the new one shows the bytes.
        TakePage(shownPage_);
        shownPage_ = page;
        ShowPage(page);
        FocusActivePage();
    });
    hex_->OnChanged = [this] {
        const bool saved = notify_;
        notify_ = notify_ && hex_->IsModified();
        MarkModified();
        notify_ = saved;
    };
    text_->Memo().GetChangeNotifier().Add(this, [this] {
        if (notify_)
            MarkModified();
    });
    text_->Memo().GetHighlighterNotifier().Add(this, [this] { SaveHighlighter(); });
    // The page's own Load and Save are the frame's: a loaded file is the new value, and a saved one gets its bytes.
    text_->Memo().FrameActions().Find("aLoadFromFile")->OnExecute = [this] { FrameActions().Find("aLoad")->trigger(); };
    text_->Memo().FrameActions().Find("aSaveToFile")->OnExecute = [this] { FrameActions().Find("aSave")->trigger(); };

    FrameActions().Add({.Name = "aLoad",
                        .Caption = tr("Load..."),
                        .OnExecute =
                            [this] {
                                QString name;
                                if (ExecuteFileDialog(fdOpen, name, LoadFilter(ActivePage())))
                                    LoadFromFile(name);
                            },
                        .Enabled = [this] { return !readOnly_; },
                        .Hint = tr("Load from file")});
    FrameActions().Add({.Name = "aSave",
                        .Caption = tr("Save..."),
                        .OnExecute =
                            [this] {
                                QString name;
                                // Each page offers its own kind of file first, and its extension.
                                const std::pair<QString, QString> kinds[] = {
                                    {{}, {}},
                                    {"Text files (*.txt)|*.txt|", "txt"},
                                    {picture_.GetFilter() + "|", picture_.GetDefaultExt()},
                                    {"HTML files (*.html, *.htm)|*.html;*.htm|", "html"},
                                    {"PDF files (*.pdf)|*.pdf|", "pdf"}};
                                const auto& [filter, extension] = kinds[ActivePage()];
                                if (ExecuteFileDialog(fdSave, name, filter + "All files (*.*)|*.*", {}, extension))
                                    SaveToFile(name);
                            },
                        .Enabled = [this] { return !IsEmpty(); },
                        .Hint = tr("Save to file")});
    FrameActions().Add({.Name = "aClear",
                        .Caption = tr("Clear"),
                        .OnExecute = [this] { ClearValue(); },
                        .Enabled = [this] { return !readOnly_ && !buffer_.isEmpty(); }});
    CreateImageMenu();
    ClearViews();
    link_->SetDataSource(source_.get());
}

QString TfrmBlob::LoadFilter(int page) {
    struct TEntry {
        const char* Key;
        const char* Name;
        const char* Patterns;
    };
    static constexpr TEntry kEntries[] = {
        {nullptr, nullptr, nullptr},
        {"langTextFiles", "Text files", " (*.txt)|*.txt|"},
        {"langImages", "Images",
         " (*.bmp, *.wmf, *.ico, *.jpg, *.jpeg, *.gif, *.png)|*.bmp;*.wmf;*.ico;*.jpg;*.jpeg;*.gif;*.png|"},
        {"langHTMLFiles", "HTML files", " (*.html, *.htm)|*.html;*.htm|"},
        {"langPDFFiles", "PDF files", " (*.pdf)|*.pdf|"}};
    const TEntry& entry = kEntries[page >= 0 && page < int(std::size(kEntries)) ? page : 0];
    const QString own = entry.Key ? LookupLangString(entry.Key, entry.Name) + entry.Patterns : QString();
    return own + LookupLangString("langAllFiles", "All files") + " (*.*)|*.*";
}

void TfrmBlob::FocusActivePage() {
    QWidget* const controls[] = {&hex_->Editor(), &text_->Memo(), image_, html_, pdf_};
    QWidget* control = controls[std::clamp(ActivePage(), 0, int(std::size(controls)) - 1)];
    if (!control->isVisible() || !control->isEnabled())
        return;
    control->setFocus();
    // The tabs may have handed the focus over before the page showed its bytes, which set the status anew.
    if (ActivePage() == bpHex && control->hasFocus())
        hex_->FrameEnter();
}

void TfrmBlob::CreateImageMenu() {
    // Cut only empties the shown picture: an empty picture is never taken back, so the value stays as it is.
    image_->setContextMenuPolicy(Qt::ActionsContextMenu);
    imageCut_ = new QAction(tr("Cu&t"), image_);
    Connect(imageCut_, &QAction::triggered, this, [this] {
        if (CopyImage()) {
            image_->clear();
            picture_.Clear();
        }
    });
    auto* copy = new QAction(tr("&Copy"), image_);
    Connect(copy, &QAction::triggered, this, [this] { CopyImage(); });
    auto* save = new QAction(tr("&Save..."), image_);
    Connect(save, &QAction::triggered, this, [this] { FrameActions().Find("aSave")->trigger(); });
    image_->addActions({imageCut_, copy, save});
}

bool TfrmBlob::CopyImage() const {
    if (picture_.GetImage().isNull())
        return false;
    QApplication::clipboard()->setImage(picture_.GetImage());
    return true;
}

QList<QAction*> TfrmBlob::ImageActions() const {
    return image_->actions();
}

TfrmBlob::~TfrmBlob() {
    text_->Memo().GetChangeNotifier().Remove(this);
    text_->Memo().GetHighlighterNotifier().Remove(this);
    link_->SetDataSource(nullptr);
}

void TfrmBlob::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_)
        return;
    if (dataSet_) {
        ClearViews();
        fieldName_.clear();
    }
    dataSet_ = dataSet;
    source_->SetDataSet(dataSet);
}

TField* TfrmBlob::Field() const {
    return dataSet_ && !fieldName_.isEmpty() ? dataSet_->FindField(fieldName_) : nullptr;
}

void TfrmBlob::SetFieldName(const QString& name) {
    if (name == fieldName_)
        return;
    SaveHighlighter();
    fieldName_ = name;
    Reload();
    RestoreHighlighter();
}

void TfrmBlob::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_)
        return;
    readOnly_ = readOnly;
    hex_->SetReadOnly(readOnly);
    text_->Memo().SetReadOnly(readOnly);
    if (readOnly)
        image_->removeAction(imageCut_);
    else
        image_->insertAction(image_->actions().value(0), imageCut_);
}

void TfrmBlob::Reload() {
    if (!dataSet_)
        return;
    notify_ = false;
    try {
        const TField* field = Field();
        if (!field || !IsBlobField(field) || !dataSet_->Active() || field->IsNull())
            ClearViews();
        else {
            buffer_ = field->AsBytes();
            null_ = false;
            imageChanged_ = false;
            ShowPage(ActivePage());
        }
        changed_ = false;
    } catch (...) {
        notify_ = true;
        throw;
    }
    notify_ = true;
}

int TfrmBlob::ActivePage() const {
    return pages_->currentIndex();
}

void TfrmBlob::SetPageHelpContexts(std::initializer_list<int> contexts) {
    int page = 0;
    for (const int context : contexts)
        SetHelpContext(pages_->widget(page++), context);
}

int TfrmBlob::ActivePageHelpContext() const {
    return FindHelpContext(pages_->currentWidget());
}

void TfrmBlob::SetActivePage(int page) {
    if (page >= 0 && page < PageCount())
        pages_->setCurrentIndex(page);
}

void TfrmBlob::ShowPage(int page) {
    const bool saved = notify_;
    notify_ = false;
    switch (page) {
    case bpHex:
        hex_->LoadFromBytes(buffer_);
        hex_->SetModified(false);
        break;
    case bpText:
        text_->Memo().SetText(ShownText().Text());
        text_->Memo().SetModified(false);
        break;
    case bpImage: ShowImage(); break;
    case bpHTML: html_->LoadFromBytes(buffer_); break;
    case bpPDF: try { pdf_->LoadFromBytes(buffer_);
        } catch (const std::exception&) {
            pdf_->Clear();
        }
        break;
    default: break;
    }
    notify_ = saved;
}

void TfrmBlob::ShowImage() {
    picture_.LoadFromBytes(buffer_);
    image_->setPixmap(QPixmap::fromImage(picture_.GetImage()));
    if (picture_.GetImage().isNull())
        image_->setText(picture_.IsEmpty() ? QString()
                                           : tr("A %1 picture is not drawn here.").arg(picture_.GetFormatName()));
    imagePanels_[0]->setText(tr("Format: %1").arg(picture_.GetFormatName()));
    imagePanels_[1]->setText(tr("Size: %1 K").arg(picture_.IsEmpty() ? 0 : buffer_.size() / 1024 + 1));
}

QString TfrmBlob::ImageStatus(int panel) const {
    return imagePanels_[panel]->text();
}

void TfrmBlob::SetStatusBarsVisible(bool visible) {
    hex_->SetStatusVisible(visible);
    imageStatus_->setVisible(visible);
}

void TfrmBlob::TakePage(int page) {
    switch (page) {
    case bpHex:
        if (!hex_->IsModified())
            return;
        notify_ = true;
        // The page keeps showing the bytes: after a refused post they are still the value being edited.
        Take(hex_->Bytes());
        hex_->SetModified(false);
        break;
    case bpText:
        if (!text_->Memo().GetModified())
            return;
        notify_ = true;
        Take(TextPageBytes());
        text_->Memo().SetModified(false);
        break;
    case bpImage:
        // The bytes of a picture that the user did not change stay as they are: saving it again would rewrite them.
        if (!imageChanged_ || picture_.GetImage().isNull())
            return;
        {
            QByteArray saved;
            QBuffer bytes(&saved);
            bytes.open(QIODevice::WriteOnly);
            picture_.GetImage().save(&bytes, picture_.GetDefaultExt().toLatin1());
            Take(saved);
        }
        imageChanged_ = false;
        break;
    default: break;
    }
}

void TfrmBlob::Take(const QByteArray& bytes) {
    buffer_ = bytes;
    null_ = false;
    changed_ = true;
}

TBlobText TfrmBlob::ShownText() const {
    const TField* field = Field();
    return TBlobText(buffer_, field && IsMemoType(field->DataType()));
}

QByteArray TfrmBlob::TextPageBytes() const {
    return text_->Memo().GetModified() ? ShownText().Bytes(text_->Memo().GetText()) : buffer_;
}

void TfrmBlob::StoreToField() {
    TField* field = Field();
    // Only a value that the user changed is stored: an empty one stays empty, and a NULL stays NULL.
    if (!changed_ || readOnly_ || !field || !IsBlobField(field) || !dataSet_->IsEditing())
        return;
    if (null_)
        field->SetValue({});
    else if (IsMemoType(field->DataType()))
        field->SetValue(QString::fromUtf8(buffer_));
    else
        field->SetValue(buffer_);
}

void TfrmBlob::BeforePost() {
    // A read-only frame, as the Viewer's, only looks: its buffer may be older than what another view posts.
    if (readOnly_)
        return;
    TakePage(ActivePage());
    StoreToField();
}

void TfrmBlob::ApplyPendingChanges() {
    if (dataSet_ && dataSet_->IsEditing())
        BeforePost();
}

bool TfrmBlob::IsEmpty() const {
    switch (ActivePage()) {
    case bpHex: return hex_->IsEmpty();
    case bpText: return text_->Memo().IsEmpty();
    // A metafile is not drawn, and is a value all the same.
    case bpImage: return picture_.IsEmpty();
    case bpHTML: return false;
    case bpPDF: return pdf_->HasNoDocument();
    default: return true;
    }
}

void TfrmBlob::ClearViews() {
    const bool saved = notify_;
    notify_ = false;
    buffer_.clear();
    null_ = true;
    changed_ = false;
    hex_->Clear();
    image_->clear();
    picture_.Clear();
    text_->Memo().Clear();
    text_->Memo().SetModified(false);
    html_->Clear();
    pdf_->Clear();
    imageChanged_ = false;
    notify_ = saved;
    imagePanels_[0]->setText("(" + tr("Format: %1").arg(tr("Empty")) + ")");
    imagePanels_[1]->setText(tr("Size: %1 K").arg(0));
}

void TfrmBlob::MarkModified() {
    if (dataSet_ && notify_ && !readOnly_ && !dataSet_->IsEditing())
        dataSet_->Edit();
}

void TfrmBlob::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EError(QString("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    Take(file.readAll());
    imageChanged_ = false;
    notify_ = true;
    MarkModified();
    ShowPage(ActivePage());
    // The loaded bytes are the new value as they stand, whichever page shows them.
    if (dataSet_ && dataSet_->IsEditing())
        StoreToField();
}

void TfrmBlob::SaveToFile(const QString& fileName) const {
    // The file gets the value's bytes, with what the page holds typed into them.
    const QByteArray bytes = ActivePage() == bpHex ? hex_->Bytes() : ActivePage() == bpText ? TextPageBytes() : buffer_;
    TOutputFile file(fileName);
    file.Write(bytes);
    file.Close();
}

void TfrmBlob::ClearValue() {
    ClearViews();
    changed_ = true;
    MarkModified();
    if (dataSet_ && dataSet_->IsEditing())
        StoreToField();
}

QString TfrmBlob::HighlighterValueName() const {
    return QString::number(dataSet_->FieldCount()) + fieldName_;
}

void TfrmBlob::SaveHighlighter() const {
    if (!dataSet_ || dataSet_->FieldCount() == 0 || fieldName_.isEmpty())
        return;
    TRegistryKey(GetToolWindowsKey() + "\\Blob\\Highlighters")
        .WriteInteger(HighlighterValueName(), text_->GetHighlighterKind());
}

void TfrmBlob::RestoreHighlighter() {
    if (!dataSet_ || dataSet_->FieldCount() == 0 || fieldName_.isEmpty())
        return;
    text_->Memo().GetHighlighterNotifier().Remove(this);
    text_->SetHighlighterKind(
        TRegistryKey(GetToolWindowsKey() + "\\Blob\\Highlighters").ReadInteger(HighlighterValueName(), hkPlainText));
    text_->Memo().GetHighlighterNotifier().Add(this, [this] { SaveHighlighter(); });
}

} // namespace morvane
