#pragma once

#include "pages/common/file_name_frames.h"

namespace morvane {

/// Where a job with several result files writes them, and in which encoding.
class TfrmMultiFileExportDefaults : public TfrmOptionSection {
    Q_OBJECT

public:
    /// It starts on the user's documents folder, without the database file.
    explicit TfrmMultiFileExportDefaults(QWidget* parent = nullptr);

    QString GetDirectory() const;
    void SetDirectory(const QString& directory);
    TNvTextFileEncoding GetEncoding() const { return encoding_->GetEncoding(); }
    void SetEncoding(TNvTextFileEncoding encoding) { encoding_->SetEncoding(encoding); }
    QString GetDatabaseFileName() const { return database_->GetText(); }
    void SetDatabaseFileName(const QString& fileName) { database_->SetText(fileName); }

    void SetEncodingEnabled(bool enabled) { encoding_->setEnabled(enabled); }
    void SetDirectoryEnabled(bool enabled);
    void SetDatabaseFileVisible(bool visible) { database_->setVisible(visible); }

private:
    void BrowseDirectory();

    TButtonEdit* directory_;
    TfrmTextFileEncoding* encoding_;
    TfrmFileName* database_;
};

} // namespace morvane
