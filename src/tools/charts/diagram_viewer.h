/// The Diagram Viewer: a chart of the rows of a table, view or query, with one series for each ticked numeric
/// column and its looks in a property grid; the picture and the data behind it can be exported.
#pragma once

#include "gui/forms/db_nav_child.h"
#include "tools/charts/data_chart.h"

class QChart;
class QChartView;

namespace morvane {

class TCheckComboBox;
class TMemoryTable;
class TPropertyGrid;

class TfmDiagramViewer : public TfmDBObject {
public:
    TfmDiagramViewer();
    ~TfmDiagramViewer() override;

    QChart& Chart() const;
    TCheckComboBox& Fields() const { return *fields_; }
    TPropertyGrid& Properties() const { return *properties_; }
    TChartSettings& Settings() { return settings_; }
    /// The ticked fields, in list order.
    QStringList TickedFields() const;
    void Rebuild();
    bool CanExportData() const { return rows_ != nullptr; }
    bool CanExportImage() const;
    TAction& ExportImageAction() const { return *exportImage_; }
    TAction& ExportDataAction() const { return *exportData_; }
    /// The labels field first when there is one, then the field of each series.
    QStringList ExportColumns() const;
    /// Where the exports start: the export folder of the database's profile; empty without a profile.
    QString ExportFolder() const;

protected:
    QString GetCaption() const override;
    QIcon GetImage() const override;
    int GetHelpContext() const override { return 50050; }
    TNvClassRef GetObjectClass() const override;
    void ObjectChanged() override;
    void NoObjectsInNode(bool& allow) override;
    void UpdateActions() override;
    void changeEvent(QEvent* event) override;

private:
    void FillFields();
    void LoadRows();
    void FillProperties();

    TChartSettings settings_;
    std::unique_ptr<TMemoryTable> rows_;
    QStringList labelSources_;
    TCheckComboBox* fields_;
    TPropertyGrid* properties_;
    QChartView* view_;
    TAction* exportImage_;
    TAction* exportData_;
};

/// Registers the window with the form manager under the kind "DiagramViewer".
void RegisterDiagramViewer(struct TFormFactories& factories);

} // namespace morvane
