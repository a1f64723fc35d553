/*
 * Lets the user arrange the toolbars of a main window and keeps the arrangement in the registry. A
 * bar's content is handled as a list of command names: BarItemNames reads it, SetBarItems writes
 * it, and the editor, the reset and the loading and saving all go through these two. Positions and
 * visibility travel apart from that, in the state of the main window. As SetBarItems may show or
 * hide a bar, the commands are set before the state is restored, which then has the last word.
 */
#include "gui/main_window/bar_layout.h"

#include "core/localization/localizer.h"
#include "core/system/application.h"
#include "gui/common/messages.h"
#include "gui/forms/dialog.h"
#include "gui/frames/titles.h"
#include "platform/system/registry.h"
#include "platform/text/format.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"
#include "widgets/ribbon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>

namespace morvane {
namespace {

constexpr const char* kKeepOnResetProperty = "keepOnReset";
// Stands for a separator in a list of names, so no command may have it as its name.
constexpr const char* kGroupMark = "-";
constexpr const char* kUserBarProperty = "userBar";
// The names of the user's own bars; their captions are the user's.
constexpr const char* kUserBarPrefix = "UserBar";

QList<QToolBar*> Bars(const QMainWindow& shell) {
    // Only the window's own bars count, not those inside its child widgets.
    return shell.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
}

QString ItemsKey(const QString& key) {
    return key + "\\Items";
}

QString UserBarsKey(const QString& key) {
    return key + "\\UserBars";
}

// Bars that do not allow a reset keep their commands and visibility, and bars unknown to the
// design keep their commands.
void ResetBars(QMainWindow& shell, const TBarDesign& design, const TCommandFinder& find) {
    QHash<QToolBar*, bool> kept;
    for (QToolBar* bar : Bars(shell)) {
        if (!AllowsReset(*bar))
            kept[bar] = bar->isHidden();
        else if (design.Items.contains(bar->objectName()))
            SetBarItems(*bar, design.Items[bar->objectName()], find);
    }
    shell.restoreState(design.Layout);
    // restoreState has set the visibility of these bars too, so it is put back afterwards.
    for (const auto& [bar, hidden] : kept.asKeyValueRange())
        bar->setHidden(hidden);
}

QString ItemCaption(const QAction& action) {
    // Drops the mark of the shortcut letter, so that "&Copy" is shown and sorted as "Copy".
    return QString(action.text()).remove(u'&');
}

bool IsEditable(const QToolBar& bar) {
    // A command without a name could not be found again: such a bar keeps what the program gives it.
    return !BarItemNames(bar).contains(QString());
}

bool IsUserBar(const QToolBar& bar) {
    return bar.property(kUserBarProperty).toBool();
}

QToolBar& AddUserBar(QMainWindow& shell, const QString& name, const QString& caption) {
    QToolBar* bar = shell.addToolBar(caption);
    // The name is what saveState, restoreState and FindBar know the bar by; the caption may change
    // or occur twice.
    bar->setObjectName(name);
    bar->setProperty(kUserBarProperty, true);
    // A new bar has no commands, so neither it nor its menu entry is shown. SetBarItems shows both
    // with the first command.
    bar->toggleViewAction()->setVisible(false);
    bar->hide();
    return *bar;
}

QString NewUserBarName(const QMainWindow& shell) {
    int number = 1;
    // Takes the lowest free number: with UserBar1 and UserBar3 present the new bar is UserBar2.
    while (FindBar(shell, kUserBarPrefix + QString::number(number)))
        ++number;
    return kUserBarPrefix + QString::number(number);
}

/// Edits the toolbars one at a time: the user's own are made, renamed and deleted here, and every bar's commands
/// chosen. Each change goes to the bars at once.
class TBarCommandsEditor : public QWidget {
public:
    TBarCommandsEditor(QMainWindow& shell, const QList<QAction*>& commands, TCommandFinder find)
        : shell_(shell), find_(std::move(find)) {
        // Comes first, as it makes the buttons that ShowItems enables or disables at the end of
        // this constructor.
        Layout();
        commands_->addItem(LookupLangString("langBeginGroup", "Begin a group"));
        commands_->item(0)->setData(Qt::UserRole, QString(kGroupMark));
        QList<QAction*> sorted = commands;
        // Commands without a caption could not be told apart in the list, and separators are
        // covered by the group entry above.
        sorted.removeIf([](const QAction* command) {
            return command->text().isEmpty() || command->isSeparator() || !command->isVisible();
        });
        std::ranges::sort(sorted, [](const QAction* a, const QAction* b) {
            return QString::localeAwareCompare(ItemCaption(*a), ItemCaption(*b)) < 0;
        });
        for (const QAction* command : sorted) {
            auto* item = new QListWidgetItem(command->icon(), ItemCaption(*command), commands_);
            // The row carries the command's name, which is what Add puts into the bar.
            item->setData(Qt::UserRole, command->objectName());
            item->setToolTip(command->toolTip());
        }
        Connect(bar_, &QComboBox::currentIndexChanged, this, [this] { ShowItems(0); });
        Connect(commands_, &QListWidget::itemDoubleClicked, this, [this] { RunGuarded([this] { Add(); }); });
        ShowBars({});
    }

