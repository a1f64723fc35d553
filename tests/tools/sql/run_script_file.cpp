// Runs a script file on a built-in database as the script runner does, for the timings of bench/run.
//   run_script_file <database> <script file>

#include "support/asa_connection.h"
#include "tools/sql/script_file_runner.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    using namespace morvane;
    const QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: run_script_file <database> <script file>\n", stderr);
        return 2;
    }
    const auto connection = ConnectToBuiltin(QString::fromLocal8Bit(argv[1]));
    TScriptFileRunner runner(*connection);
    runner.StopOnError = false;
    runner.OnError = [](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); };
    const TScriptRunResult result = runner.Run(QString::fromLocal8Bit(argv[2]));
    std::printf("%s\n", qPrintable(result.OutcomeText()));
    return result.ErrorCount == 0 && result.Opened ? 0 : 1;
}
