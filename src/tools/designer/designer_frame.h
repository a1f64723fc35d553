/// The report designer: the page of bands, the tree of data sources and their fields, and the object inspector.
/// It keeps the report's data sources, and saves and loads the report as ".nvr".
#pragma once

#include "tools/designer/report_engine.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractScrollArea;
class QIODevice;
class QAction;
class QScrollArea;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvane {

class TPropertyGrid;
class TReportCanvas;

/// What the data tree hands over when a field is dragged from it.
QByteArray ReportFieldMime(const QString& dataSet, const QString& field);

class TfrmReportDesigner : public QWidget {
public:
    explicit TfrmReportDesigner(QWidget* parent = nullptr);
    ~TfrmReportDesigner() override;

    TReportDefinition& Report() { return report_; }
    const std::vector<TReportDataSource>& DataSources() const { return sources_; }
    /// A source of the same name takes the old one's place.
    void AddDataSource(const TReportDataSource& source);
    /// Takes the place of every source, as when their rows were read anew.
    void SetDataSources(std::vector<TReportDataSource> sources);
    void RemoveDataSource(const QString& name);
    /// The report and its bands and fields follow a source that is now known by another name.
    void RenameDataSource(const QString& from, const QString& to);
    void RemoveAllDataSources();
    /// The source of the selected node of the data tree, or of the selected field; empty otherwise.
    QString GetSelectedDataSource() const;

    TReportBand& AddBand(TBandKind kind, const QString& dataSet = {});
    /// Into the selected band, or the first; null without a band.
    TReportObject* AddText(const QString& text);
    TReportObject* AddField(const QString& dataSet, const QString& field);
    /// A field dragged from the data tree onto a band, its top left corner at `at` millimetres, kept inside the band.
    TReportObject* DropField(int band, const QString& dataSet, const QString& field, QPointF at);
    void DeleteSelected();

    void SaveToStream(QIODevice& stream);
    /// Names of data sources that are not known yet are resolved through OnFindDataSource.
    void LoadFromStream(QIODevice& stream);
    TPreparedReport Prepare() const { return PrepareReport(report_, sources_); }

    void SetZoom(double zoom);
    void ZoomToPageWidth();
    void SetShowGrid(bool show);
    void SetShowRulers(bool show);
    void SetSnapToGrid(bool snap);
    void SetGridSize(double millimetres);
    /// Moves the inspector or the data tree into a container of the window, filling it.
    void PlaceInspector(QWidget* container);
    void PlaceDataTree(QWidget* container);

    TReportCanvas& Canvas() const { return *canvas_; }
    TPropertyGrid& Inspector() const { return *inspector_; }
    QTreeWidget& DataTree() const { return *tree_; }

    std::function<std::optional<TReportDataSource>(const QString& name)> OnFindDataSource;
    std::function<void(const std::vector<TReportProperty>&)> OnPropertiesLoaded;
    std::function<void(std::vector<TReportProperty>&)> OnSavingProperties;
    std::function<void()> OnChanged;

private:
    QToolBar* BuildToolBar();
    /// Text, field and delete follow the bands, the tree and the selection.
    void UpdateCommands();
    void FillDataTree();
    void ShowSelection();
    void Changed();
    void DataTreeActivated(QTreeWidgetItem* item);

    TReportDefinition report_;
    std::vector<TReportDataSource> sources_;
    QScrollArea* scroll_;
    TReportCanvas* canvas_;
    TPropertyGrid* inspector_;
    QTreeWidget* tree_;
    QAction* addText_;
    QAction* addField_;
    QAction* delete_;
};

/// The prepared pages of a designer's report, one below the other, with a page counter. Only the pages in sight are
/// drawn, as they come into sight, so that a long report costs no more to look at than a short one.
class TfrmReportPreview : public QWidget {
public:
    explicit TfrmReportPreview(QWidget* parent = nullptr);

    void SetReport(TfrmReportDesigner* designer) { designer_ = designer; }
    /// Prepares the report afresh and shows its pages.
    void PrepareAndShow();
    void ZoomToWidth();
    const TPreparedReport& Prepared() const { return prepared_; }
    int PageCount() const { return prepared_.PageCount(); }
    /// Where a page stands in the scrolled pages, in pixels.
    QRect PageRect(int page) const;
    /// The scrolled pages.
    QAbstractScrollArea& Pages() const { return *pages_; }
    /// Writes the prepared pages as a PDF file; raises, naming the file, when it cannot be written.
    void ExportToPdf(const QString& fileName) const;

    /// Print: the window prints the report afresh.
    std::function<void()> OnPrint;

private:
    void ShowPages();
    void AskAndExport();

    TfrmReportDesigner* designer_ = nullptr;
    TPreparedReport prepared_;
    double pixelsPerMm_ = 2;
    QAbstractScrollArea* pages_;
    class QLabel* counter_;
};

} // namespace morvane
