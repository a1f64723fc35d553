/// The editor's commands that rewrite text. Positions are character indexes; the end of a selection is not included.
#pragma once

#include "core/sql/sql_text.h"

#include <QList>

namespace morvane {

struct TTextEdit {
    qsizetype Start;
    qsizetype Length;
    QString NewText;
};

/// Works out how to comment and uncomment a selection. The edits come last first, so that none moves the next.
class TTextCommenter {
public:
    TTextCommenter(QString text, TSQLMarkers markers) : text_(std::move(text)), markers_(std::move(markers)) {}

    /// Wraps a selection in a block comment; without one, the caret's line gets the line prefix.
    QList<TTextEdit> Comment(qsizetype start, qsizetype end) const;
    /// Removes the markers of the outermost comments within a selection; without one, of the comment at the caret.
    QList<TTextEdit> Uncomment(qsizetype start, qsizetype end) const;

private:
    bool UsesBlockComments() const { return !markers_.CommentStart.isEmpty(); }
    /// Where the first word stands in each line of the selection that is not blank, last first.
    QList<qsizetype> FindLineBeginnings(qsizetype start, qsizetype end) const;
    bool IsLineComment(qsizetype position) const;
    QList<TTextEdit> RemoveBlocksWithin(qsizetype start, qsizetype end) const;
    /// The limit, when none before it does.
    qsizetype FindBalancingCloser(qsizetype opener, qsizetype limit) const;
    QList<TTextEdit> RemoveBlockAround(qsizetype caret) const;
    QList<TTextEdit> RemoveBlockMarkers(qsizetype opener, qsizetype closer) const;

    QString text_;
    TSQLMarkers markers_;
};

/// Lower case, with a capital at the start and after each delimiter.
QString ToNameCase(const QString& text, const QString& delimiters);

} // namespace morvane
