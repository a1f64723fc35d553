/// The Database Report Wizard: the reported object, the title, folder and format of the report, the kinds that it
/// shows and which of them get pages of their own; Ready writes the report inside the progress window.
#pragma once

#include "core/tasks/operation.h"
#include "gui/wizards/core_wizard.h"
#include "tools/reports/report_kind_list.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace morvane {

class TButtonEdit;
class TDatabaseReport;
class TfrmProgress;
class TfrmSelectMetaObject;
class THTMLReportWriter;
class TPDFReportWriter;
class TReportWriter;

/// The background of the kinds' names in the grid: #F2F2F2, or the alternate shade of a dark palette.
QColor KindShade(const QPalette& palette);

/// The grid of kinds with its two check boxes, "Individual Page" and "Selected".
class TfrmTypesList : public QWidget {
public:
    explicit TfrmTypesList(QWidget* parent = nullptr);

    TReportKindList& Kinds() { return kinds_; }
    void SetSourceObject(TNvObject* source);
    void LoadChecks(const TNvClassList& noPageKinds, const TNvClassList& excludedKinds);
    void StoreChecks(TNvClassList& noPageKinds, TNvClassList& excludedKinds) const;
    void SelectAll();
    void ClearAll();
    QTableWidget& Grid() const { return *grid_; }

private:
    void Fill();
    void Edited(int row, int column);
    void MarkCurrentRow(int row, int previous);

    TReportKindList kinds_;
    QTableWidget* grid_;
    bool loading_ = false;
};

class TfmDatabaseReportWiz : public TfmWizard, public ICancellableOperation {
public:
    TfmDatabaseReportWiz(QWidget* owner, TDatabaseReport* report);
    ~TfmDatabaseReportWiz() override;

    TDatabaseReport& Report() const { return *report_; }
    void SetReportedObject(TNvObject* object);
    TfrmTypesList& Types() const { return *types_; }
    QLineEdit& TitleBox() const;
    TButtonEdit& PathBox() const { return *path_; }
    QComboBox& FormatBox() const { return *format_; }
    QCheckBox& ShowReportBox() const { return *showReport_; }
    QCheckBox& ShowEmptyBox() const { return *showEmpty_; }
    TfrmSelectMetaObject& ObjectSelector() const { return *object_; }

    /// What the progress window runs.
    void Execute() override;
    void Cancel() override;

protected:
    QString GetDefaultCaption() const override;
    bool CanGoNext() const override;
    bool PageChanging(QWidget* newPage) override;
    bool ExecuteWizard() override;

private:
    void Stage(int stage);
    void Step();
    TReportWriter& Writer() const;

    TDatabaseReport* report_;
    TNvObject* reported_ = nullptr;
    std::unique_ptr<THTMLReportWriter> html_;
    std::unique_ptr<TPDFReportWriter> pdf_;
    TfrmProgress* progress_;
    QString stageText_;
    int stepCount_ = 0, stepTotal_ = 0;
    bool succeeded_ = false;
    QWidget* begin_;
    QLineEdit* title_;
    TButtonEdit* path_;
    QComboBox* format_;
    TfrmSelectMetaObject* object_;
    QCheckBox* showReport_;
    QCheckBox* showEmpty_;
    TfrmTypesList* types_;
};

/// Shows the wizard modally for the report, whose source is the object to report.
void ShowDatabaseReportWizard(TDatabaseReport& report, QWidget* owner = nullptr);

} // namespace morvane
