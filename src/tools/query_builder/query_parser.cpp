/*
 * Parses SQL text into the query builder's model by recursive descent. Tokenize first turns the
 * text into pieces and sets comments aside; ParseQuery and ParseSelect then walk the clauses in
 * their fixed order. Expressions are not analysed in depth: TakeExpression gathers pieces up to
 * the next clause word, and the To... functions split them into rows. A bracket, a CASE or a
 * subquery is folded into one piece, so what lies inside cannot be mistaken for part of the outer
 * clause. The first error throws and ends the parse.
 */
#include "platform/text/format.h"
#include "sqltext/grammar/tokenizer.h"
#include "tools/query_builder/query_text.h"

#include "core/localization/localizer.h"
namespace morvane {
namespace {

// Bounds the recursion of TakePiece, so that a long run of brackets ends in an error instead of
// using up the stack.
constexpr int kMaxNesting = 64;

// These end an expression and cannot be a table name or alias unless quoted. Some, such as INTO
// and LIMIT, are accepted by no clause, so a query that has them is refused instead of having them
// absorbed into an expression.
const QStringList kClauseWords{"FROM", "WHERE",  "GROUP", "HAVING", "ORDER",  "UNION", "EXCEPT", "INTERSECT", "INTO",
                               "FOR",  "WINDOW", "LIMIT", "OPTION", "SELECT", "GO",    ";",      ")"};
// These end an expression only within an ON clause, but are barred as unquoted table names and
// aliases everywhere.
const QStringList kJoinWords{"JOIN", "INNER",   "LEFT",  "RIGHT", "FULL",  "CROSS",
                             "KEY",  "NATURAL", "OUTER", "ON",    "USING", "WITH"};

/// A token, or a bracketed run of them taken as one.
struct TPiece {
    QString text;
    /// Upper case, of words and operators only.
    QString key;
    // May serve as a table name or alias: a word or a quoted identifier.
    bool isName = false;
    // White space or a comment stood before it. Join makes one space of either.
    bool spaced = false;
    // Index into the parsed text, for error messages.
    qsizetype position = 0;
};

using TPieces = std::span<const TPiece>;

QString Join(TPieces pieces) {
    QString text;
    // The space before the first piece is dropped, since it belongs to the surroundings of the
    // run.
    for (const TPiece& piece : pieces)
        text += piece.spaced && !text.isEmpty() ? u' ' + piece.text : piece.text;
    return text;
}

/// How many pieces spell the words at the start of `pieces`; 0 when they do not.
size_t Spells(TPieces pieces, const QString& words) {
    const QStringList list = words.split(u' ');
    const size_t count = size_t(list.size());
    // Quoted pieces and folded brackets have an empty key, so they do not match a word.
    return pieces.size() >= count && std::ranges::equal(pieces.first(count), list, {}, &TPiece::key) ? count : 0;
}

TCriterion ToCriterion(TPieces pieces, const QString& connective) {
    // Starts at 1 so that something is left of the operator. The leftmost operator wins: "a NOT
    // LIKE 'x%'" splits at NOT, before LIKE alone could match.
    for (size_t i = 1; i < pieces.size(); ++i) {
        for (const QString& op : CriterionOperators()) {
            if (const size_t count = Spells(pieces.subspan(i), op))
                return {Join(pieces.first(i)), op, Join(pieces.subspan(i + count)), connective};
        }
    }
    // No operator on the outer level, as in "(a = 1 OR b = 2)", which is one piece: the whole
    // becomes Left.
    return {.Left = Join(pieces), .Connective = connective};
}

/// The rows are written back in the same order, so AND and OR keep their precedence.
std::vector<TCriterion> ToCriteria(TPieces pieces) {
    std::vector<TCriterion> rows;
    QString connective = "AND";
    size_t start = 0;
    bool inBetween = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const QString& key = pieces[i].key;
        inBetween |= key == u"BETWEEN";
        // The first AND after BETWEEN belongs to it: "a BETWEEN 1 AND 5 OR b = 2" gives two rows,
        // the first with "1 AND 5" on its right. The flag is cleared there, so the next AND
        // separates rows again.
        if (key == u"OR" || (key == u"AND" && !std::exchange(inBetween, false))) {
            // The row takes the connective that stood before it; the one just found is kept for
            // the next row.
            rows.push_back(ToCriterion(pieces.subspan(start, i - start), std::exchange(connective, key)));
            start = i + 1;
        }
    }
    rows.push_back(ToCriterion(pieces.subspan(start), connective));
    return rows;
}

TSelectItem ToSelectItem(TPieces pieces) {
    TSelectItem item;
    // An alias is recognised only after AS; "a b" stays one expression. The AS in CAST(x AS int)
    // is hidden inside a folded bracket.
    if (pieces.size() > 2 && pieces[pieces.size() - 2].key == u"AS") {
        item.Alias = pieces.back().text;
        pieces = pieces.first(pieces.size() - 2);
    }
    // The call must be the whole item: "SUM(x) + 1" has more pieces and stays an expression. Empty
    // brackets are no aggregate either.
    if (pieces.size() == 2 && AggregateFunctions().contains(pieces[0].key) && pieces[1].text.startsWith(u'(') &&
        pieces[1].text.size() > 2) {
        item.Aggregate = pieces[0].key;
        item.Expression = pieces[1].text.sliced(1).chopped(1).trimmed();
    } else {
        item.Expression = Join(pieces);
    }
    return item;
}

TSortItem ToSortItem(TPieces pieces) {
    // A lone piece is the expression itself, even if it reads DESC.
    if (pieces.size() > 1 && (pieces.back().key == u"ASC" || pieces.back().key == u"DESC"))
        return {Join(pieces.first(pieces.size() - 1)), pieces.back().key};
    return {Join(pieces)};
}

/// The row as a link of the query's last table, if it compares one of its fields with an earlier table's.
std::optional<TQueryLink> ToLink(const TBuilderQuery& query, const TCriterion& row) {
    // Both sides must be fields with a qualifier. Group 1 holds the qualifier with its final dot,
    // group 2 the field.
    static const QRegularExpression field(R"(\A((?:(?:"[^"]*"|\w+)\.)+)("[^"]*"|\w+)\z)");
    const QRegularExpressionMatch left = field.match(row.Left), right = field.match(row.Right);
    if (!left.hasMatch() || !right.hasMatch() || !ComparisonOperators().contains(row.Operator))
        return {};
    const int own = int(query.Tables.size()) - 1;
    const int leftTable = query.FindTable(left.captured(1).chopped(1));
    const int rightTable = query.FindTable(right.captured(1).chopped(1));
    // Both tables must be known, and exactly one side must be the last table; a comparison within
    // one table or between two earlier ones stays a condition.
    if (std::min(leftTable, rightTable) < 0 || (leftTable == own) == (rightTable == own))
        return {};
    if (rightTable == own)
        return TQueryLink{leftTable, left.captured(2), row.Operator, right.captured(2)};
    // A link has the earlier table on its left. With b as the last table, "b.x < a.y" is stored as
    // "a.y > b.x". "=" and "<>" read the same both ways and pass through unchanged.
    static const QMap<QString, QString> mirrored{{"<", ">"}, {">", "<"}, {"<=", ">="}, {">=", "<="}};
    return TQueryLink{rightTable, right.captured(2), mirrored.value(row.Operator, row.Operator), left.captured(2)};
}

