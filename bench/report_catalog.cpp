// Times the structure report of a catalog of many tables: "report_catalog TABLES html|pdf FOLDER" prints the seconds
// that building and writing took, after the tables are made and loaded.

#include "asa/dialect/asa_class_manager.h"
#include "metadata/database/database.h"
#include "support/asa_connection.h"
#include "support/settings_support.h"
#include "tools/reports/database_report.h"
#include "tools/reports/html_report_writer.h"
#include "tools/reports/pdf_report_writer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace morvane;

// Three arguments make four entries, since the list counts the program name. Both the connection
// and the table creation come before the clock, so the figure covers Generate alone.
int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: report_catalog TABLES html|pdf FOLDER\n");
        return 2;
    }
    const int tables = arguments[1].toInt();
    const QString folder = arguments[3];
    const TOwned<TTestModule> module = CreateFreshTestModule();
    const TOwned<TASAClassManager> manager = Create<TASAClassManager>();
    const TOwned<TMetaDatabase> database = manager->CreateDatabase();
    UseBuiltinDatabase(database->GetConnectionOptions(), folder + "/catalog.db");
    database->Connect();
    QStringList script;
    for (int index = 0; index < tables; ++index)
        script << QString("CREATE TABLE t%1 (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(40), amount NUMERIC(10,2))")
                      .arg(index);
    // One script carries all statements, parted by GO lines: 2 gives t0, GO, t1.
    database->ExecScriptOnHost(script.join("\nGO\n"));

    TDatabaseReport report;
    // The report keeps a plain pointer; the database is declared earlier and so outlives it.
    report.Source = database.get();
    report.Name = "catalog";
    report.Path = folder;
    report.QualifyByNameSpace = database->QualifyByNameSpace();
    THTMLReportWriter html;
    TPDFReportWriter pdf;
    QElapsedTimer clock;
    clock.start();
    // Anything but "pdf" means HTML. The cast gives both branches one type, and both writers
    // already exist when the clock starts.
    report.Generate(arguments[2] == "pdf" ? static_cast<TReportWriter&>(pdf) : html);
    std::printf("%.3f\n", clock.elapsed() / 1000.0);
    return 0;
}