    /// Fires when a bar was made, renamed or deleted.
    std::function<void()> OnBarsChanged;

    void ShowItems(int current) {
        items_->clear();
        QToolBar* bar = Bar();
        for (const QString& name : bar ? BarItemNames(*bar) : QStringList()) {
            const QAction* command = name == kGroupMark ? nullptr : find_(name);
            auto* item = new QListWidgetItem(items_);
            item->setText(command ? ItemCaption(*command) : QString(12, QChar(0x2015)));
            if (command)
                item->setIcon(command->icon());
            item->setData(Qt::UserRole, name);
        }
        // The row may be one past the end after a removal: row 3 of a list that now has 3 items
        // becomes row 2. An empty list gives -1, which selects nothing.
        items_->setCurrentRow(std::min(current, items_->count() - 1));
        for (QWidget* control : std::initializer_list<QWidget*>{rename_, delete_})
            control->setEnabled(bar && IsUserBar(*bar));
    }

private:
    // Looked up by name at each call, so that no pointer to a deleted bar is kept.
    QToolBar* Bar() const { return FindBar(shell_, bar_->currentData().toString()); }

    QPushButton* NewButton(const QString& name, const QString& caption, std::function<void()> handler) {
        // One name serves for the control and for its text: "MoveUp" gives "buMoveUp" and
        // "langMoveUp".
        auto* button = NewControl<QPushButton>("bu" + name, LookupLangString("lang" + name, caption));
        Connect(button, &QPushButton::clicked, this, [handler = std::move(handler)] { RunGuarded(handler); });
        return button;
    }

    void Layout() {
        bar_->setObjectName("cbToolbar");
        items_->setObjectName("lbToolbarCommands");
        commands_->setObjectName("lbCommands");
        constexpr int kShownCommands = 12;
        // Room for twelve rows of one and a half text lines each: a font height of 16 gives 16 *
        // 12 * 3 / 2 = 288.
        for (QListWidget* list : {items_, commands_})
            list->setMinimumHeight(list->fontMetrics().height() * kShownCommands * 3 / 2);
        auto* barLabel = new QLabel(LookupLangString("langToolbar", "&Toolbar:"));
        barLabel->setBuddy(bar_);
        rename_ = NewButton("RenameToolbar", "Rena&me...", [this] { RenameBar(); });
        delete_ = NewButton("DeleteToolbar", "De&lete", [this] { DeleteBar(); });
        QHBoxLayout* choice = NewRow();
        choice->addWidget(barLabel);
        choice->addWidget(bar_, 1);
        choice->addWidget(NewButton("NewToolbar", "&New...", [this] { AddBar(); }));
        choice->addWidget(rename_);
        choice->addWidget(delete_);
        QVBoxLayout* buttons = NewColumn();
        buttons->addWidget(NewButton("AddCommand", "<< &Add", [this] { Add(); }));
        buttons->addWidget(NewButton("RemoveCommand", "&Remove", [this] { Remove(); }));
        buttons->addWidget(NewButton("MoveUp", "Move &Up", [this] { Move(-1); }));
        buttons->addWidget(NewButton("MoveDown", "Move &Down", [this] { Move(1); }));
        buttons->addStretch();
        QHBoxLayout* lists = NewRow();
        lists->addWidget(items_, 1);
        lists->addLayout(buttons);
        lists->addWidget(commands_, 1);
        QVBoxLayout* column = NewColumn(this);
        column->addLayout(choice);
        column->addLayout(lists, 1);
    }

