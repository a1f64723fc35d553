/// The frames that show one server process: its basic properties, and those with its last statement.
#pragma once

#include "gui/frames/frame_base.h"
#include "metadata/framework/object_link.h"
#include "object_editors/properties/object_properties.h"

class QLabel;

namespace morvane {

class TfrmComposite;
class TfrmEdit;
class TMetaProcess;

/// Identifier, login, connect time, database and client host, all read-only.
class TfrmProcessBasicProperties : public TfrmObjectProperties {
    Q_OBJECT

public:
    using TfrmObjectProperties::TfrmObjectProperties;

protected:
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
    void UpdateControlStates() override;
};

/// The basic properties above a read-only SQL editor with the process's last statement, formatted where it parses.
class TfrmProcessProperties : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmProcessProperties(QWidget* parent = nullptr);
    ~TfrmProcessProperties() override;

    /// Borrowed; null shows the note that no process is chosen.
    void SetProcess(TMetaProcess* process);
    TMetaProcess* GetProcess() const;
    TfrmEdit* Editor() const { return editor_; }

private:
    void ShowProcess();
    void CreateParts();

    TNvObjectLink process_;
    TfrmComposite* composite_;
    TfrmProcessBasicProperties* grid_ = nullptr;
    TfrmEdit* editor_ = nullptr;
    QLabel* laObjectNotSelected_;
};

} // namespace morvane
