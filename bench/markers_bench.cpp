// Measures the change markers of the SQL editor: "markers_bench LINES" fills the editor with that many lines, breaks
// every line in two with one Replace All, undoes that and redoes it, each with the markers following. Prints one line
// of figures; bench/run replace runs it.

#include "core/text/search_info.h"
#include "editor/control/editor_control.h"
#include "editor/control/text_search.h"
#include "editor/sql/sql_edit.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace morvane;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: markers_bench LINES\n");
        return 2;
    }
    const int lines = QByteArray(argv[1]).toInt();
    QString text;
    for (int line = 0; line < lines; ++line)
        text += QString("SELECT %1 FROM orders;\r\n").arg(line);
    TfrmEdit frame;
    frame.resize(800, 600);
    frame.show();
    frame.SetChangeMarkersEnabled(true);
    frame.SetText(text);
    frame.ResetChangeMarkers();
    QApplication::processEvents();

    TDBASynMemo& editor = frame.Editor();
    QElapsedTimer timer;
    const auto seconds = [&timer] { return double(timer.nsecsElapsed()) / 1e9; };
    timer.start();
    ReplaceNextMatch(editor, {.FindText = " FROM", .ReplaceText = "\r\nFROM", .Options = TSearchOptions(soReplaceAll)},
                     {});
    const double replace = seconds();
    timer.restart();
    editor.Undo();
    const double undo = seconds();
    timer.restart();
    editor.Redo();
    const double redo = seconds();
    QApplication::processEvents();
    const bool whole = editor.Send(TDBASynMemo::SCI_GETLINECOUNT) == 2 * lines + 1;
    std::printf("lines=%d split=%s replace=%.3f undo=%.3f redo=%.3f\n", lines, whole ? "all" : "some", replace, undo,
                redo);
    return whole ? 0 : 1;
}