void TakeOnClause(TBuilderQuery& query, TPieces pieces) {
    TQueryTable& table = query.Tables.back();
    // Links are combined with AND, so pulling one out of an outer OR would change the meaning; the
    // whole clause stays text. An OR inside brackets is folded away and not seen here.
    if (std::ranges::find(pieces, QString("OR"), &TPiece::key) != pieces.end()) {
        table.Condition = Join(pieces);
        return;
    }
    QStringList rest;
    for (const TCriterion& row : ToCriteria(pieces)) {
        if (const auto link = ToLink(query, row))
            table.Links.push_back(*link);
        else
            rest += QStringList{row.Left, row.Operator, row.Right}.join(u' ').trimmed();
    }
    table.Condition = rest.join(" AND ");
    // The generator brackets what it adds to links, and would do so again at every round trip.
    if (rest.size() == 1 && !table.Links.empty() && pieces.back().text == table.Condition &&
        table.Condition.startsWith(u'('))
        table.Condition = table.Condition.sliced(1).chopped(1);
}

class TQueryParser {
public:
    explicit TQueryParser(const QString& text) : text_(text) {}

    TQueryModel Parse() {
        Tokenize();
        // Text that is blank or holds only comments gives an empty root instead of an error.
        if (!AtEnd())
            ParseQuery(model_.Root);
        Accept(";");
        Accept("GO");
        if (!AtEnd())
            FailUnexpected();
        return std::move(model_);
    }

private:
    void Tokenize() {
        TTokenizer tokenizer;
        tokenizer.AddLineComment("--");
        tokenizer.AddLineComment("//");
        tokenizer.AddBlockComment("/*", "*/");
        tokenizer.AddStandardQuotes();
        tokenizer.IdentifierQuotes().Add(u'[', u']');
        for (const char* op : {"<>", "<=", ">=", "!=", "!<", "!>", "*=", "=*", "==", "<<", ">>"})
            tokenizer.AddCompositeOperator(op);

        bool spaced = false;
        for (const TToken& token : tokenizer.Tokenize(text_)) {
            using enum TTokenKind;
            const bool comment = token.Kind == LineComment || token.Kind == BlockComment;
            const bool quoted = token.Kind == QuotedString || token.Kind == QuotedIdentifier;
            // Checked here because the tokenizer hands over an unclosed quote or comment as an
            // ordinary token.
            if ((quoted && IsLeftOpen(token.Text)) || (token.Kind == BlockComment && !token.Text.endsWith(u"*/")))
                Fail(LookupLangString("langrsParserUnterminatedString", "A quote or comment is not closed"),
                     token.Start / 2);
            if (comment)
                model_.Comments += token.Text.trimmed();
            if (!comment && token.Kind != WhiteSpace) {
                // Quoted tokens get no key, so a column called "Order" is not taken for the
                // clause.
                tokens_.push_back({token.Text, quoted ? QString() : token.Text.toUpper(),
                                   token.Kind == Word || token.Kind == QuotedIdentifier, spaced, token.Start / 2});
            }
            spaced = comment || token.Kind == WhiteSpace;
        }
    }

