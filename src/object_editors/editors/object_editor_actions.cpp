/*
 * Creates the window's page-dependent commands and keeps them matched to the frames that carry
 * them out. Privilege and sub-object commands are made hidden and disabled; they later take
 * handlers and state from frame actions that are found by name. UpdateObjectActions brings the
 * groups up to date after the base has done its part. Privilege handlers point straight at a
 * frame's actions, so they must be copied again or cleared whenever a frame is freed, whereas the
 * dependency and sub-object handlers look up their target when they run.
 */
#include "object_editors/editors/object_editor.h"

#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "gui/common/images.h"
#include "gui/forms/nav_child.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/items_frame.h"
#include "metadata/objects/meta_object.h"
#include "object_editors/editors/dependencies_frame.h"
#include "object_editors/privileges/grants_frames.h"
#include "widgets/action.h"

#include <QBoxLayout>
#include <QTabWidget>
#include <QToolButton>

// The editor's commands that come from its pages: the privileges of the Permissions and Grants pages, the objects of
// the Dependencies page and the list of sub-objects on the main page.

namespace morvane {
namespace {

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

constexpr const char* kSubItemsCategory = "2_SubItems";
/// Navigation items made for the commands of the sub-object list.
constexpr int kSubItemLinkTag = 1;

/// The privilege commands, by the names of the privilege frames' actions, with their captions and images.
struct TPrivilegeAction {
    // Serves as the object name of the window's action, as the key of its localized caption and as
    // the name under which CopyPrivilegeActions looks for the frame's action. A name that differs
    // from the frame's leaves the command hidden.
    const char* Name;
    const char* Caption;
    int Image;
};
// The order of the rows sets both the tags and the order in the group: "acGrant" gets 1 and
// "acDenyOnAll" gets 12.
constexpr TPrivilegeAction kPrivilegeActions[] = {
    {"acGrant", "Grant", 210},
    {"acGrantWGO", "Grant With Grant Option", 212},
    {"acRevoke", "Revoke", 213},
    {"acDeny", "Deny", 211},
    {"acGrantAll", "Grant All", 214},
    {"acGrantAllWGO", "Grant All With Grant Option", 215},
    {"acRevokeAll", "Revoke All", 216},
    {"acDenyAll", "Deny All", 217},
    {"acGrantOnAll", "Grant On All", 218},
    {"acGrantOnAllWGO", "Grant On All With Grant Option", 221},
    {"acRevokeOnAll", "Revoke On All", 220},
    {"acDenyOnAll", "Deny On All", 219},
};

/// The window's commands on the sub-object list of the main page, each running the list's command of that name.
struct TSubItemAction {
    const char* Name;
    const char* Caption;
    int Image;
    // The list's own action that does the work. Name, by contrast, identifies the window's action
    // and is the key of its caption.
    const char* Command;
};
// SubItemCommand uses an action's position in subItemActions_ as an index into this table, so the
// two must keep the same order. "aDropSubItem" stands at index 2, which leads to "acDropObject".
constexpr TSubItemAction kSubItemActions[] = {
    {"aAddSubItem", "Add SubItem", 66, "acNewObject"},
    {"aEditSubItem", "Edit SubItem", 67, "acEditObject"},
    {"aDropSubItem", "Drop SubItem", 68, "acDropObject"},
    {"aRenameSubItem", "Rename SubItem", 29, "acRenameObject"},
    {"aCopySubItem", "Copy SubItem", 30, "acCopyToClipboard"},
    {"aPasteSubItem", "Paste SubItem", 31, "acPasteFromClipboard"},
};

} // namespace

// The actions are made without handlers; BindSubItemActions supplies them once there is a list.
// They must be appended in the order of the table, one for each row.
void TfmDBObjectEditor::CreateSubItemActions() {
    int tag = 1;
    for (const TSubItemAction& each : kSubItemActions) {
        TAction* action = ObjectActions().Add(
            {each.Name, Lang(each.Name, each.Caption), {}, {}, MenuImage(each.Image), {}, tag++, kSubItemsCategory});
        action->setEnabled(false);
        action->setVisible(false);
        subItemActions_.append(action);
    }
}

TAction* TfmDBObjectEditor::SubItemAction(const QString& name) const {
    for (TAction* action : subItemActions_)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

TAction* TfmDBObjectEditor::SubItemCommand(const TAction& action) const {
    TfrmGridPresentation* presentation = GetSubItemsPresentation();
    if (!presentation)
        return nullptr;
    // An action that is not one of the sub-item commands has the index -1 and yields null before
    // the table is read. The list may lack the command too, so callers have to test the result.
    const auto index = subItemActions_.indexOf(const_cast<TAction*>(&action));
    return index < 0 ? nullptr : presentation->FrameActions().Find(kSubItemActions[index].Command);
}

void TfmDBObjectEditor::BindSubItemActions() {
    const bool bound = GetSubItemsPresentation() != nullptr;
    for (TAction* action : subItemActions_) {
        // Clearing the handler first means that a window without a list ends up with none, which
        // UpdateSubItemActions takes as the sign to disable and hide the command.
        action->OnExecute = nullptr;
        if (bound)
            action->OnExecute = [this, action] {
                // The list's state may have moved on since the last update; its command decides again.
                if (GetSubItemsPresentation())
                    GetSubItemsPresentation()->UpdateFrameActions();
                // The command is looked up when the user runs it and not when the handler is
                // bound, so a list that has been replaced since then is still served correctly.
                if (TAction* command = SubItemCommand(*action); command && command->isEnabled())
                    command->trigger();
            };
    }
    UpdateSubItemActions();
}

void TfmDBObjectEditor::UpdateSubItemActions() {
    TfrmGridPresentation* presentation = GetSubItemsPresentation();
    // The list's actions are updated first, because the enabled states copied below are read from
    // them.
    if (presentation)
        presentation->UpdateFrameActions();
    for (TAction* action : subItemActions_) {
        const TAction* command = SubItemCommand(*action);
        // While a list and a handler exist, a command that the list disables or lacks stays
        // visible but greyed. Without either, it is both disabled and hidden.
        action->setEnabled(command && command->isEnabled() && action->OnExecute);
        action->setVisible(presentation && action->OnExecute);
    }
}

void TfmDBObjectEditor::CreateDependencyActions() {
    TActionList& actions = ObjectActions();
    // The caption is left empty because UpdateDependencyActions sets it to suit the selected
    // object. The handler tests the frame on each run, since dependencies_ is null whenever its
    // page is not active, while the action lives as long as the window.
    const auto make = [&](const char* name, std::function<void(TfrmObjectDependencies&)> run, int image) {
        return actions.Add({name,
                            {},
                            [this, run] {
                                if (dependencies_)
                                    run(*dependencies_);
                            },
                            {},
                            MenuImage(image),
                            {},
                            0,
                            "8_Depends"});
    };
    editDepend_ = make("acEditDependObj", &TfrmObjectDependencies::EditSelected, 67);
    renameDepend_ = make("acRenameDependObj", &TfrmObjectDependencies::RenameSelected, 29);
    dropDepend_ = make("acDropDependObj", &TfrmObjectDependencies::DropSelected, 22);
    nbgDepends_ = AddNavGroup("nbgDepends", Lang("langDependencies", "Dependencies"));
    for (TAction* action : {editDepend_, renameDepend_, dropDepend_}) {
        action->setVisible(false);
        nbgDepends_->AddAction(action);
    }
}

void TfmDBObjectEditor::CreatePrivilegeActions() {
    nbgGrants_ = AddNavGroup("nbgGrants", Lang("langGrants", "Grants"));
    int tag = 1;
    for (const TPrivilegeAction& each : kPrivilegeActions) {
        const QString caption = Lang(each.Name, each.Caption);
        TAction* action =
            ObjectActions().Add({each.Name, caption, {}, {}, MenuImage(each.Image), {}, tag++, "9_Grants", caption});
        action->setEnabled(false);
        action->setVisible(false);
        privilegeActions_.append(action);
        nbgGrants_->AddAction(action);
    }
}

TAction* TfmDBObjectEditor::PrivilegeAction(const QString& name) const {
    for (TAction* action : privilegeActions_)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// Only what BuildSubObjectGroup has added is removed: a button goes if its default action is one
// of the links, and other buttons of the group stay.
void TfmDBObjectEditor::ClearSubObjectGroup() {
    // The group's buttons outlive the actions that they show, so they go first.
    for (QToolButton* button : nbgSubObject_->findChildren<QToolButton*>())
        if (subObjectLinks_.contains(button->defaultAction()))
            delete button;
    // The exchange empties the member before the first link is deleted, so code that runs during
    // the removal finds no pointer to a link that is going away.
    for (QAction* link : std::exchange(subObjectLinks_, {})) {
        nbgSubObject_->removeAction(link);
        delete link;
    }
}

// Passing null is the way to clear the commands: every lookup then fails, and each one is
// disabled, hidden and stripped of its handler.
void TfmDBObjectEditor::CopyPrivilegeActions(TfrmCustomGrants* frame) {
    for (TAction* action : privilegeActions_) {
        TAction* source = frame ? frame->FrameActions().Find(action->objectName()) : nullptr;
        if (!source) {
            action->setEnabled(false);
            action->setVisible(false);
            action->OnExecute = nullptr;
            continue;
        }
        action->setText(source->text());
        action->setToolTip(source->toolTip());
        action->setIcon(source->icon());
        // The handler keeps a bare pointer to the frame's action, so it is valid only as long as
        // the frame. FreeInactiveFrames copies again after its deletes for this reason.
        action->OnExecute = [source] { source->trigger(); };
        action->setEnabled(source->isEnabled());
        // A command that the frame disables is hidden here and not greyed, and one without an icon
        // is not shown even when it can run.
        action->setVisible(source->isVisible() && !source->icon().isNull() && source->isEnabled());
    }
}

void MoveNavItem(QWidget& group, QAction& action, int position) {
    for (QToolButton* button : group.findChildren<QToolButton*>())
        if (button->defaultAction() == &action)
            if (auto* column = qobject_cast<QBoxLayout*>(button->parentWidget()->layout())) {
                // The button is taken out before it is put back, so the position counts the
                // remaining items: moving A to 1 in A, B, C gives B, A, C. A button whose parent
                // has no box layout is left where it is.
                column->removeWidget(button);
                column->insertWidget(position, button);
            }
}

void ArrangeNavItems(QWidget& group, const QStringList& order) {
    // Each named button is moved to the end in turn. With X, A, B, Y and the order B, A, the first
    // step gives X, A, Y, B and the second X, Y, B, A. Names that match no button change nothing.
    const QList<QToolButton*> buttons = group.findChildren<QToolButton*>();
    for (const QString& name : order)
        for (QToolButton* button : buttons)
            if (button->defaultAction() && button->defaultAction()->objectName() == name)
                if (auto* column = qobject_cast<QBoxLayout*>(button->parentWidget()->layout())) {
                    column->removeWidget(button);
                    column->addWidget(button);
                }
}

void ShowWhenEnabled(std::initializer_list<TAction*> actions) {
    // The actions' own updates come after the window's, which needs their state now.
    for (TAction* action : actions) {
        // The hook has to run before the line below, which reads the enabled state. An action
        // without one is judged by the state it already has.
        if (action->OnUpdate)
            action->OnUpdate();
        action->setVisible(action->isEnabled());
    }
}

void TfmDBObjectEditor::UpdateObjectActions() {
    TfmDBObject::UpdateObjectActions();
    ShowWhenEnabled({duplicate_, rename_, drop_, report_});
    // The SQL group is there only while its page shows the definition.
    sqlScript_->setVisible(sqlFrame_ != nullptr);
    QWidget* page = pages_->currentWidget();
    // On other pages there is nothing to copy, as FreeInactiveFrames has already cleared the
    // commands.
    if (page == tsGrants_ || page == tsActiveGrants_)
        CopyPrivilegeActions(page == tsGrants_ ? permissions_ : grants_);
    UpdateDependencyActions();
    UpdateSubItemActions();
    UpdateSubObjectLinks();
}

void TfmDBObjectEditor::UpdateDependencyActions() {
    // A selection counts only while the Dependencies page is the current one; otherwise the three
    // commands are disabled and hidden.
    TMetaObject* selected =
        dependencies_ && pages_->currentWidget() == tsDepends_ ? dependencies_->GetSelectedObject() : nullptr;
    // The captions are set even when nothing is selected, so a prototype of the base class then
    // stands in and no null object is asked for its description.
    const TMetaObject& named = selected ? *selected : TMetaObject::StaticClass()->Prototype<TMetaObject>();
    const auto update = [&](TAction* action, bool enabled, int kind) {
        action->setEnabled(enabled);
        action->setVisible(enabled);
        action->setText(named.GetDescriptionText(kind));
    };
    // The object that this window edits is left out, since it is already open here.
    update(editDepend_, selected && selected != GetCurrentObject(), acEditBlank);
    update(renameDepend_, selected && GetFormManager().GetBehaviourManager().CanRename(*selected), acRenameBlank);
    update(dropDepend_, selected && selected->CanDrop() && !selected->IsRenameLocked(), acDropBlank);
    if (selected) {
        // The icons change only with a selection; without one the commands are hidden, so the last
        // icon does no harm. The rename command keeps its fixed image.
        editDepend_->setIcon(ObjectImage(selected->GetImageIndex()));
        dropDepend_->setIcon(ObjectImage(selected->GetImageIndex()));
    }
}

void TfmDBObjectEditor::BuildSubObjectGroup() {
    TfrmGridPresentation* presentation = GetSubItemsPresentation();
    // The old links and handlers are dropped before the test for a list, so a window that has lost
    // its list keeps no commands from it.
    ClearSubObjectGroup();
    BindSubItemActions();
    if (!presentation)
        return;
    if (const TNvObjectList* list = presentation->GetObjectList())
        nbgSubObject_->SetCaption(list->GetDescriptionText(acCaption));
    for (TAction* action : presentation->FrameActions().Actions()) {
        if (action->icon().isNull() || action->HasFlag(afNoToolbar))
            continue;
        // A link of its own, so that the caption can lose its dots while the command stays the frame's.
        auto* link = new QAction(action->icon(), RemoveEllipsis(action->text()), nbgSubObject_);
        link->setProperty("tag", kSubItemLinkTag);
        // The connection ends by itself when either the link or the frame's action is destroyed,
        // so a link cannot trigger an action that is gone.
        connect(link, &QAction::triggered, action, &QAction::trigger);
        subObjectLinks_.append(link);
        nbgSubObject_->AddAction(link);
    }
    UpdateSubObjectLinks();
}

void TfmDBObjectEditor::UpdateSubObjectLinks() {
    TfrmGridPresentation* presentation = GetSubItemsPresentation();
    if (!presentation) {
        for (QAction* link : subObjectLinks_)
            link->setVisible(false);
        return;
    }
    // The states must be current before they are copied to the links.
    presentation->UpdateFrameActions();
    const QList<TAction*> actions = presentation->FrameActions().Actions();
    // Links are paired with commands by position, so the filter in this loop must be the same as
    // the one in BuildSubObjectGroup. If A and C have icons and B has none, link 0 follows A and
    // link 1 follows C; a filter that let B through would give C's link the state of B.
    int next = 0;
    for (TAction* action : actions) {
        if (action->icon().isNull() || action->HasFlag(afNoToolbar))
            continue;
        // The frame may have gained commands since the links were built; those beyond the last
        // link wait for the next BuildSubObjectGroup.
        if (next >= subObjectLinks_.size())
            break;
        QAction* link = subObjectLinks_[next++];
        link->setEnabled(action->isEnabled());
        // A disabled command loses its link from the group altogether, unlike the sub-item
        // commands, which stay visible while disabled.
        link->setVisible(action->isEnabled() && action->isVisible());
    }
}

} // namespace morvane
