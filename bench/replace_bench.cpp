// Measures Replace All in the text editor: "replace_bench LINES" fills the editor with that many lines of SQL, each
// holding one match and a string literal with a line break of its own, replaces every match without asking and draws
// the editor. "replace_bench LINES markers" does it in the SQL editor with its change markers on, breaks every line in
// two instead, and then undoes and redoes that. Prints one line of figures; bench/run replace runs it.

#include "core/text/search_info.h"
#include "editor/control/editor_control.h"
#include "editor/control/text_search.h"
#include "editor/frames/memo.h"
#include "editor/sql/sql_edit.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace morvane;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const bool markers = argc == 3 && QByteArray(argv[2]) == "markers";
    if (argc != 2 && !markers) {
        std::fprintf(stderr, "usage: replace_bench LINES [markers]\n");
        return 2;
    }
    const int lines = QByteArray(argv[1]).toInt();
    QString text;
    for (int line = 0; line < lines; ++line)
        text += QString("UPDATE orders SET note = 'first\nsecond' WHERE id = %1;\r\n").arg(line);
    std::unique_ptr<TfrmMemo> memo;
    if (markers) {
        auto edit = std::make_unique<TfrmEdit>();
        edit->SetChangeMarkersEnabled(true);
        memo = std::move(edit);
    } else {
        memo = std::make_unique<TfrmMemo>();
    }
    memo->resize(800, 600);
    memo->show();
    memo->Editor().LoadText(text);
    QApplication::processEvents();

    QElapsedTimer timer;
    const auto seconds = [&timer] { return double(timer.nsecsElapsed()) / 1e9; };
    timer.start();
    const TSearchInfo search = {.FindText = "orders",
                                .ReplaceText = markers ? "\r\norders" : "archived_orders",
                                .Options = TSearchOptions(soReplaceAll)};
    ReplaceNextMatch(memo->Editor(), search, {});
    QApplication::processEvents();
    const double replace = seconds();
    const int linesAfter = memo->Editor().Send(TDBASynMemo::SCI_GETLINECOUNT);
    const bool whole = markers ? linesAfter == 3 * lines + 1 : memo->GetText().count("archived_orders") == lines;
    std::printf("lines=%d replaced=%s seconds=%.3f", lines, whole ? "all" : "some", replace);
    if (markers) {
        timer.restart();
        memo->Editor().Undo();
        const double undo = seconds();
        timer.restart();
        memo->Editor().Redo();
        std::printf(" undo=%.3f redo=%.3f", undo, seconds());
    }
    std::printf("\n");
    return whole ? 0 : 1;
}
