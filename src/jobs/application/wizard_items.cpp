#include "jobs/application/wizard_items.h"

#include "core/localization/localizer.h"
#include "core/objects/event.h"
#include "core/text/strings.h"
#include "jobs/application/data_module.h"
#include "jobs/application/morvane_options.h"
#include "jobs/console/console_jobs.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

struct TKindRow {
    TWizardKind Kind;
    const char* CommandName;
    const char* TemplateExt;
    /// The description's key is this one followed by "Description".
    const char* CaptionKey;
    const char* Caption;
    const char* Description;
    int HelpContext;
    int ImageIndex;
    int LargeImageIndex;
    decltype(TmvWizardItem::CreateConsole) CreateConsole;
};

constexpr TKindRow kKinds[] = {
    {wkImport, "import", ".imtx", "langDataImport", "Data Import",
     "Imports data from most popular file formats into %s tables", 9060, 501, 28, CreateImportConsole},
    {wkExport, "export", ".extx", "langDataExport", "Data Export",
     "Exports data from %s tables, views and queries to most popular formats", 9050, 502, 27, CreateExportConsole},
    {wkSQLDump, "sqldump", ".sdmpx", "langSQLDump", "SQL Dump", "Generates SQL data dump from %s tables and views",
     9090, 555, 29, CreateSQLDumpConsole},
    {wkBlobsImport, "blobimport", ".bim", "langBlobsImport", "BLOB Import", "Loads BLOB data from external files", 9080,
     559, 32, CreateBlobsImportConsole},
    {wkBlobsExport, "blobexport", ".bex", "langBlobsExport", "BLOB Export", "Unloads BLOB data to external files", 9070,
     560, 33, CreateBlobsExportConsole},
};

TmvCommonWizardOptions* OptionsOfKind(const TMorvaneAppSettings& settings, TWizardKind kind) {
    switch (kind) {
    case wkImport: return settings.DataImport();
    case wkExport: return settings.DataExport();
    case wkSQLDump: return settings.SQLDump();
    case wkBlobsImport: return settings.BlobsImport();
    case wkBlobsExport: return settings.BlobsExport();
    }
    return nullptr;
}

} // namespace

QStringList TmvWizardItem::GetArguments(const QString& templateFile, const QString& logFile) const {
    QStringList arguments = {CommandName, templateFile};
    if (!logFile.isEmpty())
        arguments << logFile;
    return arguments;
}

QString TmvWizardItem::GetCommandLine(const QString& templateFile, const QString& logFile) const {
    return Format(R"(%s "%s" "%s")", CommandName, templateFile, logFile);
}

QString TmvWizardItem::GetTemplateFilter() const {
    return Format(LookupLangString("langMorvaneTemplateFilter", "%s templates (*%s)|*%1:s|All Files (*.*)|*.*"),
                  Caption, TemplateExt);
}

QString TmvWizardItem::GetTemplate() const {
    return Options ? Options->Template : QString();
}

void TmvWizardItem::OpenWizard(bool withTemplate) const {
    FireEvent(OnOpenWizard, withTemplate ? GetTemplate() : QString(), Kind);
}

void TmvWizardItem::RunTemplate(const QString& templateFile, const QString& logFile) const {
    GetDataModule().RunTemplateInBackground(*this, templateFile, logFile);
}

const TmvWizardItem* TmvWizardItems::FindByCommandName(const QString& name) const {
    const auto found = std::ranges::find_if(*this, [&](const auto& item) { return SameText(item.CommandName, name); });
    return found == end() ? nullptr : &*found;
}

const TmvWizardItem* TmvWizardItems::FindByKind(int kind) const {
    const auto found = std::ranges::find(*this, kind, &TmvWizardItem::Kind);
    return found == end() ? nullptr : &*found;
}

TmvWizardItems CreateWizardItems(const TMorvaneAppSettings& settings, const QString& dialectDisplayName) {
    TmvWizardItems items;
    for (const TKindRow& row : kKinds) {
        const QString description = LookupLangString(QString(row.CaptionKey) + "Description", row.Description);
        items.push_back({.Kind = row.Kind,
                         .CommandName = row.CommandName,
                         .TemplateExt = row.TemplateExt,
                         .Caption = LookupLangString(row.CaptionKey, row.Caption),
                         .Description = Format(description, dialectDisplayName),
                         .HelpContext = row.HelpContext,
                         .ImageIndex = row.ImageIndex,
                         .LargeImageIndex = row.LargeImageIndex,
                         .Options = OptionsOfKind(settings, row.Kind),
                         .CreateConsole = row.CreateConsole});
    }
    return items;
}

QStringList WizardCommandNames() {
    QStringList names;
    for (const TKindRow& row : kKinds)
        names << row.CommandName;
    return names;
}

} // namespace morvane
