// Measures Replace All in the text editor: "replace_bench LINES" fills the editor with that many lines of SQL, each
// holding one match and a string literal with a line break of its own, replaces every match without asking and draws
// the editor. Prints one line of figures; bench/run replace runs it.

#include "core/text/search_info.h"
#include "editor/control/editor_control.h"
#include "editor/control/text_search.h"
#include "editor/frames/memo.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace morvane;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: replace_bench LINES\n");
        return 2;
    }
    const int lines = QByteArray(argv[1]).toInt();
    QString text;
    for (int line = 0; line < lines; ++line)
        text += QString("UPDATE orders SET note = 'first\nsecond' WHERE id = %1;\r\n").arg(line);
    TfrmMemo memo;
    memo.resize(800, 600);
    memo.show();
    memo.Editor().LoadText(text);
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    const TSearchInfo search = {
        .FindText = "orders", .ReplaceText = "archived_orders", .Options = TSearchOptions(soReplaceAll)};
    ReplaceNextMatch(memo.Editor(), search, {});
    QApplication::processEvents();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const bool whole = memo.GetText().count("archived_orders") == lines;
    std::printf("lines=%d replaced=%s seconds=%.3f\n", lines, whole ? "all" : "some", seconds);
    return whole ? 0 : 1;
}