    void ShowBars(const QString& chosen) {
        // Read before the box is cleared, since an empty argument means that the present choice
        // stays.
        const QString current = chosen.isEmpty() ? bar_->currentData().toString() : chosen;
        {
            // Clearing and filling the box would change its index and rebuild the list of commands
            // on the way; it is rebuilt once, below.
            const QSignalBlocker quiet(bar_);
            bar_->clear();
            for (const QToolBar* bar : Bars(shell_)) {
                if (IsEditable(*bar))
                    bar_->addItem(bar->windowTitle(), bar->objectName());
            }
            // A name that is no longer there, as after a deletion, gives -1 and so falls back to
            // the first bar.
            bar_->setCurrentIndex(std::max(0, bar_->findData(current)));
        }
        ShowItems(0);
    }

    void BarsChanged(const QString& chosen) {
        ShowBars(chosen);
        Fire(OnBarsChanged);
    }

    // The name is taken by value, as it is both the proposal and the answer. Cancelling and a
    // blank name both count as no answer.
    std::optional<QString> AskBarName(QString name) const {
        if (!InputQueryDlg(LookupLangString("langToolbarCaption", "Toolbar"),
                           LookupLangString("langToolbarName", "Toolbar name:"), name) ||
            name.trimmed().isEmpty())
            return std::nullopt;
        return name.trimmed();
    }

    void AddBar() {
        const std::optional<QString> caption = AskBarName(LookupLangString("langCustomToolbar", "Custom"));
        if (!caption)
            return;
        // The user's text becomes the caption only, so two bars may be called the same.
        BarsChanged(AddUserBar(shell_, NewUserBarName(shell_), *caption).objectName());
    }

    void RenameBar() {
        QToolBar* bar = Bar();
        if (!bar || !IsUserBar(*bar))
            return;
        if (const std::optional<QString> caption = AskBarName(bar->windowTitle())) {
            // The object name stays as it is, and with it the link to the saved commands and
            // layout.
            bar->setWindowTitle(*caption);
            BarsChanged(bar->objectName());
        }
    }

    void DeleteBar() {
        QToolBar* bar = Bar();
        if (!bar || !IsUserBar(*bar) ||
            !ConfirmYesNo(
                Format(LookupLangString("langDeleteToolbar", "Delete the toolbar \"%s\"?"), bar->windowTitle())))
            return;
        // The window lets go of the bar before it is deleted, and the box is filled again only
        // after that, so it cannot list the bar any more.
        shell_.removeToolBar(bar);
        delete bar;
        BarsChanged({});
    }

    QStringList Names() const {
        QStringList names;
        for (int row = 0; row < items_->count(); ++row)
            names.append(items_->item(row)->data(Qt::UserRole).toString());
        return names;
    }

    void Apply(const QStringList& names, int current) {
        if (QToolBar* bar = Bar())
            SetBarItems(*bar, names, find_);
        // Reads the list back from the bar, because SetBarItems leaves some names out, such as a
        // group mark at the beginning.
        ShowItems(current);
    }

    void Add() {
        const QListWidgetItem* chosen = commands_->currentItem();
        if (!chosen || !Bar())
            return;
        QStringList names = Names();
        // Goes after the selected item, or to the end when none is selected: with row 1 selected
        // the place is 2.
        const int place = items_->currentRow() < 0 ? int(names.size()) : items_->currentRow() + 1;
        names.insert(place, chosen->data(Qt::UserRole).toString());
        Apply(names, place);
    }

    void Remove() {
        const int row = items_->currentRow();
        if (row < 0)
            return;
        QStringList names = Names();
        names.removeAt(row);
        // The same row number now belongs to the item that followed, so repeated removals work
        // their way down.
        Apply(names, row);
    }

    void Move(int step) {
        const int row = items_->currentRow();
        QStringList names = Names();
        // The first item cannot move up nor the last one down; the request is ignored.
        if (row < 0 || row + step < 0 || row + step >= names.size())
            return;
        names.swapItemsAt(row, row + step);
        Apply(names, row + step);
    }

