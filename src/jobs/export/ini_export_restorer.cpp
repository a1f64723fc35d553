#include "jobs/export/export_restorer.h"

#include "core/io/ini_file.h"
#include "core/settings/property_storage.h"
#include "core/system/application.h"
#include "core/text/scramble.h"
#include "core/text/strings.h"
#include "metadata/options/connection_options.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

constexpr char kConnectSection[] = "Connect";
constexpr int kQueryItemType = 1;

/// By the numbers that the old form has for them.
constexpr TExportType kOldExportTypes[] = {extXLS, extAccess, extWord, extRTF,   extHTML, extPDF, extText,
                                           extCSV, extDIF,    extSYLK, extLaTeX, extXML,  extDBF};

QString ItemSection(int index) {
    return Format("Item_%d", index);
}

QString FindCaption(const QStringList& pairs, const QString& fieldName) {
    const QString prefix = fieldName + u'=';
    for (const QString& pair : pairs) {
        if (pair.startsWith(prefix, Qt::CaseInsensitive))
            return pair.mid(prefix.size());
    }
    return {};
}

class TINIMVExportRestorer : public TCustomMVExportRestorer {
public:
    TINIMVExportRestorer(const QString& fileName, TMetaDatabase& database, TExportJob& job)
        : TCustomMVExportRestorer(database, job), fileName_(fileName), ini_(TIniFile::Load(fileName)) {
        if (!ini_.SectionExists(ItemSection(0)))
            throw EError(Format("Template %s has no items", fileName));
    }

protected:
    void RestoreConnection(TConnectionOptions& options) override {
        options.SetHost(ini_.ReadString(kConnectSection, "Host", options.Host()));
        options.SetPort(ini_.ReadInteger(kConnectSection, "Port", options.Port()));
        options.SetLogin(ini_.ReadString(kConnectSection, "Login", options.Login()));
        options.SetPassword(ReadPassword("Password", options.Password()));
        options.SetDatabase(ini_.ReadString(kConnectSection, "DBName", options.Database()));
        RestoreTunnel(options.SSHOptions());
        // What only the dialect knows, such as the engine's name, has a section of its own.
        TIniStorage(&options, fileName_, R"(Connect\ConnectionOptions)").Load();
        SelectItems(options.Database());
    }

    void RestoreQueries() override {
        for (const QString& section : itemSections_) {
            if (IsQuery(section))
                AddQuery(ini_.ReadString(section, "TableName"), ini_.ReadString(section, "SQL"));
        }
    }

    void RestoreItems() override {
        for (const QString& section : itemSections_) {
            const QString name = ini_.ReadString(section, "TableName");
            if (TExportItem* item = AddItem(name, IsQuery(section), ini_.ReadString(section, "FileName"))) {
                // This form names no encoding: its files were always written in ANSI.
                item->Encoding = teAnsi;
                RestoreFields(*item, section);
            }
        }
    }

    void RestoreOptions(TExportJob& job) override {
        RestoreFormats(job.Engine.GetDataFormats());
        RestoreGeneralOptions(job.Engine.Options);
        const size_t oldType = ini_.ReadInteger("ExportOptions", "ExportType");
        job.ExportType = oldType < std::size(kOldExportTypes) ? kOldExportTypes[oldType] : extXLS;
        job.Directory = GetPersonalFolder();
        job.DefaultEncoding = teAnsi;
    }

private:
    QString ReadPassword(const QString& key, const QString& current) const {
        return ini_.ValueExists(kConnectSection, key) ? UnscrambleText(ini_.ReadString(kConnectSection, key)) : current;
    }

    void RestoreTunnel(TSSHConnectionOptions& ssh) const {
        ssh.SetSecure(ini_.ReadBool(kConnectSection, "SSHSecure", ssh.Secure()));
        ssh.SetSSHHost(ini_.ReadString(kConnectSection, "SSHHost", ssh.SSHHost()));
        ssh.SetSSHPort(ini_.ReadInteger(kConnectSection, "SSHPort", ssh.SSHPort()));
        ssh.SetSSHLogin(ini_.ReadString(kConnectSection, "SSHLogin", ssh.SSHLogin()));
        ssh.SetSSHPassword(ReadPassword("SSHPassword", ssh.SSHPassword()));
    }

    /// One file could hold the items of several databases.
    void SelectItems(const QString& databaseName) {
        for (int index = 0; ini_.SectionExists(ItemSection(index)); ++index) {
            if (SameText(ini_.ReadString(ItemSection(index), "DBName", databaseName), databaseName))
                itemSections_ << ItemSection(index);
        }
    }

    bool IsQuery(const QString& section) const { return ini_.ReadInteger(section, "ItemType") == kQueryItemType; }

    void RestoreFields(TExportItem& item, const QString& section) const {
        const QStringList exported = FromCommaText(ini_.ReadString(section, "ExportedFields"));
        const QStringList captions = FromCommaText(ini_.ReadString(section, "FieldCaptions"));
        for (TExportField* field : item.Fields()) {
            if (!exported.isEmpty() && !exported.contains(field->Name(), Qt::CaseInsensitive))
                item.SetFieldExported(*field, false);
            if (const QString caption = FindCaption(captions, field->Name()); !caption.isEmpty())
                field->Caption = caption;
        }
    }

    void RestoreFormats(TDataFormats& formats) const {
        const TDataFormats defaults(TDataFormats::ExportDefaults);
        const auto read = [&](const char* key, const QString& fallback) {
            return ini_.ReadString(R"(ExportOptions\Formats)", key, fallback);
        };
        formats.TimeFormat = read("TimeFormat", defaults.TimeFormat);
        formats.DateTimeFormat = read("DateTimeFormat", defaults.DateTimeFormat);
        formats.DateFormat = read("DateFormat", defaults.DateFormat);
        formats.CurrencyFormat = read("CurrencyFormat", defaults.CurrencyFormat);
        formats.FloatFormat = read("FloatFormat", defaults.FloatFormat);
        formats.IntegerFormat = read("IntegerFormat", defaults.IntegerFormat);
        formats.BooleanFalse = read("BooleanFalse", "false");
        formats.BooleanTrue = read("BooleanTrue", "true");
        formats.NullString = read("NullString", {});
    }

    void RestoreGeneralOptions(TExportOptions& options) const {
        const QString section = R"(ExportOptions\Options)";
        const TExportOptions defaults;
        options.ShowFile = ini_.ReadBool(section, "ShowFile", defaults.ShowFile);
        options.ExportEmpty = ini_.ReadBool(section, "ExportEmpty", defaults.ExportEmpty);
        options.ExportRecCount = ini_.ReadInteger(section, "ExportRecCount", defaults.ExportRecCount);
        options.SkipRecCount = ini_.ReadInteger(section, "SkipRecCount", defaults.SkipRecCount);
        options.ExportMode = ini_.ReadInteger(section, "ExportMode", exmAll) == exmNumber ? exmNumber : exmAll;
    }

    QString fileName_;
    TIniFile ini_;
    QStringList itemSections_;
};

} // namespace

std::unique_ptr<TCustomMVExportRestorer> CreateINIExportRestorer(const QString& fileName, TMetaDatabase& database,
                                                                 TExportJob& job) {
    return std::make_unique<TINIMVExportRestorer>(fileName, database, job);
}

} // namespace morvane
