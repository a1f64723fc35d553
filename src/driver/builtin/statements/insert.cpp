// INSERT. A row of literals and parameters goes straight to a prepared statement; SQLite never parses it.

#include "driver/builtin/sql/literals.h"
#include "driver/builtin/statements/quick_insert.h"
#include "driver/builtin/statements/row_inserter.h"
#include "driver/builtin/statements/statement.h"

namespace morvane::builtin {
namespace {

/// Reads the table and its columns, unless they are spelt as in the last INSERT.
TRowInserter& ReadTarget(TStatement& statement) {
    TTokenStream& tokens = statement.Tokens;
    TSession& session = statement.Session;
    const size_t start = tokens.Position();
    // Passes over the head without parsing it, so that a repeated INSERT costs a comparison of
    // text. On a match the tokens already stand at VALUES. With a SELECT the text runs on to the
    // end of the query, differs from the stored head and is parsed anew.
    while (!tokens.AtStatementEnd() && !tokens.Is("VALUES"))
        tokens.Take();
    if (session.InsertGeneration == statement.Catalog.Generation() && tokens.TextFrom(start) == session.InsertHead)
        return *session.Inserter;

    tokens.Seek(start);
    tokens.Accept("INTO");
    const TTablePointer table = statement.TableToChange("insertauth");
    // A parenthesis that opens a query is not a list of columns.
    const bool hasNames = tokens.Is("(") && !tokens.Is("( SELECT");
    const TColumnList columns = ColumnsToFill(*table, hasNames ? tokens.NamesInParentheses() : QStringList());
    if (const auto computed = std::ranges::find(columns, true, &TColumnDef::Computed); computed != columns.end())
        Fail(kErrorComputedColumn, "Cannot insert or update computed column '%s'", (*computed)->Name);
    if (tokens.Is("ON EXISTING"))
        FailUnsupported("INSERT ON EXISTING");
    // The session's entry is replaced after the checks above have passed, so a refused INSERT
    // leaves the former inserter with its own head and generation.
    session.Inserter = std::make_shared<TRowInserter>(session, table, columns);
    session.InserterStamp = NextInserterStamp();
    session.InsertHead = tokens.TextFrom(start).toString();
    session.InsertGeneration = statement.Catalog.Generation();
    return *session.Inserter;
}

/// Reads the parenthesised rows after VALUES, one at a time.
class TValuesReader {
public:
    TValuesReader(TStatement& statement, TRowInserter& inserter)
        : statement_(statement), tokens_(statement.Tokens), inserter_(inserter), buffers_(inserter.Columns().size()) {
        cells_.reserve(buffers_.size());
    }

    void ReadRow() {
        cells_.clear();
        defaulted_.clear();
        tokens_.Expect("(");
        size_t count = 0;
        do {
            // Checked before the value is read, since buffers_[count] would lie past the end for a
            // surplus value.
            if (count == buffers_.size())
                FailCount();
            if (tokens_.Accept("DEFAULT"))
                defaulted_.push_back(inserter_.Columns()[count]);
            else
                cells_.push_back(ReadValue(buffers_[count]));
            ++count;
        } while (tokens_.Accept(","));
        tokens_.Expect(")");
        if (count != buffers_.size())
            FailCount();
    }

    // A row with DEFAULT needs an inserter that leaves those columns out. For columns a, b, c and
    // the row (1, DEFAULT, 3), cells_ holds 1 and 3, defaulted_ holds b, and the narrower inserter
    // fills a and c. It serves this row alone.
    void StoreRow() {
        if (defaulted_.empty())
            return Store(inserter_);
        TColumnList given = inserter_.Columns();
        std::erase_if(given, [this](const TColumnDef* column) { return std::ranges::count(defaulted_, column) > 0; });
        TRowInserter narrower(statement_.Session, inserter_.Table(), given);
        Store(narrower);
    }

private:
    [[noreturn]] void FailCount() const { Fail(kErrorValueCount, "Wrong number of values for INSERT"); }

    bool EndsValue(size_t ahead) const { return tokens_.Is(",", ahead) || tokens_.Is(")", ahead); }

