/*
 * Shows the scheduled tasks in a list with a description of the focused one, and offers the
 * actions on them. Rows hold only a task's id, and each action looks the task up again, because a
 * reload may replace the task objects. Changes go through ChangeTask or Change, after which most
 * actions call ShowTasks to bring the list up to date. The same method runs when the scheduler
 * server reports a look, and keeps the focus by id.
 */
#include "wizard/scheduler/task_scheduler.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "jobs/application/data_module.h"
#include "jobs/schedule/sched_server.h"
#include "platform/text/format.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"
#include "wizard/scheduler/schedule_editor.h"
#include "wizard/scheduler/system_task_frame.h"
#include "wizard/scheduler/task_texts.h"

#include <QPlainTextEdit>
#include <QShortcut>

namespace morvane {
namespace {

// Only the columns that the code addresses by name are listed. kTask also carries the task's id as
// user data.
enum TColumn { kTask, kTemplate };
constexpr int kSchedulerImage = 495, kAddTaskImage = 496;

const TmvWizardItem* KindOf(const TmvSchedTask& task) {
    return GetDataModule().GetWizardItems().FindByKind(task.TaskIndex);
}

QString AddCaption() {
    return LookupLangString("langAddScheduledTask", "Add Scheduled Task");
}

// The result is empty both without a row and for the first row, which stands for adding a task.
QString IdOf(const QTreeWidgetItem* row) {
    return row ? row->data(kTask, Qt::UserRole).toString() : QString();
}

} // namespace

TfmMorvaneTaskScheduler::TfmMorvaneTaskScheduler()
    : tasks_(GetDataModule().GetSchedulerServer().Tasks()), list_(NewControl<QTreeWidget>("tlScheduler")),
      description_(NewControl<QPlainTextEdit>("memTaskDescription")) {
    list_->setHeaderLabels({"Task", "Template", "Next Run Time", "Last Run Time", "Last Result"});
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setSectionResizeMode(QHeaderView::Stretch);
    // With this policy Qt builds the context menu from the list's own actions, which CreateActions
    // adds.
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    Connect(list_, &QTreeWidget::currentItemChanged, this, [this] { ShowDescription(); });
    // The rows are rebuilt when the dialog closes, which must not happen inside the list's own handler.
    const auto open = [this] { Post(this, [this] { FocusedTask() ? EditTask() : AddTask(); }); };
    Connect(list_, &QTreeWidget::itemDoubleClicked, this, open);
    auto* enter = new QShortcut(list_);
    enter->setKeys({Qt::Key_Return, Qt::Key_Enter});
    // Limits the keys to the list itself, so Enter keeps its meaning in other controls.
    enter->setContext(Qt::WidgetShortcut);
    Connect(enter, &QShortcut::activated, this, open);

    description_->setReadOnly(true);
    description_->setMaximumHeight(fontMetrics().height() * 4);
    Client()->addWidget(list_, 1);
    Client()->addWidget(description_);
    CreateActions();

    // The subscription is kept in a member so that it lasts beyond the constructor.
    looks_ = GetDataModule().GetSchedulerServer().LookNotifier().Subscribe(
        [this] { ShowTasks(IdOf(list_->currentItem())); });
    Refresh();
}

void TfmMorvaneTaskScheduler::CreateActions() {
    const auto focused = [this] { return FocusedTask() != nullptr; };
    const auto any = [this] { return tasks_.GetCount() > 0; };
    const auto focusedIs = [this](bool enabled) {
        // The inner lambda copies the flag, because it is called long after the parameter is gone.
        return [=, this] { return FocusedTask() && FocusedTask()->Enabled == enabled; };
    };
    // Each action goes both to a navigation group and to the list, and so also appears in the
    // context menu.
    const auto add = [this](TNavGroup* group, std::initializer_list<TActionInfo> rows) {
        for (const TActionInfo& row : rows) {
            TAction* action = BaseActions().Add(row);
            group->AddAction(action);
            list_->addAction(action);
        }
    };

    GeneralGroup()->SetCaption("Scheduled tasks");
    add(GeneralGroup(),
        {{"aAddTask", "Add Task...", [this] { AddTask(); }, {}, MenuImage(kAddTaskImage)},
         {"aEditTask", "Edit Task...", [this] { EditTask(); }, focused, ThemeIcon("document-edit")},
         {"aDeleteTask", "Delete Task", [this] { DeleteTask(); }, focused, ThemeIcon("edit-delete")},
         {"aRunTask", "Execute Task", [this] { RunTask(); }, focused, ThemeIcon("media-playback-start")},
         {"aRefresh", "Refresh", [this] { Refresh(); }, {}, ThemeIcon("view-refresh"), Qt::Key_F5}});
    add(AddNavGroup("nbgAdvanced", "Advanced"),
        {{"aEnableTask", "Enable Task", [this] { SetTaskEnabled(true); }, focusedIs(false), ThemeIcon("dialog-ok")},
         {"aDisableTask", "Disable Task", [this] { SetTaskEnabled(false); }, focusedIs(true),
          ThemeIcon("media-playback-pause")},
         {"aEnableAllTasks", "Enable All Tasks", [this] { SetAllTasksEnabled(true); }, any, MenuImage(508)},
         {"aDisableAllTasks", "Disable All Tasks", [this] { SetAllTasksEnabled(false); }, any, MenuImage(509)},
         {"aConvertToSystemTask", "Convert to system task...", [this] { ConvertToSystemTask(); }, focused,
          ThemeIcon("system-run")}});
}

QString TfmMorvaneTaskScheduler::GetCaption() const {
    return LookupLangString("langTaskScheduler", "Task Scheduler");
}

QString TfmMorvaneTaskScheduler::GetStorageKey() const {
    return GetChildWindowsKey();
}

QIcon TfmMorvaneTaskScheduler::GetImage() const {
    return MenuImage(kSchedulerImage);
}

int TfmMorvaneTaskScheduler::GetHelpContext() const {
    return kSchedulerHelpContext;
}

QWidget* TfmMorvaneTaskScheduler::GetInitialFocusControl() const {
    return list_;
}

// Null for the row that adds a task. The pointer is meant for immediate use: do not keep it across
// a dialog or a reload.
const TmvSchedTask* TfmMorvaneTaskScheduler::FocusedTask() const {
    const QString id = IdOf(list_->currentItem());
    return id.isEmpty() ? nullptr : tasks_.Find(id);
}

// Gives the actions a copy that stays valid while a dialog is open and the tasks are reloaded.
// Without a focused task it throws EAbort, which ends the action before anything is changed.
TOwned<TmvSchedTask> TfmMorvaneTaskScheduler::CopyOfFocusedTask() const {
    if (!FocusedTask())
        throw EAbort();
    auto copy = Create<TmvSchedTask>();
    copy->Assign(*FocusedTask());
    return copy;
}

void TfmMorvaneTaskScheduler::Refresh() {
    tasks_.Reload();
    // The focused id comes from the row and not from a task, so it is still there after the
    // reload.
    ShowTasks(IdOf(list_->currentItem()));
}

/// Rows are reused, so that a look of the scheduler does not make the list jump.
void TfmMorvaneTaskScheduler::ShowTasks(const QString& focusedId) {
    // There is one row more than there are tasks: with 3 tasks, 4 rows stay and any beyond them
    // are removed from the end.
    while (list_->topLevelItemCount() > tasks_.GetCount() + 1)
        delete list_->topLevelItem(list_->topLevelItemCount() - 1);
    const auto show = [&](int index, const QStringList& texts, const QIcon& icon, const QString& id) {
        // A new item appends itself to the list, so the rows must be shown in ascending order of
        // index.
        QTreeWidgetItem* row =
            index < list_->topLevelItemCount() ? list_->topLevelItem(index) : new QTreeWidgetItem(list_);
        for (int column = 0; column < texts.size(); ++column)
            row->setText(column, texts[column]);
        row->setIcon(kTask, icon);
        row->setData(kTask, Qt::UserRole, id);
        // An empty focusedId matches the first row, which is how the dialog starts with the row
        // for adding. If no row has the id, the current row is left alone.
        if (id == focusedId && row != list_->currentItem())
            list_->setCurrentItem(row);
        return row;
    };

    show(0, {AddCaption()}, MenuImage(kAddTaskImage), {});
    for (int i = 0; i < tasks_.GetCount(); ++i) {
        const TmvSchedTask& task = *tasks_.GetItem(i);
        const TmvWizardItem* kind = KindOf(task);
        // A task of an unknown kind is still listed, with the scheduler's image and no caption, so
        // that it can be seen and deleted.
        const QIcon icon = MenuImage(kind ? kind->ImageIndex : kSchedulerImage);
        const QStringList texts{kind ? kind->Caption : QString(), QFileInfo(task.Template).fileName(),
                                NextRunText(task), LastRunText(task), LastResultText(task)};
        const QIcon shown = task.Enabled ? icon : QIcon(icon.pixmap(32, QIcon::Disabled));
        // The row is i + 1 because the row for adding comes first. The column shows only the file
        // name, so the tooltip gives the full path.
        show(i + 1, texts, shown, task.Id)->setToolTip(kTemplate, task.Template);
    }
    // A reused row may now stand for another task, or its task may have changed, without
    // currentItemChanged being emitted.
    ShowDescription();
}

void TfmMorvaneTaskScheduler::ShowDescription() {
    const QString text = FocusedTask() ? DescribeSchedule(*FocusedTask()) : QString();
    // An unchanged text is not set again, as setPlainText would reset the scroll position and the
    // selection.
    if (text != description_->toPlainText())
        description_->setPlainText(text);
}

void TfmMorvaneTaskScheduler::AddTask() {
    const auto task = Create<TmvSchedTask>();
    TfmScheduleTask editor(this, GetDataModule().GetWizardItems(), AddCaption(), *task, true);
    // A system task that cannot be created keeps the dialog open, with all that was entered.
    editor.OnCloseQuery = [&](TModalResult result) {
        // Runs on every attempt to close, so the task holds the current input before the result is
        // tested. On cancelling, only the local task has changed.
        editor.StoreInto(*task);
        if (result == mrOk && task->CreateModes.testFlag(TmvSchedTask::cmSystem))
            GetDataModule().CreateSystemTask(*task, false);
        return true;
    };
    // A task meant for the system schedule alone has been created by now and does not enter this
    // list.
    if (!editor.Execute() || !task->CreateModes.testFlag(TmvSchedTask::cmApplicaion))
        return;
    tasks_.Change([&] { tasks_.Add()->Assign(*task); });
    // The added task is the last one. Its id is read from the stored task, not from the local one.
    ShowTasks(tasks_.GetItem(tasks_.GetCount() - 1)->Id);
}

void TfmMorvaneTaskScheduler::EditTask() {
    const auto task = CopyOfFocusedTask();
    const QString caption = LookupLangString("langEditScheduledTask", "Edit Scheduled Task");
    // The type cannot be chosen here and stays on the application schedule, so editing never
    // creates a system task.
    TfmScheduleTask editor(this, GetDataModule().GetWizardItems(), caption, *task, false);
    if (editor.Execute())
        tasks_.ChangeTask(task->Id, [&](TmvSchedTask& stored) { editor.StoreInto(stored); });
    ShowTasks(task->Id);
}

void TfmMorvaneTaskScheduler::DeleteTask() {
    const QString id = CopyOfFocusedTask()->Id;
    const QString name = list_->currentItem()->text(kTask) + ": " + list_->currentItem()->text(kTemplate);
    if (ConfirmYesNo(Format(
            LookupLangString("langAreYouSureYouWantToDeleteItem", "Are you sure you want to delete '%s'?"), name)))
        tasks_.ChangeTask(id, [this](const TmvSchedTask& task) { tasks_.Delete(tasks_.IndexOf(&task)); });
    // After a deletion no row has this id. Deleting the second of 3 tasks removes the fourth row,
    // and the third row, still current, now shows the former third task.
    ShowTasks(id);
}

void TfmMorvaneTaskScheduler::RunTask() {
    const QString id = CopyOfFocusedTask()->Id;
    GetDataModule().GetSchedulerServer().RunNow(id);
    ShowTasks(id);
}

void TfmMorvaneTaskScheduler::SetTaskEnabled(bool enabled) {
    const QString id = CopyOfFocusedTask()->Id;
    tasks_.ChangeTask(id, [enabled](TmvSchedTask& task) { task.Enabled = enabled; });
    ShowTasks(id);
}

void TfmMorvaneTaskScheduler::SetAllTasksEnabled(bool enabled) {
    enabled ? tasks_.EnableAll() : tasks_.DisableAll();
    Refresh();
}

void TfmMorvaneTaskScheduler::ConvertToSystemTask() {
    const auto task = CopyOfFocusedTask();
    const TmvWizardItem* kind = KindOf(*task);
    if (!kind)
        return;
    // Proposes the caption and the template's base name joined by an underscore, as in
    // "Export_daily", and the current user.
    TfrmSystemTaskProperties frame(
        {kind->Caption + u'_' + QFileInfo(task->Template).completeBaseName(), CurrentUserName()});
    if (!ExecuteFrameDialog(this, "Edit task properties", frame, kSchedulerHelpContext))
        return;
    task->SystemTaskOptions = frame.Options();
    // The task stays in the program's own schedule too, and its editor shows what the system task was called.
    tasks_.ChangeTask(task->Id, [&](TmvSchedTask& stored) { stored.SystemTaskOptions = task->SystemTaskOptions; });
    // Comes after the options are stored, so the entered name and user are kept even if the
    // creation fails.
    GetDataModule().CreateSystemTask(*task, true);
}

} // namespace morvane
