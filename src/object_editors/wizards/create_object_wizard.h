/// The wizard that creates one database object of a kind inside a root: a database, a namespace or a container
/// such as a table. It asks for the name and the place, shows the object's property frame and its sub-items, and
/// creates the object on Ready.
#pragma once

#include "gui/wizards/core_wizard.h"
#include "metadata/framework/object_link.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;

namespace morvane {

class TfrmObjectProperties;
class TfrmSelectMetaObject;
class TfrmSubItems;
class TMetaDatabase;
class TMetaNameSpace;
class TMetaObject;
class TNvClass;
class TNvObjectList;

class TfmCreateMetaObjectWizard : public TfmWizard {
    Q_OBJECT

public:
    explicit TfmCreateMetaObjectWizard(QWidget* owner = nullptr);
    ~TfmCreateMetaObjectWizard() override;

    /// The kind goes first, then the root; the new object exists from then on, in the root's list of the kind.
    void SetObjectClass(const TNvClass* kind) { kind_ = kind; }
    void SetRoot(TNvObject* root);
    TNvObject* GetRoot() const { return root_.GetObject(); }
    /// Null until the root is set.
    TMetaObject* GetNewObject() const { return object_; }
    bool GetOpenEditor() const;
    TMetaDatabase* GetDatabase() const;
    /// The root is itself being created: nothing goes to the database, the object only joins the root.
    bool IsMultiModal() const { return multiModal_; }

    QWidget& BeginPage() const { return *tsBegin_; }
    QWidget& OptionsPage() const { return *tsOptions_; }
    QWidget& SubItemsPage() const { return *tsSubitems_; }
    QWidget& FinishPage() const { return *tsFinish_; }
    /// The name as typed; for a kind with a list of allowed names, NameChoice takes its place.
    QLineEdit& NameEdit() const { return *edObjectName_; }
    QComboBox& NameChoice() const { return *cbObjectName_; }
    TfrmSelectMetaObject& PlaceSelector() const { return *peDatabases_; }
    QCheckBox& OpenEditorCheck() const { return *chOpen_; }
    /// Null while the options page has none.
    TfrmObjectProperties* PropertyFrame() const { return propertyFrame_; }
    TfrmSubItems* SubItemsFrame() const { return subItems_; }

protected:
    /// Descendants that order the pages themselves pass false, and add them with AddStandardPage.
    TfmCreateMetaObjectWizard(QWidget* owner, bool addPages);
    void AddStandardPage(QWidget* page);

    /// The kind's caption, as it stands and for the middle of a sentence.
    QString KindCaption() const;
    QString KindCaptionInText() const;
    virtual void UpdateCaptions();
    virtual void CreateNewObject();
    virtual void RootChanged();
    virtual void NewObjectChanged();
    /// Takes what the page shows into the object.
    virtual void StorePage(QWidget* page);
    /// False keeps the wizard open; runs before the object is created.
    virtual bool BeforeReady() { return true; }
    virtual void AfterReady() {}
    virtual void RefreshOptionPages();
    virtual void UpdateOptionPages();
    virtual bool HasSubItemsPage() const;
    virtual bool AcceptSubItemList(const TNvObjectList& list) const;
    /// The page has become the active one.
    virtual void PageEntered(QWidget* /*page*/) {}

    /// Each page's comment holds "%s" for the kind.
    void SetPageCommentTemplate(QWidget* page, const QString& comment);

    bool CanGoNext() const override;
    bool CanFinish() const override { return IsLastPage(); }
    bool PageChanging(QWidget* newPage) override;
    void PageChanged() override;
    bool ExecuteWizard() override;
    QString GetPlacementName() const override;
    QString GetDefaultCaption() const override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void RestoreState() override;
    void SaveState() override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* CreateBeginPage();
    QWidget* CreateFinishPage();
    void BindPlaceSelector();
    /// The height of the place drop-down, by the number of its nodes.
    int PlaceListHeight() const;
    void RootSelected(TNvObject* object);
    /// The root's list of the kind; a database lends the list of its default namespace.
    TNvObjectList* ListOfKindIn(TNvObject& root) const;
    void PrepareFinishPage();
    /// False when the user declines the object's creation warning.
    bool ConfirmCreationWarnings() const;
    void ApplyStoredOpenEditor();
    /// The name box that the kind uses, and what it holds.
    QWidget* NameBox() const;
    QString TypedName() const;
    void ShowName(const QString& name);

    const TNvClass* kind_ = nullptr;
    TNvObjectLink root_;
    TNvObjectLink nameSpace_;
    TMetaObject* object_ = nullptr;
    bool multiModal_ = false;
    bool updating_ = false;
    bool firstRoot_ = true;
    bool offset_ = false;
    bool placementLoaded_ = false;
    QMap<QWidget*, QString> commentTemplates_;

    QWidget* tsBegin_;
    QWidget* tsOptions_;
    QWidget* tsSubitems_;
    QWidget* tsFinish_;
    QLabel* laWelcome_;
    QLabel* laWill_;
    QLabel* laObjectName_;
    QLabel* lbDatabase_;
    QLineEdit* edObjectName_;
    QComboBox* cbObjectName_;
    TfrmSelectMetaObject* peDatabases_;
    QLabel* laDBSelected_;
    QLabel* laDatabaseName_;
    QLabel* laCreateObject_;
    QLabel* laCreateObjectName_;
    QLabel* laReady_;
    QCheckBox* chOpen_;
    TfrmObjectProperties* propertyFrame_ = nullptr;
    TfrmSubItems* subItems_ = nullptr;
    /// The commands of the sub-items' lists.
    QToolBar* subItemsBar_;
};

} // namespace morvane
