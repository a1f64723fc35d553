/*
 * Builds the headings and sections through which the options of an export are reached or edited.
 * The sections for the record limit and the actions after export copy values from TExportOptions
 * into their controls and back; they keep no reference, so nothing changes in the options until
 * SaveOptions is called. The headings hold no options: their links run handlers that the owner
 * sets, and their texts follow the chosen format.
 */
#include "pages/export/export_option_frames.h"

#include "core/localization/localizer.h"
#include "export/options/export_options.h"
#include "pages/common/controls.h"
#include "pages/common/record_limit.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QCheckBox>

namespace morvane {

TfrmExportDataFormatsTitle::TfrmExportDataFormatsTitle(QWidget* parent)
    : TfrmOptionTitle(LookupLangString("langDataFormatsTitle", "Data formats "),
                      LookupLangString("langDataFormatsDescription",
                                       "Customize formats applied to exported data. Edit the format masks to adjust "
                                       "the result format in the way you need."),
                      ThemeIcon("format-number-percent"), parent) {
    // The link starts with an empty handler, which the owner replaces through SetOnDataFormats.
    SetOnCustomize({});
}

// Title and description stay empty until SetFormat supplies them, so call it before the page is
// shown.
TfrmExportFormatOptionsTitle::TfrmExportFormatOptionsTitle(QWidget* parent)
    : TfrmOptionTitle({}, {}, ThemeIcon("configure"), parent) {
    SetOnCustomize({});
}

// The format's name is shown in either case. When disabled, the given description is ignored and a
// fixed sentence explains why the link is off.
void TfrmExportFormatOptionsTitle::SetFormat(bool enabled, const QString& formatName, const QString& description) {
    SetTitle(formatName);
    SetDescription(enabled
                       ? description
                       : LookupLangString("langNoAdvancedOptionsForSelectedFileFormat",
                                          "There are no advanced options applicable for the selected file format."));
    SetCustomizeEnabled(enabled);
}

TfrmExportConstraintOptions::TfrmExportConstraintOptions(QWidget* parent)
    : TfrmOptionSection(
          LookupLangString("langConstraintsTitle", "Constraints "),
          LookupLangString("langExportConstraintsDescription", "Specify the number of records to export."),
          ThemeIcon("view-filter"), parent),
      limit_(new TfrmRecordLimit(LookupLangString("langExportAllRecords", "Export all records"),
                                 LookupLangString("langExportOnlyFirst", "Export only first"))) {
    Client()->addWidget(limit_);
}

void TfrmExportConstraintOptions::LoadOptions(const TExportOptions& options) {
    // Every mode other than exmAll counts as limited, and SaveOptions writes it back as exmNumber.
    // With exmNumber and 500, the control is limited to 500 records.
    limit_->SetLimit(options.ExportMode != exmAll, options.ExportRecCount);
}

void TfrmExportConstraintOptions::SaveOptions(TExportOptions& options) const {
    options.ExportMode = limit_->IsLimited() ? exmNumber : exmAll;
    // Written in both modes, so whoever reads the count must look at ExportMode first.
    options.ExportRecCount = limit_->Count();
}

// The flag chooses between singular and plural captions and nothing else: control names and stored
// options are the same. It is not kept, so the captions cannot change later.
TfrmAfterExportOptions::TfrmAfterExportOptions(bool severalFiles, QWidget* parent)
    : TfrmOptionSection(LookupLangString("langActionsTitle", "Actions "),
                        LookupLangString("langAfterExportDescription", "Select actions to be executed after export."),
                        ThemeIcon("system-run"), parent),
      open_(NewControl<QCheckBox>("chOpenFile", severalFiles ? LookupLangString("langOpenFiles", "Open files")
                                                             : LookupLangString("langOpenFile", "Open file"))),
      print_(NewControl<QCheckBox>("chPrintFile", severalFiles ? LookupLangString("langPrintFiles", "Print files")
                                                               : LookupLangString("langPrintFile", "Print file"))) {
    Client()->addWidget(open_);
    Client()->addWidget(print_);
}

void TfrmAfterExportOptions::LoadOptions(const TExportOptions& options) {
    // The two flags are independent: a file may be opened, printed, both or neither.
    open_->setChecked(options.ShowFile);
    print_->setChecked(options.PrintFile);
}

void TfrmAfterExportOptions::SaveOptions(TExportOptions& options) const {
    options.ShowFile = open_->isChecked();
    options.PrintFile = print_->isChecked();
}

TfrmExportOptionsController::TfrmExportOptionsController(QWidget* parent)
    : TfrmBase(parent),
      headerFooter_(new TfrmOptionTitle(LookupLangString("langHeaderAndFooterTitle", "Header and footer "), {},
                                        ThemeIcon("insert-text-frame"))),
      fields_(new TfrmOptionTitle(
          LookupLangString("langFieldsTitle", "Fields "),
          LookupLangString("langExportFieldsDescription",
                           "Select fields for export. By default all fields except BLOBs will be exported. "),
          ThemeIcon("object-columns"))),
      dataFormats_(new TfrmExportDataFormatsTitle), formatOptions_(new TfrmExportFormatOptionsTitle) {
    // The array sets the order of the headings on the page.
    PlaceSections(this, {headerFooter_, fields_, dataFormats_, formatOptions_});
    // The first two headings are plain TfrmOptionTitle objects and get their empty handlers here.
    // The other two do this in their own constructors.
    SetOnHeaderFooter({});
    SetOnFields({});
    // Also fills in the description, which the initializer above left empty.
    SetHeaderFooterEnabled(true);
}

// Changes the link and the explanation together, so that a disabled link always comes with its
// reason. The handler stays set and works again once the heading is enabled.
void TfrmExportOptionsController::SetHeaderFooterEnabled(bool enabled) {
    headerFooter_->SetCustomizeEnabled(enabled);
    headerFooter_->SetDescription(
        enabled ? LookupLangString("langHeaderAndFooterDescription",
                                   "Set header and footer text for the result file. This text will appear before or "
                                   "after data in the result file respectively.")
                : LookupLangString("langNoHeaderAndFooterForSelectedFormat",
                                   "Header and footer are not applicable for the selected file format."));
}

// Whether the format has options is not checked here. The caller should pass false where
// ShowFormatOptionsDialog has no frame to show, as for extJSON.
void TfrmExportOptionsController::SetFormatOptionsTitle(bool enabled, const QString& formatName,
                                                        const QString& description) {
    formatOptions_->SetFormat(enabled, formatName, description);
}

} // namespace morvane
