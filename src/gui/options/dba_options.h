#pragma once

#include "gui/options/options_dialogs.h"

namespace morvane {

/// The options dialog of the database tools: it adds the editor's tab, when the form manager has one, and the export
/// of the settings.
class TfmDBAOptions : public TfmGUIOptions {
    Q_OBJECT

public:
    using TExportSettings = std::function<void(QWidget* dialog)>;

    explicit TfmDBAOptions(TExportSettings exportSettings, QWidget* owner = nullptr);

protected:
    void InitPages() override;
    void ExportSettings() override { exportSettings_(this); }

private:
    TExportSettings exportSettings_;
};

} // namespace morvane
