/// The dialog that edits one scheduled task.
#pragma once

#include "gui/forms/dialog.h"
#include "jobs/schedule/sched_task.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

namespace morvane {

class TButtonEdit;
class TfrmSystemTaskProperties;
class TmvWizardItem;
class TmvWizardItems;

inline constexpr int kSchedulerHelpContext = 1;

class TfmScheduleTask : public TfmOKDialog {
    Q_OBJECT

public:
    /// Shows the task's values; it does not keep the task.
    TfmScheduleTask(QWidget* owner, const TmvWizardItems& kinds, const QString& caption, const TmvSchedTask& task,
                    bool typeSelectable);

    /// Leaves the task's identity and the record of its last run alone.
    void StoreInto(TmvSchedTask& task) const;
    int GetHelpContext() const override { return kSchedulerHelpContext; }

protected:
    bool CanAccept() const override;
    void UpdateActions() override;

private:
    QLayout* CreateJobControls();
    QWidget* CreateScheduleGroup();
    QLayout* CreateTypeGroups(const TmvSchedTask& task, bool typeSelectable);
    void Load(const TmvSchedTask& task);

    const TmvWizardItem& Kind() const;
    QString TemplateFile() const;
    TmvSchedTask::TCreateModes CreateModes() const;
    void ToolChosen();
    void SetTemplate(const QString& fileName);
    void FollowWithTaskName();

    const TmvWizardItems& kinds_;
    /// The name that the system task gets unless the user has typed another.
    QString automaticName_;

    QComboBox *tool_, *template_, *period_;
    TButtonEdit* logFile_;
    QTimeEdit* execTime_;
    QDateEdit *startDate_, *finishDate_;
    QCheckBox *repeat_, *enabled_;
    QSpinBox *each_, *times_;
    QRadioButton *until_, *for_;
    QLabel* timesLabel_;
    QWidget* repeatControls_;
    QButtonGroup* type_;
    QGroupBox* systemGroup_;
    TfrmSystemTaskProperties* system_;
};

} // namespace morvane
