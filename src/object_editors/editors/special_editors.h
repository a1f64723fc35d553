/// The editors of tables, users, databases and servers: the compile-object editor with what these kinds add.
#pragma once

#include "object_editors/editors/compile_object.h"

namespace morvane {

class TfrmOwnObjectsPresentation;

/// Keeps its data page from creation, and may open on it.
class TfmTableEditor : public TfmDBCompileObject {
    Q_OBJECT

public:
    explicit TfmTableEditor(TDBACoreClassManager& classManager);

    TAction& ShowDetailsAction() const { return *showDetails_; }

protected:
    void UpdateObjectActions() override;
    bool CanConfigure() const override { return true; }
    void ConfigureEditor() override;
    bool KeepsDataPage() const override { return true; }
    void RestoreActivePage() override;

private:
    TAction* showDetails_;
};

/// Adds the page of the user's own objects and the password command.
class TfmUserEditor : public TfmDBCompileObject {
    Q_OBJECT

public:
    explicit TfmUserEditor(TDBACoreClassManager& classManager);
    ~TfmUserEditor() override;

    QWidget& OwnObjectsPage() const { return *tsOwnObjects_; }
    TfrmOwnObjectsPresentation* OwnObjects() const { return ownObjects_; }
    TAction& ChangePasswordAction() const { return *changePassword_; }
    /// Asks for the new password, which becomes a pending change of the user that Compile applies.
    void ChangePassword();

protected:
    void ObjectChanged() override;
    void RefreshContent() override;
    void DatabaseChanged() override;

private:
    ISecureObject* Secure() const;
    bool CanOwnObjects() const;

    QWidget* tsOwnObjects_;
    TfrmOwnObjectsPresentation* ownObjects_ = nullptr;
    TAction* changePassword_;
};

/// Offers only connected databases, of servers that hold any.
class TfmDBEditor : public TfmDBCompileObject {
    Q_OBJECT

public:
    explicit TfmDBEditor(TDBACoreClassManager& classManager);

protected:
    bool AcceptsTreeObject(TNvObject& object) const override;
    bool IsServerVisible(const TNvObject& object) override;
};

/// Its object is the server chosen in the database selector.
class TfmServerEditor : public TfmDBCompileObject {
    Q_OBJECT

public:
    explicit TfmServerEditor(TDBACoreClassManager& classManager);

protected:
    void DatabaseChanged() override;
    bool IsServerVisible(const TNvObject& object) override;
    /// A server has nothing to compile.
    void UpdateObjectActions() override;
};

/// A server without databases has nothing that the database and server editors edit.
bool HoldsDatabases(const TNvObject& object);

} // namespace morvane
