#pragma once

#include "gui/wizards/core_wizard.h"

class QListWidget;

namespace morvane {

class IStorable;
class TButtonEdit;
class TfrmModernInfoPanel;

struct TExportableProfile {
    QString Alias;
    const IStorable* Profile;
};

/// Writes the chosen categories of the saved settings, and the chosen profiles, to one INI file with a section for
/// each key. Passwords stay in their protected form.
class TfmExportSettings : public TfmWizard {
    Q_OBJECT

public:
    TfmExportSettings(QWidget* owner, QList<TExportableProfile> profiles);

protected:
    bool CanGoNext() const override;
    bool CanFinish() const override;
    void PageChanged() override;
    bool ExecuteWizard() override;
    QWidget* GetInitialFocusControl() const override;

private:
    QWidget* NewFilePage();
    QString FileName() const;

    QList<TExportableProfile> profiles_;
    TButtonEdit* fileName_;
    QListWidget* categoryList_;
    QListWidget* profileList_;
    TfrmModernInfoPanel* summary_;
};

} // namespace morvane
