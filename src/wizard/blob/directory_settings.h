#pragma once

#include "gui/frames/titles.h"

class QComboBox;

namespace morvane {

class TBlobOperationItems;
class TButtonEdit;

/// Asks for the root directory of a BLOB job, and for one directory pattern for all its columns.
class TfrmBlobItemsDirectorySettings : public TfrmTitled {
    Q_OBJECT

public:
    explicit TfrmBlobItemsDirectorySettings(const TBlobOperationItems& job, QWidget* parent = nullptr);

    void ApplyTo(TBlobOperationItems& job) const;

private:
    TButtonEdit* root_;
    QComboBox* pattern_;
};

/// The folder that the user chooses; the present one after Cancel.
QString BrowseForBlobDirectory(const QString& directory);

} // namespace morvane
