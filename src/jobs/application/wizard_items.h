/// The five kinds of wizard: their names, their templates and their console jobs.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

namespace morvane {

class TmvCommonConsole;
class TmvCommonWizardOptions;
class TMorvaneAppSettings;

/// Scheduled tasks store the numbers.
enum TWizardKind { wkExport = 2, wkImport = 3, wkSQLDump = 6, wkBlobsExport = 7, wkBlobsImport = 8 };

class TmvWizardItem {
public:
    /// The arguments of the process that runs the template; an empty log file name is left out.
    QStringList GetArguments(const QString& templateFile, const QString& logFile) const;
    /// The same as one text, to be shown.
    QString GetCommandLine(const QString& templateFile, const QString& logFile) const;
    QString GetTemplateFilter() const;
    /// The last template that was used.
    QString GetTemplate() const;

    void OpenWizard(bool withTemplate) const;
    /// In a new process. Raises when the template is missing or the process cannot start.
    void RunTemplate(const QString& templateFile, const QString& logFile) const;
    void RunCurrentTemplate() const { RunTemplate(GetTemplate(), {}); }

    TWizardKind Kind;
    QString CommandName;
    /// With its dot.
    QString TemplateExt;
    QString Caption;
    QString Description;
    int HelpContext;
    int ImageIndex;
    int LargeImageIndex;
    TmvCommonWizardOptions* Options;
    std::unique_ptr<TmvCommonConsole> (*CreateConsole)(const QString& logFileName);
    /// Set by the window start.
    std::function<void(const QString& templateFile, TWizardKind kind)> OnOpenWizard = {};
};

class TmvWizardItems : public std::vector<TmvWizardItem> {
public:
    /// Ignores case.
    const TmvWizardItem* FindByCommandName(const QString& name) const;
    const TmvWizardItem* FindByKind(int kind) const;
};

TmvWizardItems CreateWizardItems(const TMorvaneAppSettings& settings, const QString& dialectDisplayName);
/// In the order of the kinds; these need no settings.
QStringList WizardCommandNames();

} // namespace morvane
