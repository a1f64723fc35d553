/// The creation wizard of views: the user picks columns of tables and views and a filter, and the wizard writes the
/// view's SELECT statement, with joins along the foreign keys between the tables.
#pragma once

#include "object_editors/wizards/create_object_wizard.h"

namespace morvane {

class TfrmAddFields;
class TfrmFilterBuilder;
class TMetaFieldContainer;
class TMetaView;

class TfmCreateViewWiz : public TfmCreateMetaObjectWizard {
    Q_OBJECT

public:
    explicit TfmCreateViewWiz(QWidget* owner = nullptr);

    QWidget& FieldsPage() const { return *tsFields_; }
    QWidget& WherePage() const { return *tsWhere_; }
    TfrmAddFields& Fields() const { return *frmFields_; }
    TfrmSelectMetaObject& BasedOn() const { return *frmBasedOn_; }
    TfrmFilterBuilder& Filter() const { return *cxFilter_; }
    QCheckBox& GenerateWhereCheck() const { return *chGenerateWhere_; }
    /// Offers the columns of the table or view.
    void ShowContainer(TMetaFieldContainer* container);
    /// The statement that Ready gives the view.
    QString BuildSelect() const;

protected:
    void NewObjectChanged() override;
    void RootChanged() override;
    bool BeforeReady() override;
    bool CanGoNext() const override;
    bool AcceptSubItemList(const TNvObjectList& list) const override;
    void PageEntered(QWidget* page) override;

private:
    TMetaView* NewView() const;
    QWidget* CreateFieldsPage();
    QWidget* CreateWherePage();
    void SelectFirstSource();
    /// The view's columns follow the chosen ones, and the filter offers every column of their sources.
    void PrepareFilter();
    void FillViewColumns();

    QCheckBox* chGenerateWhere_;
    QWidget* tsFields_;
    QWidget* tsWhere_;
    TfrmSelectMetaObject* frmBasedOn_;
    TfrmAddFields* frmFields_;
    TfrmFilterBuilder* cxFilter_;
    /// Each field of the filter by its name: the qualified SQL name of a column.
    QHash<QString, bool> numericFields_;
};

} // namespace morvane
