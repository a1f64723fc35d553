/// The base of the windows that edit one database object: the page control with the Dependencies, Permissions,
/// Grants and SQL pages, and the object's own commands.
#pragma once

#include "gui/forms/db_nav_child.h"

#include <QPointer>

class QMenu;
class QTabWidget;

namespace morvane {

class TAction;
class TfrmCustomGrants;
class TfrmGridPresentation;
class TfrmObjectDependencies;
class TfrmSQL;
class TNavGroup;
struct TFormFactories;

class TfmDBObjectEditor : public TfmDBObject {
    Q_OBJECT

public:
    explicit TfmDBObjectEditor(TDBACoreClassManager& classManager);
    ~TfmDBObjectEditor() override;

    QTabWidget& Pages() const { return *pages_; }
    QWidget& DependenciesPage() const { return *tsDepends_; }
    QWidget& PermissionsPage() const { return *tsGrants_; }
    QWidget& GrantsPage() const { return *tsActiveGrants_; }
    QWidget& SQLPage() const { return *tsSQL_; }
    bool IsPageVisible(const QWidget& page) const;
    /// The frames of the pages, each present while its page is active.
    TfrmSQL* SQLFrame() const { return sqlFrame_; }
    TfrmObjectDependencies* DependenciesFrame() const { return dependencies_; }
    TfrmCustomGrants* PermissionsFrame() const { return permissions_; }
    TfrmCustomGrants* GrantsFrame() const { return grants_; }
    TAction& RefreshAction() const { return *refresh_; }
    TAction& DuplicateAction() const { return *duplicate_; }
    TAction& RenameAction() const { return *rename_; }
    TAction& DropAction() const { return *drop_; }
    TAction& ReportAction() const { return *report_; }
    TAction& SQLScriptAction() const { return *sqlScript_; }
    /// By the names of the privilege frames' actions: "acGrant", "acRevokeAll"...
    TAction* PrivilegeAction(const QString& name) const;
    TAction& EditDependencyAction() const { return *editDepend_; }
    TAction& RenameDependencyAction() const { return *renameDepend_; }
    TAction& DropDependencyAction() const { return *dropDepend_; }
    TNavGroup* SubObjectGroup() const { return nbgSubObject_; }
    /// The commands on the main page's list of sub-objects: "aAddSubItem", "aEditSubItem", "aDropSubItem",
    /// "aRenameSubItem", "aCopySubItem", "aPasteSubItem".
    TAction* SubItemAction(const QString& name) const;

    /// Asks for the new name, and renames the object in the database.
    void RenameObject();
    /// Asks as the drop setting says, and drops the object in the database; the window then closes.
    void DropObject();

    QIcon GetImage() const override;
    /// The window's own context while the navigation bar has the focus, else the active page's.
    int GetHelpContext() const override;

protected:
    QString GetCaption() const override;
    /// Each kind and object has a state of its own.
    QString GetWindowStorageName() const override;
    void ObjectChanged() override;
    void ObjectDestroyed() override;
    void ObjectModified() override;
    void RegisterStoredValues(TFormStorer& storer) override;
    void RestoreState() override;
    void SaveState() override;
    void ReloadContent() override;
    void UpdateObjectActions() override;
    void FillContextMenu(QMenu* menu) override;
    QWidget* GetInitialFocusControl() const override;
    void ShowSQLHelp() override;

    /// Frees the frames of the pages that are not active, and fills the active one.
    virtual void RefreshContent();
    /// Runs the Refresh command.
    virtual void RefreshObject();
    /// Reads the object again, then the active page.
    void DoRefresh() override;
    /// Reads the object again; false when the catalog no longer has it, which the user is told and which closes the
    /// window.
    bool RereadObject(TMetaObject& object);
    /// True while the Refresh command runs.
    bool IsRefreshingObject() const { return refreshingObject_; }
    virtual bool ShowsRefreshProgress(const QWidget& page) const { return &page != tsSQL_; }
    virtual bool RestoresActivePage() const { return true; }
    /// The list of sub-objects on the main page, whose commands the sub-object group offers.
    virtual TfrmGridPresentation* GetSubItemsPresentation() const { return nullptr; }
    virtual void RestoreActivePage();
    /// Asked before the active page changes; false keeps the page.
    virtual bool PageChanging(QWidget& /*from*/, QWidget& /*to*/) { return true; }
    /// Rebuilds the sub-object group from the presentation's commands.
    void BuildSubObjectGroup();
    void SetPageVisible(QWidget& page, bool visible);
    /// Activates the first visible page when the active one is hidden.
    void EnsureVisibleActivePage();
    bool IsUpdatingPages() const { return updatingPages_; }
    int& StoredPageIndex() { return storedPage_; }

private:
    void CreatePrivilegeActions();
    /// Each page's from the form manager for the object, but those of the pages that every editor has; the window's
    /// from its class.
    void UpdateHelpContexts(const TMetaObject& object);
    void CreateDependencyActions();
    void CreateSubItemActions();
    /// Binds the sub-item commands to the list's, or hides them and drops their handlers while there is no list.
    void BindSubItemActions();
    void UpdateSubItemActions();
    /// The list's command that the window's sub-item command runs; null without a list.
    TAction* SubItemCommand(const TAction& action) const;
    void PagesChange(int index);
    void FreeInactiveFrames();
    void FillSQLPage();
    void FillDependenciesPage();
    void FillPermissionsPage();
    void FillGrantsPage();
    void CopyPrivilegeActions(TfrmCustomGrants* frame);
    void UpdateDependencyActions();
    void UpdateSubObjectLinks();
    void ClearSubObjectGroup();

    QTabWidget* pages_;
    QWidget* tsDepends_;
    QWidget* tsGrants_;
    QWidget* tsActiveGrants_;
    QWidget* tsSQL_;
    TfrmSQL* sqlFrame_ = nullptr;
    TfrmObjectDependencies* dependencies_ = nullptr;
    TfrmCustomGrants* permissions_ = nullptr;
    TfrmCustomGrants* grants_ = nullptr;
    QMenu* dependenciesMenu_ = nullptr;
    TNavGroup* nbgDepends_;
    TNavGroup* nbgGrants_;
    TNavGroup* nbgSQL_;
    TNavGroup* nbgSubObject_;
    QList<TAction*> privilegeActions_;
    QList<TAction*> subItemActions_;
    QList<QAction*> subObjectLinks_;
    TAction* refresh_;
    TAction* duplicate_;
    TAction* rename_;
    TAction* drop_;
    TAction* print_;
    TAction* report_;
    TAction* sqlScript_;
    TAction* editDepend_;
    TAction* renameDepend_;
    TAction* dropDepend_;
    QPointer<QWidget> activePage_;
    int storedPage_ = -1;
    bool pageRestored_ = false;
    bool updatingPages_ = false;
    bool fillingSQL_ = false;
    bool refreshingObject_ = false;
};

/// Puts the group's button of the action at the position, so that a descendant's command can stand among its
/// base's.
void MoveNavItem(QWidget& group, QAction& action, int position);
/// Puts the group's buttons of the named actions last, in this order, so that a descendant's commands stand
/// among its base's; buttons of other actions keep their place ahead of them.
void ArrangeNavItems(QWidget& group, const QStringList& order);

/// Brings the actions up to date, each visible only while enabled.
void ShowWhenEnabled(std::initializer_list<TAction*> actions);

/// Opens the editors through the form manager's EditObject, one window for each object, and the Duplicate dialog.
void RegisterObjectEditorForms(TFormFactories& factories);

} // namespace morvane
