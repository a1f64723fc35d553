/*
 * Builds the menu of the tray icon, with a fixed part made once and two submenus that list the
 * scheduled tasks. Fill runs on aboutToShow, reloads the tasks and rebuilds both submenus, so the
 * entries and check marks are current when the menu appears. Clicking an entry runs a task's
 * template or changes the stored task through its id.
 */
#include "wizard/main_window/tray_menu.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "jobs/application/data_module.h"
#include "jobs/application/morvane_options.h"
#include "widgets/guard.h"

namespace morvane {
namespace {

TmvSchedTasks& Tasks() {
    return GetAppSettings().SchedTasks();
}

// Returns a reference, so that the menu's handler can write the setting through it.
bool& RunAtStartup() {
    return GetAppSettings().AgentOptions()->RunAtStartup;
}

} // namespace

TTrayMenu::TTrayMenu(std::function<void()> showMainWindow, QAction* exit, QWidget* parent) : QMenu(parent) {
    setObjectName("pmTray");
    setDefaultAction(AddMenuItem(this, LookupLangString("langShowMorvane", "Show Morvane..."), LogoImage(),
                                 std::move(showMainWindow)));
    execute_ = CreateBarSubItem(this, LookupLangString("langExecuteTask", "Execute task"), true);
    enable_ = CreateBarSubItem(this, LookupLangString("langEnableTask", "Enable task"));
    addSeparator();
    // The handler flips the setting and saves it at once. The check mark is set again from the
    // setting in Fill, at the next opening.
    runAtStartup_ = AddMenuItem(this, LookupLangString("langRunAtStartup", "Run at startup"), {}, [] {
        RunAtStartup() = !RunAtStartup();
        GetAppSettings().SaveSettings();
    });
    runAtStartup_->setCheckable(true);
    AddItemLink(this, exit, true);
    Connect(this, &QMenu::aboutToShow, this, [this] { Fill(); });
}

void TTrayMenu::Fill() {
    runAtStartup_->setChecked(RunAtStartup());
    Tasks().Reload();
    // The count is taken after Reload, which may add or remove tasks.
    const int count = Tasks().GetCount();
    for (QMenu* menu : {execute_, enable_}) {
        menu->clear();
        // Without tasks both submenus are empty and greyed out, and the entries for all tasks are
        // left out as well.
        menu->setEnabled(count > 0);
    }
    if (count == 0)
        return;
    for (int index = 0; index < count; ++index)
        AddTaskEntries(*Tasks().GetItem(index));
    enable_->addSeparator();
    AddMenuItem(enable_, LookupLangString("langEnableAllTasks", "Enable All Tasks"), MenuImage(508),
                [] { Tasks().EnableAll(); });
    AddMenuItem(enable_, LookupLangString("langDisableAllTasks", "Disable All Tasks"), MenuImage(509),
                [] { Tasks().DisableAll(); });
}

// The handlers copy what they need: the scheduler may reload the tasks while the menu is open.
void TTrayMenu::AddTaskEntries(const TmvSchedTask& task) {
    // A task whose wizard kind is not found gets no entry in either submenu.
    const TmvWizardItem* kind = GetDataModule().GetWizardItems().FindByKind(task.TaskIndex);
    if (!kind)
        return;
    // Qt takes a single ampersand in a menu text as a mnemonic mark, so those in the file name are
    // doubled: "a&b.xml" becomes "a&&b.xml" and is shown as "a&b.xml".
    const QString text = kind->Caption + ": " + ExtractFileName(task.Template).replace(u'&', "&&");
    AddMenuItem(execute_, text, MenuImage(kind->ImageIndex),
                [kind, fileName = task.Template, log = task.LogFile] { kind->RunTemplate(fileName, log); });
    // The new state is fixed when the menu is filled. An entry for an enabled task carries false
    // and disables it, even if the task has changed in the meantime.
    QAction* entry = AddMenuItem(enable_, text, {}, [id = task.Id, enable = !task.Enabled] {
        Tasks().ChangeTask(id, [enable](TmvSchedTask& stored) { stored.Enabled = enable; });
    });
    entry->setCheckable(true);
    entry->setChecked(task.Enabled);
}

} // namespace morvane
