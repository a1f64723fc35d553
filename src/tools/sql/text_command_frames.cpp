/*
 * Offers the commands that can be performed with a generated SQL text, and lays out the option
 * page that carries this choice. The drop-down is filled from one table, whose row positions serve
 * as the command values and are stored with the entries. The option page embeds the drop-down with
 * a fixed set of commands, starts it on immediate execution and lets derived pages add their
 * options above it.
 */
#include "tools/sql/text_command_frames.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/frames/titles.h"
#include "platform/errors.h"

namespace morvane {
namespace {

struct TTextCommandRow {
    const char* Key;
    const char* Caption;
    int Image;
};

// The row position is the command's value, so the rows must stay in the order of TTextCommandKind;
// a new command needs its row at the same place as its enumerator.
constexpr TTextCommandRow kCommands[] = {{"langCopyToClipboard", "Copy to clipboard", 30},
                                         {"langSaveToFile", "Save to file", 57},
                                         {"langSendToSQLEditor", "Send to SQL Editor", 49},
                                         {"langSendToSQLScriptEditor", "Send to SQL Script Editor", 73},
                                         {"langExecuteImmediately", "Execute immediately", 17}};

} // namespace

TfrmSelectTextCommand::TfrmSelectTextCommand(QWidget* parent, const QSet<int>& allowedCommands) : TfrmBase(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    commands_ = new QComboBox;
    commands_->setObjectName("cbCommands");
    // The value goes along as item data because positions shift when commands are left out: with
    // 0, 1, 3 and 4 allowed, tcExecute is entry 3 but still carries 4. Values outside the table
    // are passed over.
    for (int command = 0; command < int(std::size(kCommands)); ++command) {
        if (allowedCommands.contains(command))
            commands_->addItem(MenuImage(kCommands[command].Image),
                               LookupLangString(kCommands[command].Key, kCommands[command].Caption), command);
    }
    commands_->setCurrentIndex(0);
    layout->addWidget(commands_);
}

// With no entry the data is invalid and converts to 0, the value of tcCopyToClipboard.
int TfrmSelectTextCommand::GetCommand() const {
    return commands_->currentData().toInt();
}

void TfrmSelectTextCommand::SetCommand(int command) {
    const int index = commands_->findData(command);
    // The check comes before the change, so a refused command leaves the selection as it was.
    if (index < 0)
        throw EError(LookupLangString("langTextCommandNotAvailable", "The given text command is not available."));
    commands_->setCurrentIndex(index);
}

TfrmGenerateCustomScript::TfrmGenerateCustomScript(QWidget* parent) : TfrmBase(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TfrmTitle(LookupLangString("langOptions", "Options"), MenuImage(21)));
    auto* options = new QWidget;
    options->setObjectName("pnlGenerationOptions");
    options_ = new QVBoxLayout(options);
    options_->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(options, 1);
    auto* action = new QLabel(LookupLangString("langActionToPerform", "&Action to perform after generation"));
    layout->addWidget(action);
    // tcSendToSQLEditor is not among these, so SetCommand raises its error for it on this page.
    commandFrame_ = new TfrmSelectTextCommand(this, {tcCopyToClipboard, tcSaveToFile, tcSendToScriptEditor, tcExecute});
    action->setBuddy(commandFrame_->Commands());
    layout->addWidget(commandFrame_);
    commandFrame_->SetCommand(tcExecute);
}

// A base constructor cannot reach an override of InitOptions in a derived page, so the call waits
// until here, when the options layout exists.
void TfrmGenerateCustomScript::AfterConstruction() {
    TfrmBase::AfterConstruction();
    InitOptions();
}

} // namespace morvane
