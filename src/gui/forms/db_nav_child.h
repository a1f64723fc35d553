/// The bases of the tool windows that are bound to one database, and of those bound to one object in it.
#pragma once

#include "gui/forms/nav_child.h"
#include "metadata/framework/object_link.h"
#include "metadata/objects/meta_object.h"

namespace morvane {

class TDBACoreClassManager;
class TMetaDatabase;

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
    bool IsChangingDatabase() const { return changingDatabase_; }

    void OpenNewInstance() override;

private:
    /// Walks up to the server, database or namespace, as the window binds it.
    static TMetaObject* NormalizeDatabaseObject(TMetaObject* object);
    void WatchDatabaseObject(TMetaObject* previous);

    TDBACoreClassManager& classManager_;
    TLinkTo<TMetaObject> current_;
    QString windowKind_;
    bool changingDatabase_ = false;
    bool serverMode_ = false;
};

} // namespace morvane