    static bool IsLeftOpen(const QString& quoted) {
        // A closed quote has an even count of its mark, doubled ones included: 'it''s' has four.
        return quoted.startsWith(u'[') ? !quoted.endsWith(u']') : quoted.count(quoted.front()) % 2 != 0;
    }

    /// The last token marks the end of the text.
    bool AtEnd() const { return next_ + 1 >= tokens_.size(); }
    // Looking too far ahead yields the end mark.
    const TPiece& Peek(size_t ahead = 0) const { return tokens_[std::min(next_ + ahead, tokens_.size() - 1)]; }

    bool Accept(const QString& words) {
        // All of the words or none: on a partial match the position stays where it was.
        const size_t count = Spells(TPieces(tokens_).subspan(next_), words);
        next_ += count;
        return count > 0;
    }

    void Expect(const QString& words) {
        if (!Accept(words))
            Fail(words + " expected", Peek().position);
    }

    [[noreturn]] void Fail(const QString& reason, qsizetype position) const {
        const QStringView before = QStringView(text_).first(position);
        throw EQueryParserError(reason, int(before.count(u'\n')) + 1, int(position - before.lastIndexOf(u'\n')));
    }

    [[noreturn]] void FailUnexpected() const {
        Fail(AtEnd() ? LookupLangString("langrsParserUnexpectedEnd", "The query ends too early")
                     : Format("The query builder cannot take \"%s\" here", Peek().text),
             Peek().position);
    }

