/// Small routines from which generated statements are put together.
#pragma once

#include "core/text/lines.h"
#include "core/text/strings.h"
#include "platform/text/format.h"

namespace morvane {

inline const QString kParagraphBreak = QStringLiteral("\r\n\r\n");
/// Starts the next clause of a statement on a line of its own.
inline const QString kClauseIndent = QStringLiteral("\r\n  ");

/// Trims the pieces and sets them apart by an empty line; empty ones vanish.
inline QString JoinParagraphs(const QStringList& pieces) {
    QString script;
    for (const QString& piece : pieces)
        AddParagraph(script, TrimLineBreaks(piece));
    return script;
}

/// An optional clause with what leads up to it or follows it; nothing when the clause is empty.
inline QString Prefixed(const QString& prefix, const QString& clause) {
    return clause.isEmpty() ? clause : prefix + clause;
}

inline QString WithTrailingBlank(QString clause) {
    AddTrailingBlank(clause);
    return clause;
}

} // namespace morvane
