/// The base of the windows that edit one database object: the page control and the object's own commands.
#pragma once

#include "gui/forms/db_nav_child.h"

class QTabWidget;

namespace morvane {

class TAction;
class TfrmSQL;
struct TFormFactories;

class TfmDBObjectEditor : public TfmDBObject {
    Q_OBJECT

public:
    explicit TfmDBObjectEditor(TDBACoreClassManager& classManager);

    QTabWidget& Pages() const { return *pages_; }
    QWidget& SQLPage() const { return *tsSQL_; }
    /// The frame of the SQL page, present while the page is active.
    TfrmSQL* SQLFrame() const { return sqlFrame_; }
    TAction& RefreshAction() const { return *refresh_; }
    TAction& RenameAction() const { return *rename_; }
    TAction& DropAction() const { return *drop_; }
    TAction& SQLScriptAction() const { return *sqlScript_; }

    /// Asks for the new name, and renames the object in the database.
    void RenameObject();
    /// Asks as the drop setting says, and drops the object in the database; the window then closes.
    void DropObject();

    QIcon GetImage() const override;

protected:
    QString GetCaption() const override;
    /// Each kind and object has a state of its own.
    QString GetWindowStorageName() const override;
    void ObjectChanged() override;
    void RegisterStoredValues(TFormStorer& storer) override;
    void RestoreState() override;
    void SaveState() override;

    /// Builds the content of the page that has become active; the other pages have none meanwhile.
    virtual void BuildPage(QWidget& page);
    virtual void FreePage(QWidget& page);
    /// Runs the Refresh command.
    virtual void RefreshObject();

private:
    void PagesChange(int index);
    void RestoreActivePage();

    QTabWidget* pages_;
    QWidget* tsSQL_;
    TfrmSQL* sqlFrame_ = nullptr;
    QWidget* builtPage_ = nullptr;
    TAction* refresh_;
    TAction* duplicate_;
    TAction* rename_;
    TAction* drop_;
    TAction* sqlScript_;
    int storedPage_ = -1;
    bool pageRestored_ = false;
};

/// Opens the editors through the form manager's EditObject, one window for each object.
void RegisterObjectEditorForms(TFormFactories& factories);

} // namespace morvane