    /// One token; or a subquery as its reference; or all up to the bracket's or CASE's end.
    TPiece TakePiece(TBuilderQuery& query) {
        static const QMap<QString, QString> closers{{"(", ")"}, {"CASE", "END"}};
        if (AtEnd())
            FailUnexpected();
        TPiece piece = tokens_[next_++];
        const QString closer = closers.value(piece.key);
        if (closer.isEmpty())
            return piece;
        if (++nesting_ > kMaxNesting)
            Fail("The query is nested too deeply", piece.position);

        if (closer == u')' && Peek().key == u"SELECT") {
            // The subquery joins the tree before it is parsed, so NewQuery counts its name when a
            // deeper one needs a number. The object lives on the heap, so the reference survives
            // growth of the list.
            TBuilderQuery& subquery = *query.Subqueries.emplace_back(model_.NewQuery());
            ParseQuery(subquery);
            // The reference replaces the brackets too; the generator's Expand writes them again.
            piece.text = subquery.Reference();
            Expect(closer);
        } else {
            std::vector<TPiece> inner{piece};
            // Inner brackets come back with an empty key, so only the closer of this level stops
            // the loop. If the text ends first, TakePiece fails.
            while (inner.back().key != closer)
                inner.push_back(TakePiece(query));
            piece.text = Join(inner);
        }
        --nesting_;
        // The folded piece must no longer look like "(" or CASE to later comparisons, nor like a
        // name.
        piece.key.clear();
        piece.isName = false;
        return piece;
    }

    bool EndsExpression(const std::vector<TPiece>& taken, bool inJoin) const {
        const QString& key = Peek().key;
        const QString last = taken.empty() ? QString() : taken.back().key;
        if (AtEnd() || key == u',')
            return true;
        // After a dot a clause word is a field name, as in "o.order", and the FROM of "IS DISTINCT
        // FROM" opens no clause.
        if (last == u'.' || (key == u"FROM" && last == u"DISTINCT"))
            return false;
        // LEFT(x, 2) in an ON clause is a function call, whereas LEFT before JOIN starts the next
        // table.
        const bool isFunction = Peek(1).key == u'(' && (key == u"LEFT" || key == u"RIGHT");
        return kClauseWords.contains(key) || (inJoin && kJoinWords.contains(key) && !isFunction);
    }

    std::vector<TPiece> TakeExpression(TBuilderQuery& query, bool inJoin = false) {
        std::vector<TPiece> pieces;
        while (!EndsExpression(pieces, inJoin))
            pieces.push_back(TakePiece(query));
        // Something must stand here, and a trailing AND or OR lacks its second operand.
        if (pieces.empty() || pieces.back().key == u"AND" || pieces.back().key == u"OR")
            FailUnexpected();
        return pieces;
    }

    template <class TItem, class TConvert>
    void ParseList(TBuilderQuery& query, std::vector<TItem>& items, const TConvert& convert) {
        do
            items.push_back(convert(TakeExpression(query)));
        while (Accept(","));
    }

    void ParseQuery(TBuilderQuery& query) {
        ParseSelect(query);
        // Members are parsed with ParseSelect, so unions form a flat list, and an ORDER BY after
        // the last one goes to the query that owns them.
        while (SetOperators().contains(Peek().key)) {
            TBuilderQuery& member = *query.Unions.emplace_back(model_.NewQuery());
            member.SetOperator = tokens_[next_++].key;
            if (Accept("ALL"))
                member.SetOperator += " ALL";
            else
                Accept("DISTINCT");
            ParseSelect(member);
        }
        if (Accept("ORDER BY"))
            ParseList(query, query.OrderBy, ToSortItem);
    }

