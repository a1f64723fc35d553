/*
 * Composes the shell command that runs a saved template, and shows it for copying or saving as a
 * script. TfrmMVCommandLineBuilder keeps a TMVCommandLineBuilder in step with its controls: any
 * edit goes through Changed(), which rebuilds the text and hands it to the inner
 * TfrmCommandLineBuilder. That frame knows just the text, so copying and saving take what its memo
 * holds, including changes made by hand.
 */
#include "wizard/common/command_line_builder.h"

#include "core/localization/localizer.h"
#include "core/system/clipboard.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/menus.h"
#include "gui/forms/dialog.h"
#include "jobs/application/wizard_items.h"
#include "pages/common/file_name_frames.h"
#include "platform/files/file.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace morvane {
namespace {

/// These four characters keep their meaning inside a shell's double quotes.
QString QuoteForShell(QString text) {
    static const QRegularExpression special(R"(([$`"\\]))");
    // The replacement is a literal backslash followed by the captured character, so a$b becomes
    // "a\$b" with its quotes. One pass over the text keeps the added backslashes from being
    // escaped again.
    return u'"' + text.replace(special, R"(\\1)") + u'"';
}

} // namespace

// Arguments are positional: program, command, template, then the log file if there is one. With
// the program /opt/app, the command run and the template /tmp/my job, the result is "/opt/app" run
// "/tmp/my job". The command name goes in unquoted, so it must be a single plain word.
QString TMVCommandLineBuilder::GetCommandLine() const {
    QStringList words = {QuoteForShell(Program), CommandName, QuoteForShell(TemplateFileName)};
    if (!LogFileName.isEmpty())
        words.append(QuoteForShell(LogFileName));
    return words.join(u' ');
}

TfrmCommandLineBuilder::TfrmCommandLineBuilder(QWidget* parent)
    : TfrmBase(parent), memo_(NewControl<QPlainTextEdit>("meCommandLine", this)) {
    memo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Tab would otherwise be typed into the memo, and keyboard users could not get on to the
    // buttons.
    memo_->setTabChangesFocus(true);
    auto* label = new QLabel(LookupLangString("langCommandLine", "Command line"), this);
    label->setBuddy(memo_);
    TAction* copy = FrameActions().Add({"aCopyToClipboard",
                                        LookupLangString("langCopyToClipboard", "Copy to clipboard"),
                                        [this] { GetClipboard().SetAsText(memo_->toPlainText()); },
                                        {},
                                        ThemeIcon("edit-copy")});
    TAction* save = FrameActions().Add({"aSaveToBatchFile",
                                        LookupLangString("langSaveToBatchFile", "Save to batch file..."),
                                        [this] { SaveBatchFile(); },
                                        {},
                                        ThemeIcon("document-save")});

    QHBoxLayout* buttons = NewRow();
    buttons->addWidget(NewActionButton(copy, this));
    buttons->addWidget(NewActionButton(save, this));
    buttons->addStretch();
    QVBoxLayout* column = NewColumn(this);
    column->addWidget(label);
    column->addWidget(memo_);
    column->addLayout(buttons);
}

// Replaces the whole text, including anything the user has typed into the memo.
void TfrmCommandLineBuilder::SetCommandLine(const QString& commandLine) {
    memo_->setPlainText(commandLine);
}

void TfrmCommandLineBuilder::SaveBatchFile() const {
    QString fileName;
    const QString filter = BuildFileFilter({{LookupLangString("langShellScripts", "Shell scripts"), "sh"}});
    if (!ExecuteFileDialog(fdSave, fileName, filter, {}, "sh"))
        return;
    // The command comes last, so its exit code is the script's.
    ReplaceFile(fileName, "#!/bin/sh\n" + memo_->toPlainText().toUtf8() + '\n');
    // Adds the owner's execute bit to the permissions the file already has, so 0644 becomes 0744.
    // The script has been written by then and stays on disk if this raises.
    if (!QFile::setPermissions(fileName, QFile::permissions(fileName) | QFile::ExeOwner))
        throw EFileError(QString("Cannot make the file \"%1\" executable").arg(fileName));
}

// The argument is moved into builder_, so the body has to read builder_ and not the emptied
// parameter.
TfrmMVCommandLineBuilder::TfrmMVCommandLineBuilder(TMVCommandLineBuilder builder, const QString& templateFilter,
                                                   QWidget* parent)
    : TfrmBase(parent), builder_(std::move(builder)), project_(NewControl<TfrmFileName>("frmProjectFileName", this)),
      logging_(NewControl<QCheckBox>("cbEnableLogging", LookupLangString("langEnableLogging", "Enable Logging"), this)),
      log_(NewControl<TfrmFileName>("frmLogFileName", this)), commandLine_(new TfrmCommandLineBuilder(this)) {
    project_->SetCaption(LookupLangString("langProjectFileName", "Project file name"));
    project_->Filter = templateFilter;
    project_->SetText(builder_.TemplateFileName);
    log_->SetCaption(LookupLangString("langLogFileName", "Log file name"));
    log_->DialogKind = fdSave;
    log_->Filter = BuildFileFilter({{LookupLangString("langLogFiles", "Log files"), "log"}});
    log_->DefaultExt = "log";
    log_->SetText(builder_.LogFileName);
    logging_->setChecked(!builder_.LogFileName.isEmpty());

    QVBoxLayout* column = NewColumn(this);
    column->addWidget(project_);
    column->addWidget(logging_);
    column->addWidget(log_);
    column->addWidget(commandLine_, 1);

    // Connected only after the controls are filled. Were it done earlier, setting the project name
    // could run Changed() while the logging box is still unchecked, and that would clear
    // builder_.LogFileName before it reaches its edit box. The explicit call below then produces
    // the first command line.
    project_->OnChange = log_->OnChange = [this] { Changed(); };
    Connect(logging_, &QCheckBox::toggled, this, [this] { Changed(); });
    Changed();
}

void TfrmMVCommandLineBuilder::Changed() {
    log_->setEnabled(logging_->isChecked());
    builder_.TemplateFileName = project_->GetText();
    // Switching logging off removes the name from the command but leaves it in the disabled edit
    // box, so switching it on again brings it back.
    builder_.LogFileName = logging_->isChecked() ? log_->GetText() : QString();
    commandLine_->SetCommandLine(builder_.GetCommandLine());
}

void ShowCommandLineBuilder(QWidget* owner, const QString& templateFileName, const TmvWizardItem& kind) {
    // The full path of the running program lets the command work from another directory. No log
    // name is given, so logging starts switched off.
    TfrmMVCommandLineBuilder frame({QCoreApplication::applicationFilePath(), kind.CommandName, templateFileName},
                                   kind.GetTemplateFilter());
    ShowFrameInDialog(owner, LookupLangString("langCommandLineBuilder", "Command Line Builder"), frame);
}

} // namespace morvane
