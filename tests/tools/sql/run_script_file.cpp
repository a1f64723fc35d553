// Runs a script file on a built-in database as the script runner does, for the timings of bench/script_runner.
//   run_script_file <database> <script file>
//   run_script_file --latency <database> <count>: runs a one-row query that many times in the background, as the
//   result pane does, and prints the mean milliseconds from the start of a run to its end.

#include "metadata/connection/dataset_opener.h"
#include "support/asa_connection.h"
#include "tools/sql/script_file_runner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

using namespace morvane;

int MeasureLatency(const QString& database, int count) {
    const auto connection = ConnectToBuiltin(database);
    TEngDataset dataset(connection.get());
    dataset.SetSQL("SELECT 1");
    TDatasetOpener opener;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        dataset.Close();
        opener.Open(dataset, TExecuteMode::Open, true);
    }
    std::printf("%.3f ms a run\n", double(timer.nsecsElapsed()) / 1e6 / count);
    return dataset.HasError() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 4 && arguments[1] == "--latency")
        return MeasureLatency(arguments[2], arguments[3].toInt());
    if (arguments.size() != 3) {
        std::fputs("usage: run_script_file <database> <script file> | --latency <database> <count>\n", stderr);
        return 2;
    }
    const auto connection = ConnectToBuiltin(arguments[1]);
    TScriptFileRunner runner(*connection);
    runner.StopOnError = false;
    runner.OnError = [](const QString& message, int statement) {
        std::fprintf(stderr, "%d: %s\n", statement, qPrintable(message));
    };
    const TScriptRunResult result = runner.Run(arguments[2]);
    std::printf("%s\n", qPrintable(result.OutcomeText()));
    return result.ErrorCount == 0 && result.Opened ? 0 : 1;
}
