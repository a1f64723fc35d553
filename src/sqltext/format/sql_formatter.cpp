/*
 * Lays out one SQL statement by parsing it, giving rules to its tokens and writing them all back.
 * The engine raises an error for text that does not parse, FormatText turns that into false, and
 * the free functions turn false into an empty result or the original text. Only the free functions
 * strip a terminator.
 */
#include "sqltext/format/sql_formatter.h"

#include "sqltext/format/configurator.h"
#include "sqltext/format/text_writer.h"
#include "sqltext/grammar/common_sql_grammar.h"
#include "sqltext/grammar/grammar_parser.h"

namespace morvane {

namespace {

/// 0 for no limit.
int LineLimit(const TSQLFormatterOptions& options, const TMatch& root) {
    if (options.IsInsertAtColumn())
        return root.FindSymbol(u"TInsertStatement") || root.FindSymbol(u"TUpdateStatement") ? options.InsertColummLength
                                                                                            : 0;
    return options.IsSelectAtColumn() && root.FindSymbol(u"TSelectStatement") ? options.SelectColummLength : 0;
}

} // namespace

QString TNvFormatterEngine::Format(const QString& text) const {
    try {
        const TParseTree tree = GetGrammarParser().Parse(text);
        // Rules are addressed by token position, so they are sized from the same parse that is
        // written out below.
        TFormattingRules rules(tree.Tokens.size());
        TCommonSQLFormatterConfigurator(rules, GetOptions()).Configure(*tree.Root);
        TTextWriter writer(LineLimit(GetOptions(), *tree.Root));
        rules.Write(tree.Tokens, writer);
        return writer.Text();
    } catch (const EGrammarError& error) {
        throw EFormatterEngineError(error.Message());
    }
}

const TGrammarParser& TNvFormatterEngine::GetGrammarParser() const {
    return TGrammarParserCache::Get<TCommonSQLGrammar>();
}

bool TDBASQLFormatter::FormatText(QString& text) const {
    if (text.trimmed().isEmpty())
        return true;
    try {
        // The text is assigned only after Format has returned, so a failure leaves it whole.
        text = engine_->Format(text);
        return true;
    } catch (const EFormatterEngineError&) {
        return false;
    }
}

std::optional<QString> FormatSQL(const QString& text, const QString& terminator, const TDBASQLFormatter& formatter) {
    // Only a terminator at the very end is cut: with ";" the text "SELECT 1;" loses it, but
    // "SELECT 1; " does not.
    QString statement = text.endsWith(terminator, Qt::CaseInsensitive) ? text.chopped(terminator.size()) : text;
    return formatter.FormatText(statement) ? std::optional(statement) : std::nullopt;
}

QString FormatSQLOrKeep(const QString& text, const QString& terminator, const TDBASQLFormatter& formatter) {
    // Failure gives the text back with its terminator, while success drops it.
    return FormatSQL(text, terminator, formatter).value_or(text);
}

} // namespace morvane
