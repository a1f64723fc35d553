/*
 * Edits the root directory and the directory pattern of a BLOB job. The constructor copies both
 * from the job into the controls, and the job stays untouched until the caller uses ApplyTo(), so
 * dropping the frame discards the edits.
 */
#include "wizard/blob/directory_settings.h"

#include "core/localization/localizer.h"
#include "core/system/application.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "gui/frames/info_panel.h"
#include "jobs/blob/blob_job.h"
#include "pages/common/controls.h"
#include "widgets/edits.h"
#include "widgets/layouts.h"
#include "widgets/tag_combo_box.h"

namespace morvane {
namespace {

constexpr int kDirectoryImage = 169;
constexpr int kFrameWidth = 480;

} // namespace

TfrmBlobItemsDirectorySettings::TfrmBlobItemsDirectorySettings(const TBlobOperationItems& job, QWidget* parent)
    : TfrmTitled(LookupLangString("langDirectories", "Directories"), ObjectImage(kDirectoryImage), parent),
      root_(NewControl<TButtonEdit>("edRootDirectory")), pattern_(NewControl<TTagComboBox>("cbDirectoryPattern")) {
    // A job without a root directory gets the personal folder as a proposal, which reaches the job
    // only through ApplyTo().
    root_->setText(job.RootDirectory.isEmpty() ? GetPersonalFolder() : job.RootDirectory);
    root_->OnButtonClick = [this] { root_->setText(BrowseForBlobDirectory(root_->text())); };
    pattern_->addItems({"%root_dir%", "%table_name%", "%field_name%"});
    // Must follow addItems(): a combo box that was empty selects its first item, which would
    // replace the job's pattern in the edit box.
    pattern_->setEditText(job.DirectoryPattern);

    Client()->addWidget(NewCaptioned(LookupLangString("langRootDirectory", "Root directory (%root_dir%)"), root_));
    Client()->addWidget(NewCaptioned(LookupLangString("langDirectoryPattern", "Directory pattern"), pattern_));
    Client()->addWidget(new TfrmModernInfoPanel(LookupLangString(
        "langTransferBlobsDirectoryPatternHint", "You can use <b>%root_dir%</b>, <b>%table_name%</b> and "
                                                 "<b>%field_name%</b> tags in the Directory pattern edit box.")));
    Client()->addStretch();
    setMinimumWidth(kFrameWidth);
}

// Overwrites both settings, then passes the new pattern to SetDirectory(), so directories set for
// single columns before give way to it.
void TfrmBlobItemsDirectorySettings::ApplyTo(TBlobOperationItems& job) const {
    job.RootDirectory = root_->text();
    job.DirectoryPattern = pattern_->currentText();
    job.SetDirectory(job.DirectoryPattern);
}

// An empty result means Cancel, so callers can assign the return value without a check.
QString BrowseForBlobDirectory(const QString& directory) {
    const QString chosen = BrowseForFolder(LookupLangString("langDirectory", "Directory"), directory);
    return chosen.isEmpty() ? directory : chosen;
}

} // namespace morvane
