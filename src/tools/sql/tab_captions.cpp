/*
 * Finds the first free number for a new tab by trying 1, 2, 3 and so on against the captions the
 * tabs carry; with 1 and 3 taken it settles on 2.
 */
#include "tools/sql/tab_captions.h"

#include "platform/text/format.h"

#include <QTabWidget>

namespace morvane {

QString FreeTabCaption(const QTabWidget& tabs, const QString& pattern) {
    // The pattern must make room for the number, because a fixed caption that is already taken
    // would keep this loop running.
    for (int number = 1;; ++number) {
        const QString candidate = Format(pattern, number);
        bool taken = false;
        for (int i = 0; i < tabs.count() && !taken; ++i)
            taken = tabs.tabText(i).compare(candidate, Qt::CaseInsensitive) == 0;
        if (!taken)
            return candidate;
    }
}

} // namespace morvane
