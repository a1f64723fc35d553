// Measures the chart viewer's charts and the report preview over a table of the built-in database:
// "chart_bench FOLDER ROWS KIND" fills the table on its first run in the folder, then builds the chart of one field
// (labels from another) of the kind that the viewer's "Chart type" list names (bar, line, area, point, pie or
// fastline) and draws it, or, for "preview", prepares a report of two fields a row and shows its first and last page.
// Prints one line of figures; bench/run charts runs it.

#include "gui/manager/dba_form_manager.h"
#include "platform/data/memory_table.h"
#include "support/bench_rows.h"
#include "tools/charts/chart_export.h"
#include "tools/charts/data_chart.h"
#include "tools/designer/data_rows.h"
#include "tools/designer/designer_frame.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QScrollBar>

#include <cstdio>

using namespace morvane;

namespace {

/// The names of the chart kinds on the command line, in the order of the "Chart type" list.
const QStringList kKinds = {"bar", "line", "area", "point", "pie", "fastline"};

/// The chart of the amounts, labelled by name, drawn as the window shows it and as a picture.
void Chart(TDataSet& rows, int kind) {
    QChartView view(new QChart);
    view.resize(800, 600);
    view.show();
    TChartSettings settings;
    settings.LabelsField = "name";
    settings.SeriesKind = kind;
    RebuildChart(*view.chart(), rows, {"amount"}, settings);
    QApplication::processEvents();
    QImage picture(800, 600, QImage::Format_ARGB32);
    QPainter painter(&picture);
    PaintChart(*view.chart(), painter, 800, 600);
}

/// A master band with two fields a row, previewed at the window's size; the first and the last page are looked at.
int Preview(std::unique_ptr<TMemoryTable> rows) {
    TfrmReportDesigner designer;
    designer.AddDataSource({.Name = "rows", .Data = rows.get()});
    designer.AddBand(bkMasterData, "rows");
    designer.AddField("rows", "name");
    designer.AddField("rows", "amount");
    TfrmReportPreview preview;
    preview.SetReport(&designer);
    preview.resize(800, 600);
    preview.show();
    preview.PrepareAndShow();
    preview.ZoomToWidth();
    QApplication::processEvents();
    QAbstractScrollArea* scroll = &preview.Pages();
    for (const int page : {0, preview.PageCount() - 1}) {
        scroll->verticalScrollBar()->setValue(preview.PageRect(page).top());
        scroll->viewport()->grab();
    }
    return preview.PageCount();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const TDBAFormManager forms;
    const QString kind = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (!kKinds.contains(kind) && kind != "preview") {
        std::fprintf(stderr, "usage: chart_bench FOLDER ROWS bar|line|area|point|pie|fastline|preview\n");
        return 2;
    }
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath("chart.db");
    const qint64 count = QByteArray(argv[2]).toLongLong();
    try {
        const bool fresh = !QFile::exists(path);
        const auto connection = ConnectBenchDatabase(path);
        if (fresh)
            FillBenchRows(*connection, count, [](qint64 id) { return (id * 7919) % 2001 - 1000; });
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<TMemoryTable> rows = ReadAllRows(*connection, "SELECT * FROM rows ORDER BY id");
        const double read = double(timer.restart()) / 1000;
        int pages = 0;
        if (kind == "preview")
            pages = Preview(std::move(rows));
        else
            Chart(*rows, int(kKinds.indexOf(kind)));
        std::printf("rows=%lld read_s=%.3f shown_s=%.3f pages=%d peak_mb=%.1f\n", count, read,
                    double(timer.elapsed()) / 1000, pages, PeakMegabytes());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
