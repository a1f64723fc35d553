#include "import/strategies/statement_strategy.h"

#include "import/options/import_options.h"
#include "import/values/source_value.h"
#include "platform/errors.h"

namespace morvane {

namespace {

bool IsLongText(const TValue& value) {
    const auto* text = value.GetIf<QString>();
    return text && text->size() >= TSourceValue::kLongText;
}

// Once in the statement, a long text need not stand in its value as well while the statement runs.
void DropLongTexts(TRow& row) {
    for (TValue& value : row)
        if (IsLongText(value))
            value = {};
}

/// Whether the writer spells the text as the text in quotes. A writer escapes character by character, or by the few
/// that stand beside it (a backslash before a line break), so that pieces of the text tell it without a copy of the
/// whole: each piece takes in a few characters before it. A pair of surrogates stays in one piece.
bool QuotedAsItStands(const TExtractImp& writer, QStringView text, TFieldType type) {
    constexpr qsizetype kPiece = 1 << 16;
    constexpr qsizetype kBeside = 16;
    QString piece, literal;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype start = std::max<qsizetype>(0, at - kBeside);
        if (start > 0 && text[start].isLowSurrogate())
            --start;
        qsizetype end = std::min(text.size(), at + kPiece);
        if (end < text.size() && text[end].isLowSurrogate())
            ++end;
        piece.resize(0);
        piece.append(text.sliced(start, end - start));
        literal.resize(0);
        writer.FormatValue(literal, TValue(piece), type);
        if (literal.size() != piece.size() + 2 || literal.front() != u'\'' || literal.back() != u'\'' ||
            QStringView(literal).sliced(1, piece.size()) != piece)
            return false;
        at = end;
    }
    return true;
}

/// Where the texts go into `blank`: `marked` is the same statement with an "x" in each of the `count` places.
/// Each place must lie between the quotes of an empty literal.
std::vector<TSplicedStatement::TSplice> FindPlaces(QStringView blank, QStringView marked, size_t count) {
    std::vector<TSplicedStatement::TSplice> places;
    qsizetype i = 0, j = 0;
    for (; i < blank.size() && j < marked.size(); ++j) {
        if (blank[i] == marked[j]) {
            ++i;
            continue;
        }
        if (marked[j] != u'x' || places.size() == count || i == 0 || blank[i - 1] != u'\'' || blank[i] != u'\'')
            return {};
        places.push_back({i, {}});
    }
    if (i != blank.size() || j != marked.size() || places.size() != count)
        places.clear();
    return places;
}

/// Whether the writer quotes the text as it stands, and the database reads it back as it is: no unit that may need an
/// escape (a control character, a quote, a backslash), no half of a surrogate pair, and no long text.
bool QuotedPlainly(QStringView text) {
    if (text.size() >= TSourceValue::kLongText)
        return false;
    return std::ranges::none_of(text, [](QChar c) {
        const char16_t unit = c.unicode();
        return unit < u' ' || unit == u'\'' || unit == u'"' || unit == u'\\' || QChar::isSurrogate(unit);
    });
}

/// Whether the writer spells each value as a literal of the value's own kind, as a caster of the database's INSERT
/// takes it: a text that it quotes plainly, and no truth value, whose spelling is the dialect's. `kinds` holds the kind
/// that the writer writes for each column.
bool SpelledAsItsKind(const TRow& row, const std::vector<TValueKind>& kinds) {
    for (size_t column = 0; column < row.size(); ++column) {
        const TValue& value = row[column];
        const TValueKind kind = value.Kind();
        if (kind == TValueKind::Null)
            continue;
        if (kind != kinds[column] || kind == TValueKind::Boolean)
            return false;
        if (const auto* text = value.GetIf<QString>(); text && !QuotedPlainly(*text))
            return false;
    }
    return true;
}

/// Prepares plain rows for the strategy, on a thread of their own: cast for the database's prepared INSERT where it
/// has one and the row's literals would cast the same, or else written as their INSERTs as the strategy does. A row
/// with a long text, or whose values the writer refuses, is left to the strategy, which then spells it out or names
/// the fault as always.
class TInsertPreparer : public TRowPreparer {
public:
    TInsertPreparer(const TImportTarget& target, const TImportTargetColumns& columns,
                    std::unique_ptr<TRowCaster> caster)
        : writer_(target.Writer), table_(target.Table), source_(columns, target.Writer), caster_(std::move(caster)) {
        for (int column = 0; column < source_.GetColumnCount(); ++column)
            kinds_.push_back(ValueKindOf(source_.GetColumn(column).FieldType));
    }

    void Prepare(const TRow& row, TPreparedRow& prepared) override {
        // The cast values keep their buffers from row to row.
        if (caster_ && SpelledAsItsKind(row, kinds_)) {
            caster_->Cast(row, prepared.Cast);
            if (!prepared.Cast.Values.empty())
                return prepared.Statement.resize(0);
        }
        prepared.Cast.Values.clear();
        Write(row, prepared.Statement);
    }

private:
    void Write(const TRow& row, QString& prepared) {
        prepared.resize(0);
        if (std::ranges::any_of(row, IsLongText))
            return;
        source_.SetRows({&row, 1});
        try {
            if (head_.isEmpty())
                head_ = writer_.GetInsertHead(source_, table_);
            prepared.append(head_);
            writer_.FormatInsertValues(prepared, source_);
        } catch (const EError&) {
            prepared.resize(0);
        }
    }

