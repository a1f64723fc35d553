/*
 * Holds the settings that new import items start from, saves and restores them, and composes the
 * text of the notice about a finished import. Observers are told of changes through
 * changeNotifier_, which also passes on changes made inside the CSV options. The notice starts as
 * a body with tags, and ComposeImportNotice fills them in from the result and the current time.
 */
#include "wizard/jobs/import/import_defaults.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "core/system/application.h"
#include "core/text/conversions.h"
#include "core/text/date_text.h"
#include "core/text/strings.h"
#include "gui/settings/gui_settings.h"
#include "wizard/jobs/common/template_file.h"

namespace morvane {

TImportDefaults::TImportDefaults()
    : directory_(GetPersonalFolder()),
      csvChange_(CSVOptions.ChangeNotifier().Subscribe([this] { changeNotifier_.Notify(); })) {
    EmailSettings.Subject = "Data Import result";
    // The tags stay unexpanded here and in the template. Their names must match the list in
    // ComposeImportNotice, or they would remain in the text that is sent.
    EmailSettings.Body = {
        "This is an automatic notification sent by %product_name%.",
        "",
        "",
        "The data importing task ran on %import_date% has been completed %import_result%.",
        "See the attached log file for more info.",
        "",
        "To disable such notifications, uncheck the appropriate option at the last step of the wizard.",
        "",
        "Sincerely yours,",
        "%product_name% version %product_version%."};
}

void TImportDefaults::SetDirectory(const QString& directory) {
    directory_ = NormalDir(directory);
}

void TImportDefaults::Store(TStorageItem& item) const {
    TPropertySuite& properties = item.Properties();
    properties.Add("directory", directory_);
    properties.AddBool("column_headers", columnHeaders_);
    properties.AddInteger("encoding", encoding_);
    properties.AddBool("empty_targets", EmptyTargets);
    properties.AddInteger("xml_data_location", xmlDataLocation_);
    properties.Add("xpath", xpath_);
    properties.AddInteger("send_log", SendLog);
    CSVOptions.Store(item.AddChild("csv_options"));
    DataFormats.Store(item.AddChild("data_formats"));
    EmailSettings.Store(item.AddChild("email_settings"));
}

void TImportDefaults::Restore(const TStorageItem& item) {
    const TPropertySuite& properties = item.Properties();
    // Going through the setter normalises a directory read from a template in the same way as one
    // set in the program.
    SetDirectory(properties.ReadString("directory"));
    SetColumnHeaders(properties.ReadBool("column_headers"));
    SetEncoding(properties.ReadEnum("encoding", teAnsi, teMAC));
    EmptyTargets = properties.ReadBool("empty_targets");
    SetXMLDataLocation(properties.ReadEnum("xml_data_location", tlAttributes, tlSubNodes));
    SetXPath(properties.ReadString("xpath"));
    SendLog = properties.ReadEnum("send_log", slNever, slOnErrors);
    // The three groups are separate elements; a template without one of them leaves the present
    // settings of that group alone.
    RestoreChild(CSVOptions, item, "csv_options");
    RestoreChild(DataFormats, item, "data_formats");
    RestoreChild(EmailSettings, item, "email_settings");
}

QString OptionalCharText(QChar character) {
    // A null character stands for "none" and gives empty text.
    return character.isNull() ? QString() : CharToText(character);
}

QString ComposeImportNotice(const QString& body, bool success) {
    const TGUIAppSettings* settings = GetGUIAppSettings();
    const QString result = success ? LookupLangString("langStatusSuccess", "successfully")
                                   : LookupLangString("langStatusError", "with errors");
    return ReplaceMacros(
        body, {"product_name", "product_version", "import_date", "import_result"},
        {settings ? settings->GetApplicationTitle() : QString(), GetFileVersionText(), NowText(), result});
}

} // namespace morvane
