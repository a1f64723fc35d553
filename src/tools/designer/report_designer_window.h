/// The "Report designer" window of a database: its tables and views are the data sources, linked master to detail
/// along their foreign keys; a Design page with the designer and a Preview page with the prepared pages.
#pragma once

#include "gui/forms/db_nav_child.h"
#include "metadata/tables/field_container.h"
#include "tools/designer/container_source.h"
#include "widgets/dialogs.h"

class QMimeData;
class QPrinter;
class QTabWidget;

namespace morvane {

class TfrmOverlay;
class TNavGroup;
class TfrmReportDesigner;
class TfrmReportPreview;
struct TReportDataSource;

class TfmDBAReportDesigner : public TfmDBNavChild {
public:
    TfmDBAReportDesigner();
    ~TfmDBAReportDesigner() override;

    TfrmReportDesigner& Designer() const { return *designer_; }
    TfrmReportPreview& Preview() const { return *preview_; }
    TfrmOverlay& Overlay() const { return *overlay_; }
    /// Adds a table or view that is not a source yet.
    void AddObject(TMetaFieldContainer& object);
    /// Asks for tables and views through the form manager.
    void AddDataSources();
    void RemoveDataSource(const QString& name);
    void RemoveAllDataSources();
    void ShowPreview();
    void SaveReport(const QString& fileName);
    void LoadReport(const QString& fileName);
    bool IsDataSource(const TMetaObject& object) const;
    /// A drag of objects from a tree that holds a table or view of this database that is no source yet.
    bool CanDropObjects(const QMimeData* data) const;
    /// Adds those tables and views, in order.
    void DropObjects(const QMimeData* data);
    /// Every source reads its rows afresh for the print; raises, naming the file, where the printer writes one that
    /// cannot be written.
    void PrintReport();

    /// Asks for the printer and its settings; false for Cancel.
    std::function<bool(QPrinter&)> ChoosePrinter;

protected:
    QString GetCaption() const override;
    QIcon GetImage() const override;
    int GetHelpContext() const override { return 50160; }
    /// One placement for every database, below the tool windows' key.
    QString GetStorageKey() const override;
    QString GetStorageSection() const override { return "ReportDesigner"; }
    void DatabaseChanged() override;
    void DoRefresh() override;
    void UpdateObjectActions() override;
    void RestoreInitialPosition() override;
    void AfterFormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCommands(QWidget& sourcesControl);
    static TFileRequest ReportFileRequest(TFileDialogKind kind);
    void AskAndSave();
    void AskAndLoad();
    void AskAndRemoveAll();
    void AddSource(TMetaFieldContainer* object, const QString& name);
    /// The report's bands and fields follow the sources whose objects were renamed.
    void FollowRenames();
    static TReportDataSource Describe(TFieldContainerReportSource& source);
    void ApplyOptions();
    /// The source whose own node is selected in the data tree; empty when a field or nothing is.
    QString SelectedSourceNode() const;
    /// Every table's foreign keys to tables that are sources too make it their detail.
    void LinkForeignKeys();
    void SyncDesigner();
    void UpdateOverlay();
    std::vector<TMetaFieldContainer*> DroppableObjects(const QMimeData* data) const;

    std::vector<std::unique_ptr<TFieldContainerReportSource>> sources_;
    QTabWidget* pages_;
    TfrmReportDesigner* designer_;
    TfrmReportPreview* preview_;
    TfrmOverlay* overlay_;
    TNavGroup* sourcesGroup_;
    TNavGroup* inspectorGroup_;
};

/// Registers the window with the form manager under the kind "ReportDesigner".
void RegisterReportDesigner(struct TFormFactories& factories);

} // namespace morvane
