/*
 * Shows the job's default options and its ODBC connection on one section of the first page.
 * LoadOptions and SaveOptions are mirror images that copy between controls and job, so an option
 * added to one belongs in the other as well. Data formats and replacements are outside that pair,
 * because their dialogs work on the job directly. SetImportType decides which controls apply, but
 * it changes no values.
 */
#include "wizard/import/defaults_page.h"

#include "core/localization/localizer.h"
#include "core/text/conversions.h"
#include "gui/common/file_dialogs.h"
#include "pages/common/controls.h"
#include "pages/common/data_formats.h"
#include "pages/common/file_name_frames.h"
#include "pages/import/import_dialogs.h"
#include "pages/import/odbc_frames.h"
#include "widgets/edits.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QCheckBox>

namespace morvane {

// Creates the controls without values; LoadOptions fills them. The data formats button passes the
// job's own formats to its dialog, so SaveOptions has nothing to copy for them.
TfrmMVImportDefaults::TfrmMVImportDefaults(TImportJob& job, QWidget* parent)
    : TfrmOptionSection(
          LookupLangString("langImportDefaultsTitle", "Defaults "),
          LookupLangString("langImportDefaultsDescription",
                           "Set default options that will be applied to all source files and target tables."),
          ThemeIcon("configure"), parent),
      job_(job), directory_(NewControl<TButtonEdit>("edDirectory")),
      hasColumnRow_(NewControl<QCheckBox>("chHasColumnRow",
                                          LookupLangString("langFilesContainHeaders", "Files contain column headers"))),
      encoding_(NewControl<TfrmTextFileEncoding>("frmEncoding")),
      dataFormats_(
          NewButton("buDataFormats", LookupLangString("langDataFormatsCommand", "Data formats..."),
                    [this] { ShowDataFormatsDialog(this, job_.Defaults.DataFormats, TDataFormatsUse::Import); })),
      delimiter_(NewEditableComboBox("edComma", DelimiterChoices())),
      quote_(NewEditableComboBox("edQuote", QuoteCharChoices())),
      location_(NewComboBox("edXMLDataLocation", GetXMLDataLocationNames(GetLocalizer()))),
      xpath_(NewControl<QLineEdit>("edXMLXPath")),
      emptyTargets_(NewControl<QCheckBox>(
          "chEmptyTargets", LookupLangString("langEmptyTargetsBeforeImporting", "Empty targets before importing"))),
      connection_(NewControl<TfrmADOConnectionString>("frmADOConnectionString")),
      quoteChars_(NewControl<TfrmIdentifierQuoteChars>("frmIdentifierQuoteChars")) {
    directory_->OnButtonClick = [this] { BrowseDirectory(); };
    ArrangeControls();
}

void TfrmMVImportDefaults::ArrangeControls() {
    // The directory shares this row with the ODBC controls, and SetImportType shows either the one
    // or the others.
    QHBoxLayout* place = NewRow();
    place->addWidget(NewCaptioned(LookupLangString("langDefaultDirectory", "Default directory"), directory_), 1);
    place->addWidget(connection_, 1);
    place->addWidget(quoteChars_);
    Client()->addLayout(place);

    QHBoxLayout* reading = NewRow();
    reading->addWidget(encoding_);
    reading->addWidget(NewCaptioned(LookupLangString("langDelimiter", "Delimiter"), delimiter_));
    reading->addWidget(NewCaptioned(LookupLangString("langQuote", "Quote"), quote_));
    reading->addWidget(NewCaptioned(LookupLangString("langDataLocation", "Data location"), location_));
    reading->addWidget(NewCaptioned("XPath", xpath_), 1);
    Client()->addLayout(reading);

    Client()->addWidget(NewLine({hasColumnRow_, emptyTargets_}));
    // Edits the replacements inside the engine, so like the data formats they take no part in
    // LoadOptions and SaveOptions.
    Client()->addWidget(NewLine(
        {dataFormats_, NewButton("buReplacements", LookupLangString("langReplacementsCommand", "Replacements..."),
                                 [this] { ShowReplacementsDialog(this, job_.Engine.Replacements()); })}));
}

void TfrmMVImportDefaults::BrowseDirectory() {
    const QString chosen = BrowseForFolder(LookupLangString("langDirectory", "Directory"), directory_->text());
    // An empty result means that no folder was chosen, and the directory stays as it was.
    if (!chosen.isEmpty())
        directory_->setText(chosen);
}

void TfrmMVImportDefaults::LoadOptions() {
    const TImportDefaults& defaults = job_.Defaults;
    directory_->setText(defaults.Directory());
    hasColumnRow_->setChecked(defaults.ColumnHeaders());
    encoding_->SetEncoding(defaults.Encoding());
    // The box is editable, so the delimiter goes through its text and not through a list index.
    // TextToDelimiter turns it back when saving.
    delimiter_->setEditText(DelimiterToText(defaults.CSVOptions.Delimiter()));
    quote_->setEditText(OptionalCharText(defaults.CSVOptions.QuoteChar()));
    // The index is the enum value itself, so the names in the box must be in the order of
    // TXMLDataLocation. SaveOptions casts the index back on the same terms.
    location_->setCurrentIndex(defaults.XMLDataLocation());
    xpath_->setText(defaults.XPath());
    emptyTargets_->setChecked(defaults.EmptyTargets);
    connection_->SetConnectionString(job_.Engine.ODBCConnection().ConnectionString());
    quoteChars_->SetQuoteChars(job_.Engine.ODBCOptions().FirstQuoteChar, job_.Engine.ODBCOptions().LastQuoteChar);
}

// Writes every option, whether or not the current type uses it, so switching the type back and
// forth loses nothing. It is const because the job is held by reference.
void TfrmMVImportDefaults::SaveOptions() const {
    TImportDefaults& defaults = job_.Defaults;
    defaults.SetDirectory(directory_->text());
    defaults.SetColumnHeaders(hasColumnRow_->isChecked());
    defaults.SetEncoding(encoding_->GetEncoding());
    defaults.CSVOptions.SetDelimiter(TextToDelimiter(delimiter_->currentText()));
    defaults.CSVOptions.SetQuoteChar(TextToChar(quote_->currentText()));
    defaults.SetXMLDataLocation(TXMLDataLocation(location_->currentIndex()));
    defaults.SetXPath(xpath_->text());
    defaults.EmptyTargets = emptyTargets_->isChecked();

    TImportEngine& engine = job_.Engine;
    // Data sources picked over another connection may not exist on this one. The comparison has to
    // come before SetConnectionString, after which both strings are equal. It also matters that an
    // unchanged string clears nothing, since the wizard saves at each page change and would
    // otherwise lose the choices every time.
    if (engine.ODBCConnection().ConnectionString() != GetConnectionString())
        job_.Items.ClearDataSources();
    engine.ODBCConnection().SetConnectionString(GetConnectionString());
    engine.ODBCOptions().FirstQuoteChar = quoteChars_->GetFirstQuoteChar();
    engine.ODBCOptions().LastQuoteChar = quoteChars_->GetLastQuoteChar();
}

void TfrmMVImportDefaults::SetImportType(TImportType type) {
    // Hides the wrapper that NewCaptioned put around the edit in ArrangeControls; hiding the edit
    // alone would leave its caption behind.
    directory_->parentWidget()->setVisible(type != itODBC);
    connection_->setVisible(type == itODBC);
    quoteChars_->setVisible(type == itODBC);
    // From here on controls are disabled and not hidden, so the layout stays put and the values
    // remain. For itXML, say, location and XPath are enabled while delimiter and quote are greyed
    // with their labels.
    hasColumnRow_->setEnabled(ImportTypeCanHaveColumnHeaders(type));
    encoding_->setEnabled(ImportTypeUsesEncoding(type));
    dataFormats_->setEnabled(ImportTypeUsesDataFormats(type));
    SetControlEnabledWithLabel(delimiter_, type == itCSV);
    SetControlEnabledWithLabel(quote_, type == itCSV);
    SetControlEnabledWithLabel(location_, type == itXML);
    SetControlEnabledWithLabel(xpath_, type == itXML);
}

// Gives what is in the control now, which can be ahead of the string held by the engine until
// SaveOptions runs.
QString TfrmMVImportDefaults::GetConnectionString() const {
    return connection_->GetConnectionString();
}

} // namespace morvane
