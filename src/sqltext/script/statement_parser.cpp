/*
 * Fills the list of statements from a script. SplitText() runs the dialect's splitter over the
 * text, and SplitWith() turns the offsets it reports into positions and line numbers. ParseText()
 * then lets the grammar add action, kind and name to each statement. All statements are made in
 * AddStatementAt(), which owns them through the list, so a pointer to one lasts until the next
 * split or Clear().
 */
#include "sqltext/script/statement_parser.h"

#include "core/errors.h"
#include "core/io/char_stream.h"
#include "core/text/lines.h"
#include "sqltext/script/analyser_grammar.h"

#include <algorithm>

namespace morvane {

namespace {

int CountLineBreaks(QStringView text) {
    return int(text.count(u'\n') + text.count(u'\r') - text.count(u"\r\n"));
}

} // namespace

void TDBAStatementParser::SplitText(const QString& script) {
    // The copy comes before Clear(), so `script` may be the text of a statement that is about to
    // be dropped.
    script_ = script;
    Clear();
    if (const TStatementParserClass createSplitter = GetSplitterClass()) {
        TWideStringCharStream stream(script_.endsWith(kLineBreak) ? script_.chopped(kLineBreak.size()) : script_);
        SplitWith(*createSplitter(stream));
    } else if (!TrimLineBreaks(script_).isEmpty()) {
        AddStatementAt(script_, -1, 0, -1);
    }
}

void TDBAStatementParser::SplitWith(TStatementParser& splitter) {
    int line = 0;
    qint64 countedUpTo = 0;
    while (!splitter.IsEof()) {
        const TNvStatement statement = splitter.GetNextStatement();
        if (statement.IsEmpty())
            continue;
        const qint64 start = statement.GetTrimmedStart();
        // Counts only the stretch since the last statement. Each stretch ends before a visible
        // character, so it never parts a "\r\n", which would then count twice.
        line += CountLineBreaks(QStringView(script_).sliced(countedUpTo, start - countedUpTo));
        countedUpTo = start;
        AddStatementAt(TrimLineBreaks(statement.GetText()), start + 1, line, statement.GetEnd() + 1);
    }
}

void TDBAStatementParser::ParseText(const QString& script) {
    SplitText(script);
    // OnStatementAdded has already run for each statement by now, so its handler sees them before
    // they are analysed.
    for (const auto& statement : statements_)
        Analyse(*statement);
}

void TDBAStatementParser::Analyse(TMetaStatement& statement) const {
    const TStatementHead head = AnalyseStatement(GetGrammarParser(), statement.GetText());
    // Nothing is written for an unknown head, so values set earlier stay.
    if (head.ObjectKind == sokUnknown)
        return;
    statement.SetObjectName(head.ObjectName);
    statement.SetObjectKind(head.ObjectKind);
    statement.SetActionText(head.ActionText);
}

TMetaStatement* TDBAStatementParser::AddStatementAt(const QString& text, qint64 startPosition, int startLine,
                                                    qint64 endPosition) {
    TMetaStatement* statement = statements_.emplace_back(CreateStatement(text)).get();
    statement->SetPositions(startPosition, endPosition);
    statement->SetLineIndex(startLine);
    if (OnStatementAdded)
        OnStatementAdded(*statement);
    return statement;
}

TMetaStatement* TDBAStatementParser::GetStatement(int index) const {
    CheckListIndex(index, GetCount());
    return statements_[index].get();
}

int TDBAStatementParser::IndexOf(const TMetaStatement* statement) const {
    const auto found = std::ranges::find(statements_, statement, &std::unique_ptr<TMetaStatement>::get);
    return found == statements_.end() ? -1 : int(found - statements_.begin());
}

void TDBAStatementParser::SetConnection(TEngConnection* connection) {
    // The new connection is already in place when ConnectionChanged() runs, and setting the same
    // one again does nothing.
    if (std::exchange(connection_, connection) != connection)
        ConnectionChanged();
}

const TGrammarParser& TDBAStatementParser::GetGrammarParser() const {
    return TGrammarParserCache::Get<TSAGrammar>();
}

std::unique_ptr<TMetaStatement> TDBAStatementParser::CreateStatement(const QString& text) const {
    return std::make_unique<TMetaStatement>(this, text);
}

} // namespace morvane
