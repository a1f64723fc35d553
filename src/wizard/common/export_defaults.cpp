/*
 * Offers the default output directory and the text encoding for an export to several files, along
 * with a database file name that starts out hidden. The directory is kept in its edit box alone:
 * the accessors and the browse button all go through that text, so a path typed by hand counts as
 * much as a chosen one.
 */
#include "wizard/common/export_defaults.h"

#include "core/localization/localizer.h"
#include "core/system/application.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "widgets/edits.h"
#include "widgets/layouts.h"

#include <QLabel>

namespace morvane {

TfrmMultiFileExportDefaults::TfrmMultiFileExportDefaults(QWidget* parent)
    : TfrmOptionSection(LookupLangString("langOutput", "Output"),
                        LookupLangString("langOutputDescription",
                                         "Select or enter the default directory for the result files and specify the "
                                         "files encoding if necessary."),
                        ObjectImage(169), parent),
      directory_(NewControl<TButtonEdit>("edDirectory", this)),
      encoding_(NewControl<TfrmTextFileEncoding>("frmEncoding", this)),
      database_(NewControl<TfrmFileName>("frmDatabaseFileName", this)) {
    directory_->setText(GetPersonalFolder());
    directory_->OnButtonClick = [this] { BrowseDirectory(); };
    auto* label = new QLabel(LookupLangString("langDirectory", "Directory"), this);
    label->setBuddy(directory_);
    // Renames the caption inside the encoding frame, which therefore has to contain a QLabel;
    // findChild() returns null when there is none.
    encoding_->findChild<QLabel*>()->setText(LookupLangString("langFilesEncoding", "Files encoding"));
    database_->SetCaption(LookupLangString("langDatabaseName", "Database name"));
    database_->DialogKind = fdSave;
    database_->Filter = BuildFileFilter({{"Microsoft Office Access databases", "mdb"}});
    database_->DefaultExt = "mdb";
    // The file name frame is fully set up but takes no room in the layout until it is shown.
    database_->hide();

    // Takes over the spacing of the encoding frame, so that label and edit box stand equally far
    // apart in both halves of the row.
    QVBoxLayout* directory = NewColumn(nullptr, 0, encoding_->layout()->spacing());
    directory->addWidget(label);
    directory->addWidget(directory_);
    QHBoxLayout* row = NewRow();
    row->addLayout(directory, 1);
    row->addWidget(encoding_);
    Client()->addLayout(row);
    Client()->addWidget(database_);
}

QString TfrmMultiFileExportDefaults::GetDirectory() const {
    return directory_->text();
}

void TfrmMultiFileExportDefaults::SetDirectory(const QString& directory) {
    directory_->setText(directory);
}

void TfrmMultiFileExportDefaults::SetDirectoryEnabled(bool enabled) {
    SetControlEnabledWithLabel(directory_, enabled);
}

void TfrmMultiFileExportDefaults::BrowseDirectory() {
    const QString chosen = BrowseForFolder(LookupLangString("langDirectory", "Directory"), GetDirectory());
    // Cancel yields an empty name, and the present directory stays.
    if (!chosen.isEmpty())
        SetDirectory(chosen);
}

} // namespace morvane
