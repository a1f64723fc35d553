/// The window that lists the scheduled tasks, and adds, changes and runs them.
#pragma once

#include "core/objects/notifier.h"
#include "gui/forms/nav_child.h"
#include "jobs/schedule/sched_task.h"

class QPlainTextEdit;
class QTreeWidget;

namespace morvane {

class TfmMorvaneTaskScheduler : public TfmNavChild {
    Q_OBJECT

public:
    TfmMorvaneTaskScheduler();

    void Refresh();
    void AddTask();
    // These act on the focused task.
    void EditTask();
    void DeleteTask();
    void RunTask();
    void SetTaskEnabled(bool enabled);
    void ConvertToSystemTask();
    void SetAllTasksEnabled(bool enabled);

    QIcon GetImage() const override;
    int GetHelpContext() const override;
    bool CanOpenNewInstance() const override { return false; }

protected:
    QString GetCaption() const override;
    QString GetStorageKey() const override;
    QString GetStorageSection() const override { return "TaskScheduler"; }
    QWidget* GetInitialFocusControl() const override;
    void DoRefresh() override { Refresh(); }

private:
    void CreateActions();
    /// Null on the first row. Any look of the scheduler replaces the tasks, so a dialog works on CopyOfFocusedTask.
    const TmvSchedTask* FocusedTask() const;
    TOwned<TmvSchedTask> CopyOfFocusedTask() const;
    void ShowTasks(const QString& focusedId);
    void ShowDescription();

    TmvSchedTasks& tasks_;
    QTreeWidget* list_;
    QPlainTextEdit* description_;
    TSubscription looks_;
};

} // namespace morvane
