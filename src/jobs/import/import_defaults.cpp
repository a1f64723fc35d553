#include "jobs/import/import_defaults.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "core/storage/storage_binder.h"
#include "core/system/application.h"
#include "core/text/conversions.h"
#include "core/text/date_text.h"
#include "core/text/strings.h"
#include "jobs/common/template_file.h"
#include "settings/option_groups/gui_settings.h"

namespace morvane {

TImportDefaults::TImportDefaults()
    : directory_(GetPersonalFolder()),
      csvChange_(CSVOptions.ChangeNotifier().Subscribe([this] { changeNotifier_.Notify(); })) {
    EmailSettings.Subject = "Data Import result";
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

namespace {

// `item` is a TOptionStorer or a TOptionRestorer.
void BindImportDefaults(auto item, auto& defaults) {
    item.BindAccess(
        "directory", defaults, [](auto& self) { return self.Directory(); },
        [](auto& self, const auto& directory) { self.SetDirectory(directory); });
    item.BindAccess(
        "column_headers", defaults, [](auto& self) { return self.ColumnHeaders(); },
        [](auto& self, auto on) { self.SetColumnHeaders(on); });
    item.BindAccess(
        "encoding", defaults, [](auto& self) { return self.Encoding(); },
        [](auto& self, auto encoding) { self.SetEncoding(encoding); }, teAnsi, teMAC);
    item.Bind("empty_targets", defaults.EmptyTargets);
    item.BindAccess(
        "xml_data_location", defaults, [](auto& self) { return self.XMLDataLocation(); },
        [](auto& self, auto location) { self.SetXMLDataLocation(location); }, tlAttributes, tlSubNodes);
    item.BindAccess(
        "xpath", defaults, [](auto& self) { return self.XPath(); },
        [](auto& self, const auto& xpath) { self.SetXPath(xpath); });
    item.Bind("send_log", defaults.SendLog, slNever, slOnErrors);
    item.BindChild("csv_options", defaults.CSVOptions);
    item.BindChild("data_formats", defaults.DataFormats);
    item.BindChild("email_settings", defaults.EmailSettings);
}

} // namespace

void TImportDefaults::Store(TStorageItem& item) const {
    BindImportDefaults(TOptionStorer(item), *this);
}

void TImportDefaults::Restore(const TStorageItem& item) {
    BindImportDefaults(TOptionRestorer(item), *this);
}

QString OptionalCharText(QChar character) {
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
