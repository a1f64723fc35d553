#pragma once

#include "gui/options/application_options.h"

namespace morvane {

/// The program's preferences: the exit confirmations and the agent's start.
class TfrmMVPreferencesOptionsPage : public TfrmGUIPreferencesOptionsPage {
    Q_OBJECT

public:
    explicit TfrmMVPreferencesOptionsPage(QWidget* parent = nullptr);
};

/// The "Application" page of the options dialog.
class TfrmMVOptions : public TfrmApplicationOptions {
    Q_OBJECT

public:
    using TfrmApplicationOptions::TfrmApplicationOptions;

protected:
    TfrmOptionsPage* CreatePreferencesPage() override { return new TfrmMVPreferencesOptionsPage; }
};

} // namespace morvane
