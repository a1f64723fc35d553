#include "pages/common/file_name_frames.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/messages.h"
#include "import/readers/source_file.h"
#include "pages/common/controls.h"
#include "widgets/edits.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

namespace morvane {

void ShowMatchingFiles(const QString& mask) {
    ShowInstructionMessage(LookupLangString("langListOfMatchingFiles", "List of matching files"),
                           ListFiles(mask, false).join(u'\n'));
}

TfrmFileName::TfrmFileName(QWidget* parent)
    : TfrmBase(parent), edit_(NewControl<TButtonEdit>("edFileName")),
      showFiles_(NewControl<QAction>("aShowFiles", ThemeIcon("view-list-details"),
                                     LookupLangString("langShowFiles", "Show files"), this)) {
    label_ = PlaceWithCaption(this, {}, edit_);
    edit_->addAction(showFiles_, QLineEdit::TrailingPosition);
    edit_->OnButtonClick = [this] { Browse(); };
    Connect(showFiles_, &QAction::triggered, this, [this] { ShowMatchingFiles(GetText()); });
    Connect(edit_, &QLineEdit::textChanged, this, [this] { Fire(OnChange); });
    SetMaskMode(false);
}

QString TfrmFileName::GetText() const {
    return edit_->text();
}

void TfrmFileName::SetText(const QString& text) {
    edit_->setText(text);
}

QString TfrmFileName::GetFirstMatchingFile() const {
    return FindSourceFiles(GetText()).value(0, GetText());
}

void TfrmFileName::ChangeExtension(const QString& extension) {
    if (GetText().isEmpty() || extension.isEmpty())
        return;
    const QString wanted = extension.startsWith(u'.') ? extension : u'.' + extension;
    // "A.CSV" already has the extension, as the user typed it.
    if (GetFileExtension(GetText(), true).compare(wanted, Qt::CaseInsensitive) != 0)
        SetText(ChangeFileExt(GetText(), wanted));
}

void TfrmFileName::SetMaskMode(bool maskMode) {
    showFiles_->setVisible(maskMode);
    SetCaption(maskMode ? LookupLangString("langFileNameOrMask", "File name or mask")
                        : LookupLangString("langFileName", "File name"));
}

void TfrmFileName::SetCaption(const QString& caption) {
    label_->setText(caption);
}

void TfrmFileName::Browse() {
    if (QString name = GetText(); ExecuteFileDialog(DialogKind, name, Filter, InitialDir, DefaultExt))
        SetText(name);
}

TfrmTextFileEncoding::TfrmTextFileEncoding(QWidget* parent)
    : TfrmBase(parent), box_(NewComboBox("cbEncoding", EncodingNames())) {
    PlaceWithCaption(this, LookupLangString("langEncoding", "Encoding"), box_);
    box_->setCurrentIndex(kNewItemEncoding);
    Connect(box_, &QComboBox::currentIndexChanged, this, [this] { Fire(OnChange); });
}

TNvTextFileEncoding TfrmTextFileEncoding::GetEncoding() const {
    return TNvTextFileEncoding(box_->currentIndex());
}

void TfrmTextFileEncoding::SetEncoding(TNvTextFileEncoding encoding) {
    box_->setCurrentIndex(encoding);
}

TfrmTitledTextFileName::TfrmTitledTextFileName(const QString& title, const QString& description, const QIcon& image,
                                               QWidget* parent)
    : TfrmOptionSection(title, description, image, parent), fileName_(NewControl<TfrmFileName>("frmFileName")),
      encoding_(NewControl<TfrmTextFileEncoding>("frmEncoding")) {
    QHBoxLayout* row = NewRow();
    row->addWidget(fileName_, 1);
    row->addWidget(encoding_);
    Client()->addLayout(row);
    fileName_->OnChange = [this] { FileNameChanged(); };
    encoding_->OnChange = [this] { Fire(OnChange); };
}

void TfrmTitledTextFileName::SetFileFilter(const QString& filter, const QString& defaultExtension) {
    fileName_->Filter = filter;
    fileName_->DefaultExt = defaultExtension.startsWith(u'.') ? defaultExtension.sliced(1) : defaultExtension;
    fileName_->ChangeExtension(defaultExtension);
}

void TfrmTitledTextFileName::FileNameChanged() {
    Fire(OnChange);
}

} // namespace morvane