    void ParseSelect(TBuilderQuery& query) {
        Expect("SELECT");
        // ALL is the default and is dropped; DISTINCT is tried only if ALL was not there.
        query.Distinct = !Accept("ALL") && Accept("DISTINCT");
        // FIRST is kept as a limit of 1 and is therefore written back as TOP 1.
        if (Accept("FIRST"))
            query.Top = "1";
        else if (Accept("TOP"))
            query.Top = TakePiece(query).text;
        if (!query.Top.isEmpty() && Accept("START AT"))
            query.Top += " START AT " + TakePiece(query).text;

        ParseList(query, query.Columns, ToSelectItem);
        if (Accept("FROM"))
            ParseTables(query);
        if (Accept("WHERE"))
            query.Where = ToCriteria(TakeExpression(query));
        if (Accept("GROUP BY"))
            ParseList(query, query.GroupBy, [](TPieces pieces) { return TGroupItem{Join(pieces)}; });
        if (Accept("HAVING"))
            query.Having = ToCriteria(TakeExpression(query));
    }

    std::optional<TQueryJoin> AcceptJoin() {
        using enum TQueryJoin;
        for (const TQueryJoin join : {Comma, Cross, Inner, Left, Right, Full}) {
            // Tries the full spelling, then the one without OUTER, so "LEFT OUTER JOIN" and "LEFT
            // JOIN" both give Left. The comma between tables is matched here as well.
            if (Accept(JoinKeywords(join)) || Accept(JoinKeywords(join).remove("OUTER ")))
                return join;
        }
        return Accept("JOIN") ? std::optional(Inner) : std::nullopt;
    }

    bool AtFreeName() const {
        return Peek().isName && !kClauseWords.contains(Peek().key) && !kJoinWords.contains(Peek().key);
    }

    void ParseTables(TBuilderQuery& query) {
        // The first table enters as a comma join; no further join word ends the list.
        for (std::optional join = TQueryJoin::Comma; join; join = AcceptJoin()) {
            TQueryTable table{.Name = ParseTableName(query), .Join = *join};
            if (const bool required = Accept("AS"); AtFreeName())
                table.Alias = tokens_[next_++].text;
            else if (required)
                FailUnexpected();
            // Must precede the ON clause: TakeOnClause and ToLink take the last table of the query
            // as the one being joined.
            query.Tables.push_back(table);
            // Comma and cross joins have no ON clause; the joins from Inner on require one.
            if (*join >= TQueryJoin::Inner) {
                Expect("ON");
                TakeOnClause(query, TakeExpression(query, true));
            }
        }
    }

    QString ParseTableName(TBuilderQuery& query) {
        // A derived table: the subquery's reference becomes the table's name, which FindSubquery
        // resolves later.
        if (Peek().key == u'(' && Peek(1).key == u"SELECT")
            return TakePiece(query).text;
        QStringList parts;
        do {
            if (!AtFreeName())
                FailUnexpected();
            parts += tokens_[next_++].text;
        } while (Accept("."));
        // A procedure that gives rows.
        return parts.join(u'.') + (Peek().key == u'(' ? TakePiece(query).text : QString());
    }

    // Borrowed, so the text must outlive the parser; Fail needs it to count lines.
    const QString& text_;
    std::vector<TPiece> tokens_;
    size_t next_ = 0;
    int nesting_ = 0;
    TQueryModel model_;
};

} // namespace

EQueryParserError::EQueryParserError(const QString& reason, int line, int column)
    : EError(Format("%s (line %d, column %d)", reason, line, column)), Line(line), Column(column) {}

TQueryModel ParseQuery(const QString& text) {
    // Throws EQueryParserError on text the builder cannot represent; no half-filled model is
    // returned.
    return TQueryParser(text).Parse();
}

} // namespace morvane
