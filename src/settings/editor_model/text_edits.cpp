/*
 * Works out the edits that comment or uncomment a selection, and changes the case of names. The
 * commenter only reads its copy of the text and returns edits whose positions all refer to that
 * copy, so they must be applied in the order given. Comment and Uncomment choose between block
 * markers and line prefixes by whether there is a selection and a block marker; the private
 * methods find the positions.
 */
#include "settings/editor_model/text_edits.h"

namespace morvane {

QList<TTextEdit> TTextCommenter::Comment(qsizetype start, qsizetype end) const {
    if (start < end && UsesBlockComments())
        return {{end, 0, markers_.CommentEnd}, {start, 0, markers_.CommentStart}};
    QList<TTextEdit> edits;
    for (const qsizetype position : FindLineBeginnings(start, end)) {
        if (!IsLineComment(position))
            edits.append({position, 0, markers_.LineCommentStart});
    }
    return edits;
}

QList<TTextEdit> TTextCommenter::Uncomment(qsizetype start, qsizetype end) const {
    if (start < end && UsesBlockComments())
        return RemoveBlocksWithin(start, end);
    QList<TTextEdit> edits;
    for (const qsizetype position : FindLineBeginnings(start, end)) {
        if (IsLineComment(position))
            edits.append({position, markers_.LineCommentStart.size(), {}});
    }
    // The enclosing block is tried only when no line prefix was found, so a caret on a prefixed
    // line inside a block loses the prefix first.
    return edits.isEmpty() && UsesBlockComments() ? RemoveBlockAround(start) : edits;
}

QList<qsizetype> TTextCommenter::FindLineBeginnings(qsizetype start, qsizetype end) const {
    QList<qsizetype> found;
    // On the first line lastIndexOf gives -1, which becomes 0.
    qsizetype lineStart = QStringView(text_).first(start).lastIndexOf(u'\n') + 1;
    // The body runs at least once, so a bare caret still yields its line. A line that begins
    // exactly at `end` is left out, and a failed search gives 0, which ends the loop.
    do {
        qsizetype position = lineStart;
        while (position < text_.size() && text_[position] <= u' ' && text_[position] != u'\n')
            ++position;
        if (position < text_.size() && text_[position] != u'\n')
            found.prepend(position);
        lineStart = text_.indexOf(u'\n', position) + 1;
    } while (lineStart > 0 && lineStart < end);
    return found;
}

bool TTextCommenter::IsLineComment(qsizetype position) const {
    return QStringView(text_).sliced(position).startsWith(markers_.LineCommentStart, Qt::CaseInsensitive);
}

// An opener pairs with the closer that balances it, so that two comments are not taken for the ends of one.
QList<TTextEdit> TTextCommenter::RemoveBlocksWithin(qsizetype start, qsizetype end) const {
    const QStringView head = QStringView(text_).first(end);
    const QString &open = markers_.CommentStart, &close = markers_.CommentEnd;
    const qsizetype lastCloser = head.lastIndexOf(close);
    QList<TTextEdit> edits;
    for (qsizetype opener = head.indexOf(open, start); opener >= 0 && opener < lastCloser;) {
        const qsizetype closer = FindBalancingCloser(opener, lastCloser);
        const qsizetype next = head.indexOf(open, closer + close.size());
        const bool isLast = next < 0 || next > lastCloser;
        // Later pairs go in front, which keeps the edits last first.
        edits = RemoveBlockMarkers(opener, isLast ? lastCloser : closer) + edits;
        opener = next;
    }
    return edits;
}

qsizetype TTextCommenter::FindBalancingCloser(qsizetype opener, qsizetype limit) const {
    int depth = 0;
    for (qsizetype position = opener; position < limit;) {
        const QStringView rest = QStringView(text_).sliced(position);
        if (rest.startsWith(markers_.CommentStart)) {
            ++depth;
            // Steps over the whole marker, so that none of its characters is read again as part of
            // another.
            position += markers_.CommentStart.size();
        } else if (!rest.startsWith(markers_.CommentEnd)) {
            ++position;
        } else if (--depth == 0) {
            return position;
        } else {
            position += markers_.CommentEnd.size();
        }
    }
    return limit;
}

// Scanning from the top tells a comment from markers that stand in a string, or belong to two comments.
QList<TTextEdit> TTextCommenter::RemoveBlockAround(qsizetype caret) const {
    for (qsizetype position = 0; position <= caret && position < text_.size();) {
        const TSQLSpan span = SQLSpanAt(text_, position, markers_);
        // A caret right behind the closer still counts as inside. The span is passed on as a
        // selection, which leads to RemoveBlocksWithin.
        if (span.Kind == TSQLSpanKind::BlockComment && caret <= span.End)
            return Uncomment(position, span.End);
        position = span.Kind == TSQLSpanKind::None ? position + 1 : span.End;
    }
    return {};
}

QList<TTextEdit> TTextCommenter::RemoveBlockMarkers(qsizetype opener, qsizetype closer) const {
    if (opener < 0 || closer < opener + markers_.CommentStart.size())
        return {};
    return {{closer, markers_.CommentEnd.size(), {}}, {opener, markers_.CommentStart.size(), {}}};
}

// Works on whole code points, so a letter that takes two UTF-16 units is capitalised as one. With
// "_" as delimiter, "ORDER_id" becomes "Order_Id".
QString ToNameCase(const QString& text, const QString& delimiters) {
    std::u32string letters = text.toLower().toStdU32String();
    const std::u32string separators = delimiters.toStdU32String();
    bool atWordStart = true;
    for (char32_t& letter : letters) {
        if (atWordStart)
            letter = QChar::toUpper(letter);
        atWordStart = separators.find(letter) != std::u32string::npos;
    }
    return QString::fromStdU32String(letters);
}

} // namespace morvane