    QMainWindow& shell_;
    TCommandFinder find_;
    QComboBox* bar_ = new QComboBox(this);
    QListWidget* items_ = new QListWidget(this);
    QListWidget* commands_ = new QListWidget(this);
    // Null until Layout has run.
    QPushButton* rename_ = nullptr;
    QPushButton* delete_ = nullptr;
};

/// One check box per toolbar that holds a command.
void ShowBarSwitches(QVBoxLayout& column, const QMainWindow& shell) {
    // Runs again whenever a bar is made, renamed or deleted. takeAt hands over only the layout
    // item, so the check box is deleted separately, and its connections go with it.
    while (QLayoutItem* item = column.takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (QToolBar* bar : Bars(shell)) {
        auto* box = NewControl<QCheckBox>("ch" + bar->objectName(), bar->windowTitle());
        column.addWidget(box);
        // An empty bar is not offered until the user gives it a command.
        const auto show = [box, bar] {
            box->setChecked(!bar->isHidden());
            box->setHidden(bar->actions().isEmpty());
        };
        show();
        // clicked comes from the user alone, unlike toggled, so the setChecked in show does not
        // act on the bar in turn.
        Connect(box, &QCheckBox::clicked, bar, &QWidget::setVisible);
        // A bar that gets its first command is shown by SetBarItems, and this brings up its check
        // box too.
        Connect(bar, &QToolBar::visibilityChanged, box, show);
    }
}

} // namespace

QToolBar* FindBar(const QMainWindow& shell, const QString& name) {
    return shell.findChild<QToolBar*>(name);
}

bool AllowsReset(const QToolBar& bar) {
    return !bar.property(kKeepOnResetProperty).toBool();
}

void SetAllowReset(QToolBar& bar, bool allow) {
    // Stored the other way round, so that a bar on which nothing was ever set allows the reset.
    bar.setProperty(kKeepOnResetProperty, !allow);
}

QStringList PersistentBarNames(const QMainWindow& shell) {
    QStringList names;
    for (const QToolBar* bar : Bars(shell)) {
        // Both conditions must hold: a leading underscore in the name and no permission to reset.
        if (bar->objectName().startsWith(u'_') && !AllowsReset(*bar))
            names.append(bar->objectName());
    }
    return names;
}

QStringList BarItemNames(const QToolBar& bar) {
    QStringList names;
    // A command without an object name gives an empty string, by which IsEditable recognises a bar
    // that must be left alone.
    for (const QAction* action : bar.actions())
        names.append(action->isSeparator() ? QString(kGroupMark) : action->objectName());
    return names;
}

void SetBarItems(QToolBar& bar, const QStringList& names, const TCommandFinder& find) {
    // Taken before the bar is cleared, as the end of the function compares the two states.
    const bool wasEmpty = bar.actions().isEmpty();
    for (QAction* action : bar.actions()) {
        bar.removeAction(action);
        // addSeparator makes an action that belongs to the bar and that removeAction does not
        // delete. The commands belong to others and are only taken off.
        if (action->isSeparator() && action->parent() == &bar)
            delete action;
    }
    // Names that are not found are skipped, as are group marks before the first command: "-",
    // "Copy", "-" gives Copy and one separator. Qt keeps an action once per widget and moves it
    // when it is added again, so of a name given twice the last place counts.
    for (const QString& name : names) {
        if (name == kGroupMark && !bar.actions().isEmpty())
            bar.addSeparator();
        else if (QAction* command = name == kGroupMark ? nullptr : find(name))
            bar.addAction(command);
    }
    const bool isEmpty = bar.actions().isEmpty();
    bar.toggleViewAction()->setVisible(!isEmpty);
    // Visibility changes only when the bar becomes empty or has been empty. A bar with commands
    // that the user has hidden stays hidden when its commands change.
    if (isEmpty || wasEmpty)
        bar.setHidden(isEmpty);
}

TBarDesign CaptureBarDesign(const QMainWindow& shell) {
    // Records the bars as they are at this moment, so it describes the defaults only if it is
    // taken before LoadBarLayout has changed them.
    TBarDesign design{shell.saveState(), {}};
    for (const QToolBar* bar : Bars(shell))
        design.Items[bar->objectName()] = BarItemNames(*bar);
    return design;
}

// Returns true when the stored date is absent or differs from that of the executable, and stores
// the new one at once. A second call with the same key and name therefore returns false.
bool CheckBarAge(const QString& key, const QString& valueName) {
    const TRegistryKey bars(key);
    const int age = int(GetExeDate().toSecsSinceEpoch());
    if (bars.ValueExists(valueName) && bars.ReadInteger(valueName) == age)
        return false;
    bars.WriteInteger(valueName, age);
    return true;
}

void LoadBarLayout(QMainWindow& shell, const QString& key, const TCommandFinder& find) {
    // A layout saved under another build of the program is not applied, since its bars and
    // commands may no longer match.
    if (CheckBarAge(key, "BarAge"))
        return;
    // The user's bars must exist before their commands are set and the window state is restored,
    // as both find a bar by its name.
    const TRegistryKey userBars(UserBarsKey(key));
    for (const QString& name : userBars.ValueNames()) {
        if (name.startsWith(kUserBarPrefix) && !FindBar(shell, name))
            AddUserBar(shell, name, userBars.ReadString(name));
    }
    const TRegistryKey items(ItemsKey(key));
    for (QToolBar* bar : Bars(shell)) {
        // A stored empty text differs from a missing value: the first empties the bar, the second
        // leaves it as the program made it. Skipping empty parts keeps an empty text from becoming
        // one nameless command.
        if (items.ValueExists(bar->objectName()))
            SetBarItems(*bar, items.ReadString(bar->objectName()).split(u',', Qt::SkipEmptyParts), find);
    }
    const TRegistryKey bars(key);
    shell.restoreState(bars.ReadBinary("Layout"));
    if (auto* ribbon = shell.findChild<TRibbon*>())
        ribbon->SetFolded(bars.ReadBool("Folded"));
}

void SaveBarLayout(const QMainWindow& shell, const QString& key) {
    const TRegistryKey bars(key);
    bars.WriteBinary("Layout", shell.saveState());
    if (const auto* ribbon = shell.findChild<TRibbon*>())
        bars.WriteBool("Folded", ribbon->IsFolded());
    const TRegistryKey items(ItemsKey(key));
    const TRegistryKey userBars(UserBarsKey(key));
    // Both lists are written afresh; otherwise a bar that the user has deleted would come back at
    // the next start.
    items.Delete();
    userBars.Delete();
    for (const QToolBar* bar : Bars(shell)) {
        // A bar with a nameless command is not written, so loading leaves it alone. The names are
        // joined by commas, so a command's name must not contain one.
        if (IsEditable(*bar))
            items.WriteString(bar->objectName(), BarItemNames(*bar).join(u','));
        if (IsUserBar(*bar))
            userBars.WriteString(bar->objectName(), bar->windowTitle());
    }
}

void ShowCustomizeDialog(QMainWindow& shell, const TBarDesign& design, const QList<QAction*>& commands) {
    // This and the handlers below hold references to parameters and local variables, so none of
    // them may be called after the function has returned.
    const TCommandFinder find = [&commands](const QString& name) -> QAction* {
        // Only the commands passed in can be found, for the editor and for the reset alike.
        const auto found = std::ranges::find(commands, name, &QObject::objectName);
        return found == commands.end() ? nullptr : *found;
    };
    TfrmTitled frame(LookupLangString("langToolbars", "Toolbars"));
    QVBoxLayout* switches = NewColumn();
    frame.Client()->addLayout(switches);
    ShowBarSwitches(*switches, shell);
    // Stays null when the window has no bars, which the reset handler has to allow for.
    TBarCommandsEditor* editor = nullptr;
    if (!Bars(shell).isEmpty()) {
        auto* commandsFrame = new TfrmTitled(LookupLangString("langCommands", "Commands"));
        editor = new TBarCommandsEditor(shell, commands, find);
        editor->OnBarsChanged = [&] { ShowBarSwitches(*switches, shell); };
        commandsFrame->Client()->addWidget(editor);
        frame.Client()->addWidget(commandsFrame, 1);
    } else {
        frame.Client()->addStretch();
    }
    frame.TitleFrame()->SetLink(LookupLangString("langResetToDefaults", "Reset to defaults"), [&] {
        ResetBars(shell, design, find);
        // The reset changes the bars behind the editor's back, so its list is read again.
        if (editor)
            editor->ShowItems(0);
    });
    ShowFrameInDialog(&shell, LookupLangString("langCustomize", "Customize"), frame);
}

} // namespace morvane
