/// The choice of what happens with a SQL text that the database tools have just generated.
#pragma once

#include "gui/frames/frame_base.h"

#include <QSet>

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace morvane {

/// The values that travel to the form manager's text command.
enum TTextCommandKind { tcCopyToClipboard = 0, tcSaveToFile, tcSendToSQLEditor, tcSendToScriptEditor, tcExecute };

/// A drop-down of the allowed commands, in the order of their values.
class TfrmSelectTextCommand : public TfrmBase {
    Q_OBJECT

public:
    TfrmSelectTextCommand(QWidget* parent, const QSet<int>& allowedCommands);

    int GetCommand() const;
    /// Raises "The given text command is not available." for a command that is not offered.
    void SetCommand(int command);
    QComboBox* Commands() const { return commands_; }

private:
    QComboBox* commands_;
};

/// The base of the option pages of script generators: their options on top, the command to perform at the bottom.
class TfrmGenerateCustomScript : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmGenerateCustomScript(QWidget* parent = nullptr);

    int GetCommand() const { return commandFrame_->GetCommand(); }
    TfrmSelectTextCommand& CommandFrame() const { return *commandFrame_; }

protected:
    void AfterConstruction() override;
    /// Fills GenerationOptions().
    virtual void InitOptions() {}
    QVBoxLayout* GenerationOptions() const { return options_; }

private:
    QVBoxLayout* options_;
    TfrmSelectTextCommand* commandFrame_;
};

} // namespace morvane
