/// The bases of the tool windows that are bound to one database, and of those bound to one object in it.
#pragma once

#include "gui/forms/nav_child.h"
#include "metadata/framework/object_link.h"
#include "metadata/objects/meta_object.h"

#include <optional>

namespace morvane {

class TDBACoreClassManager;
class TDBAProfile;
class TDBAProfileWindow;
class TfrmSelectDatabase;
class TfrmSelectMetaObject;
class TMetaDatabase;

/// The section of a window's stored state for a database alias: backslashes written as "$BACKSLASH$", and only the
/// last 254 characters kept.
QString AliasStorageSection(const QString& alias);

/// A tool window bound to one database, namespace or server: the SQL editor, script and query builder windows.
class TfmDBNavChild : public TfmNavChild {
    Q_OBJECT

public:
    /// The class manager is the dialect's, and must outlive the window.
    explicit TfmDBNavChild(TDBACoreClassManager& classManager);
    ~TfmDBNavChild() override;

    TDBACoreClassManager& GetClassManager() const { return classManager_; }
    /// The server, database or namespace that the window works on; null when it has none.
    TMetaObject* GetCurrentDatabaseObject() const { return current_.GetObject(); }
    /// The database of the current database object.
    virtual TMetaDatabase* GetDatabase() const;
    /// The alias under which the window keeps its state: its database's, or, once that has gone and taken the window,
    /// the alias that it had. None without a database.
    std::optional<QString> GetStorageAlias() const;
    /// Binds the window. A namespace of a database that does not qualify names by it binds the database. When the
    /// window refuses (DatabaseChanging), it keeps what it had.
    void SetCurrentDatabaseObject(TMetaObject* object);
    /// The kind that the form manager made the window as, by which it finds the window again.
    const QString& GetWindowKind() const { return windowKind_; }
    void SetWindowKind(const QString& kind) { windowKind_ = kind; }
    /// The object is the window's database object, or the server of it.
    bool IsOwnObject(const TNvObject* object) const;
    bool IsServerMode() const { return serverMode_; }
    void SetServerMode(bool serverMode) { serverMode_ = serverMode; }

    QString GetWindowHint() const override;
    QString GetContextName() const override;
    QColor GetTabColor() const override;

    /// The connection profile of the window's database, or null.
    TDBAProfile* GetDatabaseProfile() const;
    /// Shows the saved query of that name of the profile, in the windows that edit queries.
    virtual void OpenSavedQuery(const QString& /*name*/) {}
    TfrmSelectDatabase& DatabaseSelector() const { return *databaseSelector_; }
    TNavGroup* DatabaseGroup() const { return databaseGroup_; }
    /// The database selector lists its databases again.
    virtual void RefreshSelectors();

    /// A new entry of the desktop of the database's profile, filled by FillDesktopItem; null without a profile.
    TDBAProfileWindow* CreateDesktopItem();
    virtual void FillDesktopItem(TDBAProfileWindow& item) const;

protected:
    /// SQL windows open the dialect's SQL help at their topic.
    virtual void ShowSQLHelp() {}
    /// Clear allow to refuse the new database object, which is current while this is asked.
    virtual void DatabaseChanging(bool& allow);
    virtual void BeforeDatabaseChange() {}
    /// After a change that was allowed.
    virtual void DatabaseChanged() {}
    /// The text that a desktop entry of the window keeps.
    virtual QString GetDesktopParameter() const { return {}; }
    /// Whether the database selector offers the server, database or namespace; by the form's environment.
    virtual bool IsServerVisible(const TNvObject& object);
    /// The window's own part of its storage section, such as "\Tools\SQLEditor"; by default made of its kind.
    virtual QString GetWindowStorageName() const;
    bool IsChangingDatabase() const { return changingDatabase_; }
    /// Shows the database object in the selector without telling anyone.
    void ShowInDatabaseSelector(TMetaObject* object);

    void OpenNewInstance() override;
    /// Below the child windows' key, in the section of the database's alias.
    QString GetStorageKey() const override;
    QString GetStorageSection() const override;
    bool CanRestoreState() const override;

private:
    /// Walks up to the server, database or namespace, as the window binds it.
    static TMetaObject* NormalizeDatabaseObject(TMetaObject* object);
    void WatchDatabaseObject(TMetaObject* previous);

    TDBACoreClassManager& classManager_;
    TNavGroup* databaseGroup_;
    TfrmSelectDatabase* databaseSelector_;
    TAction* sqlHelp_;
    TLinkTo<TMetaObject> current_;
    TSubscription disconnecting_;
    std::optional<QString> goneAlias_;
    QString windowKind_;
    bool changingDatabase_ = false;
    bool serverMode_ = false;
};

/// What a window does with the pending changes of the object that it leaves or closes on.
enum TPendingChangesAction {
    /// Sends them to the database.
    pcaApply,
    /// Reads the object again, which discards them.
    pcaReread,
    /// Leaves them as they are.
    pcaKeep
};

/// A tool window bound to one object of a database: the object editors, the BLOB and chart viewers. It reloads when
/// the object changes, and closes when it is destroyed.
class TfmDBObject : public TfmDBNavChild {
    Q_OBJECT

public:
    explicit TfmDBObject(TDBACoreClassManager& classManager);
    ~TfmDBObject() override;

    TMetaObject* GetCurrentObject() const { return object_.GetObject(); }
    /// Nothing happens when it is the current one, while a change runs, or when CanSetObject refuses.
    void SetCurrentObject(TMetaObject* object);
    QString GetObjectName() const;
    QString GetObjectDescription() const;
    TfrmSelectMetaObject& ObjectSelector() const { return *objectSelector_; }

    QString GetWindowHint() const override;
    void RefreshSelectors() override;

protected:
    /// Filters the object selector's tree.
    virtual bool AcceptsTreeObject(TNvObject& /*object*/) const { return true; }
    /// After the current object changed: editors rebuild their pages, viewers reload.
    virtual void ObjectChanged() {}
    virtual void BeforeObjectChange() {}
    /// The chosen node holds nothing that the window shows: tells the user, and refuses.
    virtual void NoObjectsInNode(bool& allow);
    virtual bool CanSetObject(TMetaObject* /*object*/) const { return true; }
    virtual void ObjectModified();
    virtual void ObjectDestroyed();
    /// The class that the object selector offers when none was added.
    virtual TNvClassRef GetObjectClass() const;
    QString GetObjectPath() const;
    /// What becomes of the pending changes of the object that the window leaves or closes on. The object editors ask
    /// the user, and re-read what was declined.
    virtual TPendingChangesAction PendingChangesAction(TMetaObject& object);
    bool IsChangingObject() const { return changingObject_; }

    void DatabaseChanging(bool& allow) override;
    QString GetStorageSection() const override;
    bool CanRestoreState() const override;
    /// Objects pasted into the window go under its object.
    TNvObject* GetObjectWrapper() const override { return GetCurrentObject(); }
    void DoRefresh() override { ReloadWindow(); }
    void FormClose() override;

private:
    void Subscribe();
    void Unsubscribe();
    void SettlePendingChanges(TMetaObject* object);

    TfrmSelectMetaObject* objectSelector_;
    TLinkTo<TMetaObject> object_;
    TSubscription changes_;
    bool changingObject_ = false;
};

} // namespace morvane
