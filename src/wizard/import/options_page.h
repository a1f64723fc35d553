#pragma once

#include "pages/common/option_section.h"

class QCheckBox;
class QRadioButton;

namespace morvane {

class TfrmImportDataLoaderOptions;
class TfrmMVImportLoggingOptions;
class TMetaDatabase;
struct TImportJob;
struct TImportOptions;

/// A title whose link edits the four scripts of the options that it borrows.
class TfrmMVImportScripts : public TfrmOptionSection {
    Q_OBJECT

public:
    TfrmMVImportScripts(TImportOptions& options, TMetaDatabase& database, QWidget* parent = nullptr);
};

/// The last page of the import wizard: logging, scripts, the way rows are written, and the order of the targets.
class TfrmMVImportOptionsController : public TfrmBase {
    Q_OBJECT

public:
    TfrmMVImportOptionsController(TImportJob& job, TMetaDatabase& database, QWidget* parent = nullptr);

    void LoadOptions();
    void SaveOptions() const;
    /// Offers what the server can do, which is known once the database is connected.
    void ShowServerAbilities();

private:
    QWidget* NewUpsertSection();
    QWidget* NewReorderSection();
    bool UpdatesExisting() const;
    void UpdateLoaderChoice();
    void Reorder();

    TImportJob& job_;
    TMetaDatabase& database_;
    TfrmMVImportLoggingOptions* logging_;
    TfrmImportDataLoaderOptions* loader_;
    QCheckBox* updateExisting_;
    QRadioButton* automaticOrder_;
    QRadioButton* manualOrder_;
    QWidget* upserts_;
    bool hasUpserts_ = false;
    bool loaderCanUpdate_ = false;
};

} // namespace morvane
