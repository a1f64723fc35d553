// Measures the data grid over a table of the built-in database: opening it in simple mode, going to its last row
// and back, and sorting in full mode. Prints one line of figures; bench/data_grid runs it.
//
//     grid_bench FOLDER ROWS

#include "gui/grids/data_grid/grid_frame.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/connection/eng_dataset.h"
#include "platform/data/dataset.h"
#include "support/bench_rows.h"
#include "tools/data/data_frame.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

using namespace morvane;

namespace {

double Seconds(QElapsedTimer& timer) {
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The grid's commands ask the database tools' form manager what they may offer, as in the program.
    const TDBAFormManager forms;
    if (argc != 3) {
        std::fprintf(stderr, "usage: grid_bench FOLDER ROWS\n");
        return 2;
    }
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath("grid.db");
    const qint64 rows = QByteArray(argv[2]).toLongLong();
    try {
        const bool fresh = !QFile::exists(path);
        const auto connection = ConnectBenchDatabase(path);
        if (fresh)
            FillBenchRows(*connection, rows, [](qint64 id) { return (id * 7919) % 100003; });

        QElapsedTimer timer;
        timer.start();
        TEngDataset dataset(connection.get());
        dataset.SetSQL("SELECT * FROM rows ORDER BY id");
        dataset.Open();
        dataset.RaiseError();
        TfrmData frame;
        frame.resize(800, 600);
        frame.SetDataSet(&dataset, nullptr, true, true, false);
        TfrmcxGrid& grid = frame.GetGrid();
        frame.show();
        QApplication::processEvents();
        const double open = Seconds(timer);
        const bool simple = grid.IsGridMode();
        const double openPeak = PeakMegabytes();

        dataset.DataSet().Last();
        QApplication::processEvents();
        const double last = Seconds(timer);
        const qint64 shownRows = grid.Model().rowCount();
        dataset.DataSet().First();
        QApplication::processEvents();
        const double back = Seconds(timer);

        TEngDataset page(connection.get());
        page.SetSQL("SELECT TOP 5000 * FROM rows ORDER BY id");
        page.Open();
        page.RaiseError();
        TfrmcxGrid full;
        full.SetDataSet(&page.DataSet());
        Seconds(timer);
        full.SortByColumn(2, Qt::DescendingOrder);
        const double sort = Seconds(timer);

        std::printf("rows=%lld simple=%d open_s=%.3f open_peak_mb=%.1f last_s=%.3f first_s=%.3f shown_rows=%lld "
                    "sort5000_s=%.3f peak_mb=%.1f\n",
                    rows, simple, open, openPeak, last, back, shownRows, sort, PeakMegabytes());
        frame.SetDataSet(nullptr, nullptr, false, false, false);
        full.SetDataSet(nullptr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
