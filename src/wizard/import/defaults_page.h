/*
 * Declares the section for default import options, which keeps no option values of its own: they
 * live in the job, and the controls are a view that is loaded and saved on request.
 */
#pragma once

#include "jobs/import/import_items.h"
#include "pages/common/option_section.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace morvane {

class TButtonEdit;
class TfrmADOConnectionString;
class TfrmIdentifierQuoteChars;
class TfrmTextFileEncoding;

/// The options that new items start with, the replacements for all columns, and the ODBC connection.
class TfrmMVImportDefaults : public TfrmOptionSection {
    Q_OBJECT

public:
    explicit TfrmMVImportDefaults(TImportJob& job, QWidget* parent = nullptr);

    void LoadOptions();
    // Also clears the chosen data sources of the items if the connection string has changed.
    void SaveOptions() const;
    void SetImportType(TImportType type);
    QString GetConnectionString() const;

private:
    void ArrangeControls();
    void BrowseDirectory();

    // Borrowed, so the job must outlive this section.
    TImportJob& job_;
    TButtonEdit* directory_;
    QCheckBox* hasColumnRow_;
    TfrmTextFileEncoding* encoding_;
    // A plain widget is enough, as it is only placed and enabled.
    QWidget* dataFormats_;
    QComboBox* delimiter_;
    QComboBox* quote_;
    QComboBox* location_;
    QLineEdit* xpath_;
    QCheckBox* emptyTargets_;
    TfrmADOConnectionString* connection_;
    TfrmIdentifierQuoteChars* quoteChars_;
};

} // namespace morvane
