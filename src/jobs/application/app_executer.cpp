/*
 * Interprets the command line, whose arguments are the wizard type, the template file and
 * optionally the log file. The type and the number of arguments decide what kind of run it is;
 * CreateConsoleJob then makes the job for that type, and the usage functions describe the syntax
 * as HTML or plain text.
 */
#include "jobs/application/app_executer.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "jobs/application/data_module.h"
#include "jobs/application/morvane_options.h"
#include "jobs/console/common_console.h"
#include "platform/text/format.h"

namespace morvane {

TMorvaneAppExecuter::TMorvaneAppExecuter(QStringList arguments) : arguments_(std::move(arguments)) {
    // Empty arguments go first, since the other methods rely on count and position. An empty log
    // file name thus counts as none.
    arguments_.removeIf([](const QString& argument) { return argument.isEmpty(); });
}

bool TMorvaneAppExecuter::IsTrayRun() const {
    return SameText(GetWizardType(), u"tray");
}

bool TMorvaneAppExecuter::IsConsoleRun() const {
    return (arguments_.size() == 2 || arguments_.size() == 3) &&
           WizardCommandNames().contains(GetWizardType(), Qt::CaseInsensitive);
}

QString TMorvaneAppExecuter::GetLogFileName() const {
    // Without a third argument the log takes the template's name: daily.cfg logs to daily.log.
    // Time stamp macros are expanded only in a name that was given.
    return arguments_.size() < 3 ? ChangeFileExt(GetTemplateFileName(), ".log") : ExpandTimeStampMacros(arguments_[2]);
}

std::unique_ptr<TmvCommonConsole> TMorvaneAppExecuter::CreateConsoleJob() const {
    // The type must be a known command name, so test IsConsoleRun before calling this.
    const TmvWizardItem* kind = GetDataModule().GetWizardItems().FindByCommandName(GetWizardType());
    MORVANE_ASSERT(kind != nullptr);
    return kind->CreateConsole(GetLogFileName());
}

QString GetUsageHtml() {
    const QString title = Format(LookupLangString("langAppCaptionTemplate", "%s [Version %s, Release date %s]"),
                                 GetAppSettings().GetApplicationTitle(), GetFileVersionText(), GetExeDateText());
    return Format(
        "%s.<br><br>Usage:<br>%s &lt;wizard_type&gt; &lt;template_file_name&gt; [&lt;log_file_name&gt;]<br><br>"
        "<b>wizard_type:</b><br>An operation to execute (%s).<br><br>"
        "<b>template_file_name:</b><br>A configuration file for the corresponding operation.<br><br>"
        "<b>log_file_name:</b><br>A file to store log information.",
        title, GetExeBaseName(), WizardCommandNames().join(" | "));
}

QString GetUsageText() {
    // The order matters: line breaks are converted before the tags are stripped, and the entities
    // after it, or <wizard_type> would be stripped as a tag.
    return StripHtmlTags(GetUsageHtml().replace("<br>", "\n")).replace("&lt;", "<").replace("&gt;", ">");
}

} // namespace morvane
