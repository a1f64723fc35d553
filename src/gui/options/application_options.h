#pragma once

#include "gui/options/options_frame.h"

class QCheckBox;
class QGroupBox;

namespace morvane {

inline constexpr int kPreferencesPageId = 1000;

/// The start-up and window preferences, as check boxes. Descendants hide some and add their own.
class TfrmGUIPreferencesOptionsPage : public TfrmOptionsPage {
    Q_OBJECT

public:
    explicit TfrmGUIPreferencesOptionsPage(QWidget* parent = nullptr);

    void LoadFromOptions() override;
    void SaveToOptions() override;

protected:
    /// A check box that is loaded from the setting and saved to it.
    QCheckBox* NewSettingBox(const QString& name, const QString& caption, bool& setting);
    /// Appends a control to the page.
    void AddSection(QWidget* section);
    /// Leaves only the box of the company news.
    void HideGeneralPreferences();

private:
    QList<std::pair<QCheckBox*, bool*>> boxes_;
    QList<QWidget*> generalPreferences_;
};

/// The "Application" page of the options dialog.
class TfrmApplicationOptions : public TfrmOptions {
    Q_OBJECT

public:
    using TfrmOptions::TfrmOptions;

protected:
    virtual TfrmOptionsPage* CreatePreferencesPage() { return new TfrmGUIPreferencesOptionsPage; }
    void CreatePages() override;
};

} // namespace morvane