    const TExtractImp& writer_;
    QString table_;
    TImportRowSource source_;
    QString head_;
    std::unique_ptr<TRowCaster> caster_;
    std::vector<TValueKind> kinds_;
};

} // namespace

TRowStatementStrategy::TRowStatementStrategy(const TImportTarget& target, const TImportTargetColumns& columns,
                                             const TImportOptions& options)
    : target_(target), manualCommit_(target.Database), source_(columns, target.Writer),
      upsert_(options.UpdateMode == imUpdateExisting && target.Writer.SupportsUpsert()),
      commitCount_(options.CommitCount), columns_(columns) {}

std::unique_ptr<TRowPreparer> TRowStatementStrategy::CreatePreparer() const {
    if (upsert_)
        return nullptr;
    std::unique_ptr<TRowCaster> caster;
    try {
        caster = target_.Database.InsertCaster(target_.Writer.GetInsertHead(source_, target_.Table));
    } catch (const EError&) {
        caster = nullptr; // every row then goes as its statement, and fails there if it must
    }
    return std::make_unique<TInsertPreparer>(target_, columns_, std::move(caster));
}

void TRowStatementStrategy::WriteRow(TRow& row, qint64 recordNo) {
    Store(row, recordNo, nullptr);
}

void TRowStatementStrategy::WritePrepared(TRow& row, qint64 recordNo, TPreparedRow& prepared) {
    if (!prepared.Cast.Values.empty())
        return StoreCast(row, recordNo, prepared.Cast);
    Store(row, recordNo, prepared.Statement.isEmpty() ? nullptr : &prepared.Statement);
}

// The database stores the row with the same prepared INSERT that its statement would reach, so that a refusal has the
// same message; the statement is written for the log only then.
void TRowStatementStrategy::StoreCast(TRow& row, qint64 recordNo, const TCastRow& cast) {
    try {
        if (!target_.Database.InsertCast(cast))
            return Store(row, recordNo, nullptr);
    } catch (const EError& error) {
        target_.Database.CheckConnected();
        source_.SetRows({&row, 1});
        try {
            WriteStatement();
        } catch (const EError&) {
            // the log shows the statement as far as the writer got
        }
        OnRowFailed({recordNo, error.Message(), statement_});
        return;
    }
    Stored();
}

void TRowStatementStrategy::Store(TRow& row, qint64 recordNo, QString* prepared) {
    source_.SetRows({&row, 1});
    std::optional<TSplicedStatement> spliced;
    try {
        if (prepared) {
            statement_.swap(*prepared); // it starts with the same head
            target_.Database.Execute(statement_);
        } else {
            if (!upsert_ && std::ranges::any_of(row, IsLongText))
                spliced = SpliceLongTexts(row);
            if (spliced) {
                target_.Database.Execute(*spliced);
            } else {
                WriteStatement();
                if (statement_.size() >= TSourceValue::kLongText)
                    DropLongTexts(row);
                target_.Database.Execute(statement_);
            }
        }
    } catch (const EError& error) {
        target_.Database.CheckConnected();
        OnRowFailed({recordNo, error.Message(), spliced ? spliced->Whole() : statement_});
        return;
    }
    Stored();
}

void TRowStatementStrategy::Stored() {
    // Only the end of the table waits for the disk: a sync for each commit would take half as long again.
    if (++uncommitted_ == commitCount_)
        Commit(TDurability::Deferred);
}

void TRowStatementStrategy::WriteStatement() {
    if (upsert_) {
        statement_.resize(0);
        target_.Writer.GetUpsertStatement(statement_, source_, target_.Table);
        return;
    }
    // Every row has the same head, which stays in the statement; only the values are written anew.
    if (headSize_ == 0) {
        statement_ = target_.Writer.GetInsertHead(source_, target_.Table);
        headSize_ = statement_.size();
    }
    statement_.resize(headSize_);
    target_.Writer.FormatInsertValues(statement_, source_);
}

// The statement written out whole would hold each long text a second time, beside the value that it comes from. Where
// the writer fails, the row is written whole, to fail there with the statement as far as it got.
std::optional<TSplicedStatement> TRowStatementStrategy::SpliceLongTexts(TRow& row) {
    std::vector<size_t> columns;
    for (size_t column = 0; column < row.size(); ++column)
        if (IsLongText(row[column]))
            columns.push_back(column);
    std::vector<QString> texts;
    for (size_t column : columns)
        texts.push_back(*row[column].GetIf<QString>());
    const auto write = [&](const QString& stand) {
        for (size_t column : columns)
            row[column] = stand;
        WriteStatement();
        return statement_;
    };
    TSplicedStatement statement;
    try {
        if (std::ranges::all_of(columns, [&](size_t column) {
                return QuotedAsItStands(target_.Writer, *row[column].GetIf<QString>(),
                                        source_.GetColumn(int(column)).FieldType);
            })) {
            statement.Text = write(QStringLiteral(""));
            statement.Splices = FindPlaces(statement.Text, write(QStringLiteral("x")), texts.size());
        }
    } catch (const EError&) {
        statement.Splices.clear();
    }
    for (size_t k = 0; k < columns.size(); ++k) {
        row[columns[k]] = {};
        if (statement.Splices.empty())
            row[columns[k]] = std::move(texts[k]);
        else
            statement.Splices[k].Text = std::move(texts[k]);
    }
    if (statement.Splices.empty())
        return std::nullopt;
    return statement;
}

void TRowStatementStrategy::Commit(TDurability durability) {
    target_.Database.Commit(durability);
    committed_ += std::exchange(uncommitted_, 0);
}

} // namespace morvane