    TCell ReadValue(std::string& buffer) {
        // The flag doubles as an offset in tokens. For "-5," it is 1: the number is at 1 and the
        // comma at 2, so this is a literal. For "-5 + 1" no comma or parenthesis follows the
        // number, and the whole goes to Evaluate.
        const bool negated = tokens_.Peek(1).Kind == TToken::tkNumber && tokens_.Is("-");
        const TToken& token = tokens_.Peek(negated);
        const size_t parameter = token.ParameterIndex;
        if (EndsValue(negated + 1)) {
            if (token.Kind == TToken::tkString || token.Kind == TToken::tkNumber || token.Kind == TToken::tkBinary) {
                tokens_.Seek(tokens_.Position() + negated);
                return LiteralCell(tokens_.Take(), negated, buffer);
            }
            if (token.Kind == TToken::tkParameter && parameter < statement_.Parameters.size())
                return tokens_.Take(), ToCell(statement_.Parameters[parameter], buffer);
            if (tokens_.Accept("NULL"))
                return {};
        }
        return Evaluate(buffer);
    }

    // The general path, for whatever is not a lone literal, parameter or NULL: the expression is
    // translated and run as a SELECT of one value.
    TCell Evaluate(std::string& buffer) {
        TSqliteStatement query(statement_.Session.Database(), "SELECT " + statement_.Translator().Expression({}).Sql);
        query.BindAll(statement_.Parameters);
        query.Step();
        std::vector<TCell> row;
        query.ReadRow(row);
        // The bytes belong to the query, which ends with this function. They are copied into the
        // buffer first, and the cell then takes them from there.
        row.at(0).Bytes = buffer = row.at(0).Bytes;
        return row.front();
    }

    void Store(TRowInserter& inserter) {
        inserter.Begin();
        inserter.Insert(cells_);
        inserter.Finish();
        ++statement_.Outcome.RowsAffected;
    }

    TStatement& statement_;
    TTokenStream& tokens_;
    TRowInserter& inserter_;
    // One per column, reused for each row, so the cells of a row must be stored before the next
    // ReadRow.
    std::vector<std::string> buffers_;
    std::vector<TCell> cells_;
    TColumnList defaulted_;
};

void InsertValues(TStatement& statement, TRowInserter& inserter) {
    TValuesReader reader(statement, inserter);
    reader.ReadRow();
    // A single row needs no Atomically around it, and nothing is stored before its end is seen.
    if (statement.Tokens.AtStatementEnd())
        return reader.StoreRow();
    // A later row that fails, or a tail that does not belong to the statement, undoes the rows
    // stored before it. The first row is already read, so the loop starts by storing.
    statement.Session.Atomically([&] {
        for (reader.StoreRow(); statement.Tokens.Accept(","); reader.StoreRow())
            reader.ReadRow();
        statement.Tokens.ExpectStatementEnd();
    });
}

void InsertSelected(TStatement& statement, TRowInserter& inserter) {
    const TQuery query = statement.Translator().Query();
    statement.Tokens.ExpectStatementEnd();
    // Compared before the query runs, so a mismatch stores nothing.
    if (query.Columns.size() != inserter.Columns().size())
        Fail(kErrorValueCount, "Wrong number of values for INSERT");
    statement.Outcome.RowsAffected += InsertQuery(statement.Session, inserter, query, statement.Parameters);
}

void Insert(TStatement& statement) {
    TRowInserter& inserter = ReadTarget(statement);
    // A function in the values may run an INSERT of its own, which takes the session's place for it.
    const std::shared_ptr<TRowInserter> held = statement.Session.Inserter;
    if (statement.Tokens.Accept("VALUES"))
        InsertValues(statement, inserter);
    else
        InsertSelected(statement, inserter);
}

} // namespace

// A fault is left to the statement, which meets it again.
bool PrepareInsert(TSession& session, const QString& sql) {
    try {
        TTokenStream tokens(sql);
        if (!tokens.Accept("INSERT"))
            return false;
        TBatchOutcome outcome;
        TStatement statement{session, session.Catalog(), tokens, {}, outcome, tokens.Position()};
        // Stores no row: ReadTarget leaves the inserter in the session, where an INSERT with the
        // same head finds it while the catalog is unchanged.
        session.Run(TEffect::None, [&] { ReadTarget(statement); });
        return true;
    } catch (const EError&) {
        return false;
    }
}

std::span<const TStatementKind> InsertStatements() {
    static constexpr TStatementKind kKinds[] = {{"INSERT", TEffect::Rows, Insert}};
    return kKinds;
}

} // namespace morvane::builtin
