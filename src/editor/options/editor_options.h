#pragma once

#include "gui/options/options_frame.h"

namespace morvane {

class TEditorProperties;
struct TFormFactories;

/// The editor's tab of the options dialog.
class TfrmTextEditorOptions : public TfrmOptions {
    Q_OBJECT

public:
    TfrmTextEditorOptions(TEditorProperties& options, QString sqlSample, QWidget* parent = nullptr)
        : TfrmOptions(parent), options_(options), sqlSample_(std::move(sqlSample)) {}

protected:
    void CreatePages() override;

private:
    TEditorProperties& options_;
    QString sqlSample_;
};

/// Fills the form manager's slots for the editor's options and the text editor dialog.
void RegisterEditorForms(TFormFactories& factories);

} // namespace morvane
