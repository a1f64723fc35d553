#include "gui/connection/ssh_prompts.h"

#include "core/localization/localizer.h"
#include "core/tasks/worker_section.h"
#include "gui/frames/titles.h"
#include "platform/text/format.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace morvane {
namespace {

bool AskToTrustServer(const QString& server, const TSSHHostKey& key) {
    const QString question =
        Format(LookupLangString("langTrustSSHServer", "The SSH server %s is not known yet. The "
                                                      "fingerprint of its %s key is\n%s\n\nDo you trust this server?"),
               server, key.Algorithm, key.Fingerprint);
    bool trusted = false;
    RunOnMainThread([&] { trusted = TaskMessageDlg(question, mtWarning, {mrNo, mrYes}) == mrYes; });
    return trusted;
}

QStringList AnswerChallenge(const TSSHChallenge& challenge) {
    QStringList answers;
    RunOnMainThread([&] {
        TfmPrompt prompt(challenge);
        // What was typed before Cancel must not reach the server.
        if (!prompt.Execute())
            throw EAbort();
        answers = prompt.Answers();
    });
    return answers;
}

} // namespace

TfmPrompt::TfmPrompt(const TSSHChallenge& challenge, QWidget* owner) : TfmOKDialog(owner) {
    setWindowTitle(LookupLangString("langKeyboardInteractiveAuthentication", "Keyboard-interactive authentication"));
    Header()->SetImage(ThemeIcon("dialog-password"));
    Header()->SetTitle(challenge.Name.isEmpty() ? windowTitle() : challenge.Name);
    Header()->SetDescription(challenge.Instruction);
    QFormLayout* form = NewForm();
    for (const QString& prompt : challenge.Prompts) {
        auto* label = new QLabel(prompt, this);
        label->setTextFormat(Qt::PlainText);
        auto* answer = new QLineEdit(this);
        answer->setEchoMode(QLineEdit::Password);
        form->addRow(label, answer);
        answers_.append(answer);
    }
    Client()->addLayout(form);
}

QStringList TfmPrompt::Answers() const {
    QStringList texts;
    for (const QLineEdit* answer : answers_)
        texts.append(answer->text());
    return texts;
}

QWidget* TfmPrompt::GetInitialFocusControl() const {
    return answers_.value(0);
}

TSSHPrompts CreateSSHPrompts() {
    return {&AskToTrustServer, &AnswerChallenge};
}

} // namespace morvane
