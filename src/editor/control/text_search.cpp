#include "editor/control/text_search.h"

#include "core/text/regular_expression.h"
#include "core/text/search_info.h"
#include "editor/control/text_control.h"

#include <span>

namespace morvane {
namespace {

struct TMatch {
    TByteRange Range;
    QString Replacement;
};

QRegularExpression BuildExpression(const TSearchInfo& search) {
    QString pattern = search.FindText;
    if (!search.Options.testFlag(soRegularExpression)) {
        pattern = QRegularExpression::escape(pattern);
        if (search.Options.testFlag(soWholeWords))
            pattern = "(?<!\\w)" + pattern + "(?!\\w)";
    }
    QRegularExpression::PatternOptions options =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    options.setFlag(QRegularExpression::CaseInsensitiveOption, !search.Options.testFlag(soCaseSensitive));
    // The prefix keeps "." and "$" from taking the CR of a line break for text.
    const QRegularExpression expression("(*ANYCRLF)" + pattern, options);
    if (!expression.isValid())
        throw ERegularExpressionError("Invalid regular expression: " + expression.errorString());
    return expression;
}

/// "$0" to "$9" stand for the groups, and "$&" for the whole match.
QString Substitute(const QString& replacement, const QRegularExpressionMatch& match) {
    QString result;
    for (qsizetype index = 0; index < replacement.size(); ++index) {
        const QChar next = index + 1 < replacement.size() ? replacement[index + 1] : QChar();
        if (replacement[index] == u'$' && (next.isDigit() || next == u'&')) {
            result += match.captured(std::max(next.digitValue(), 0));
            ++index;
        } else {
            result += replacement[index];
        }
    }
    return result;
}

/// Replacing includes the selection, since that is the match which the user has just found.
TByteRange ScopeOf(const TTextControl& editor, const TSearchInfo& search, bool replacing) {
    const TByteRange selection = editor.GetSelection();
    if (search.SelectedOnly && !selection.IsEmpty())
        return selection;
    if (search.EntireScope)
        return {0, editor.GetByteLength()};
    if (search.Backward)
        return {0, replacing ? selection.End : selection.Start};
    return {replacing ? selection.Start : selection.End, editor.GetByteLength()};
}

/// A selection of whole lines ends at the start of the line below it: an empty match there, such as that of "^",
/// belongs to that line and not to the selection.
bool EndsScopeOnNextLine(const TTextControl& editor, const TSearchInfo& search, TByteRange scope, int offset) {
    return search.SelectedOnly && offset == scope.End && scope.End > scope.Start &&
           editor.GetLineRange(editor.LineOfOffset(offset)).Start == offset;
}

/// In the direction of the search. Only a replacement has a use for empty matches, such as those of "^".
std::vector<TMatch> FindMatches(const TTextControl& editor, const TSearchInfo& search, bool replacing) {
    std::vector<TMatch> matches;
    if (search.FindText.isEmpty())
        return matches;
    const TByteRange scope = ScopeOf(editor, search, replacing);
    const QString text = editor.GetText();
    qsizetype index = editor.OffsetToIndex(scope.Start);
    int offset = scope.Start;
    const auto offsetOf = [&](qsizetype next) {
        offset += TTextControl::ByteLength(QStringView(text).sliced(index, next - index));
        index = next;
        return offset;
    };
    for (auto found = BuildExpression(search).globalMatch(text, index); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        const TByteRange range = {offsetOf(match.capturedStart()), offsetOf(match.capturedEnd())};
        if (range.End > scope.End)
            break;
        if (range.IsEmpty() && (!replacing || EndsScopeOnNextLine(editor, search, scope, range.Start)))
            continue;
        const bool substitutes = replacing && search.Options.testFlag(soRegularExpression);
        matches.push_back({range, substitutes ? Substitute(search.ReplaceText, match) : search.ReplaceText});
        if (!replacing && !search.Backward)
            break;
    }
    if (search.Backward)
        std::ranges::reverse(matches);
    return matches;
}

/// Replaces the matches in one edit. Answers where the caret goes: after the last, or before it going backward.
int ReplaceAtOnce(TTextControl& editor, std::span<const TMatch> matches, int shift, bool backward) {
    std::vector<TByteRange> ranges;
    QStringList texts;
    for (const TMatch& match : matches) {
        ranges.push_back({match.Range.Start + shift, match.Range.End + shift});
        texts.append(match.Replacement);
    }
    if (backward) {
        std::ranges::reverse(ranges);
        std::ranges::reverse(texts);
    }
    const TByteRange edited = editor.ReplaceRanges(ranges, texts);
    return backward ? edited.Start : edited.End;
}

bool GiveUp(TTextControl& editor, const TSearchInfo& search) {
    editor.MoveCaret(search.Backward ? editor.GetSelection().Start : editor.GetSelection().End);
    return false;
}

} // namespace

bool FindNextMatch(TTextControl& editor, const TSearchInfo& search) {
    const std::vector<TMatch> matches = FindMatches(editor, search, false);
    if (matches.empty())
        return GiveUp(editor, search);
    editor.Select(matches.front().Range);
    return true;
}

bool ReplaceNextMatch(TTextControl& editor, const TSearchInfo& search, const std::function<TReplaceAction()>& prompt) {
    const std::vector<TMatch> matches = FindMatches(editor, search, true);
    if (matches.empty())
        return GiveUp(editor, search);
    const TUndoGroup step(editor);
    auto action = search.Options.testFlag(soReplaceAll) ? TReplaceAction::ReplaceAll : TReplaceAction::Replace;
    bool asks = search.Options.testFlag(soPromptOnReplace);
    bool all = action == TReplaceAction::ReplaceAll;
    int shift = 0, caret = editor.GetCaretOffset();
    for (auto match = matches.begin(); match != matches.end(); ++match) {
        // Once every match is to go, the rest go in one edit: one by one, the cost grows with their square.
        if (all && !asks) {
            caret = ReplaceAtOnce(editor, std::span(match, matches.end()), shift, search.Backward);
            break;
        }
        TByteRange range = {match->Range.Start + shift, match->Range.End + shift};
        if (asks) {
            editor.Select(range);
            if ((action = prompt()) == TReplaceAction::Cancel)
                return true;
            asks = action != TReplaceAction::ReplaceAll;
            all |= !asks;
        }
        if (action != TReplaceAction::Skip)
            range = editor.ReplaceRange(range, match->Replacement);
        shift += search.Backward ? 0 : range.Length() - match->Range.Length();
        caret = search.Backward ? range.Start : range.End;
        if (action == TReplaceAction::Replace && !all)
            break;
    }
    editor.MoveCaret(caret);
    return true;
}

} // namespace morvane
