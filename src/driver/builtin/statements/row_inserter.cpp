/*
 * Stores rows in a table through a prepared SQLite INSERT, casting each value to its column's type
 * and working out autoincrement values on the way. A statement calls Begin, then inserts its rows,
 * then calls Finish; the identity counters live in the inserter between those calls and reach the
 * database only at the end. Values sit in slots that tie together the parameter numbers, the cast
 * buffers and the bound cells. Rows can also be cast beforehand by a separate caster, which marks
 * them with a stamp and leaves a row empty when it cannot cast it.
 */
#include "driver/builtin/statements/row_inserter.h"

#include "driver/builtin/errors.h"
#include "driver/builtin/statements/table_storage.h"
#include "driver/builtin/types/arithmetic.h"
#include "driver/builtin/types/cast.h"

#include <atomic>
#include <cmath>

namespace morvane::builtin {
namespace {

// Rows cast ahead go in statements of this many.
constexpr size_t kGroupRows = 25;

} // namespace

// The order of the result is the order in which a row's values are expected. The pointers lead
// into `table.Columns`, so the table has to outlive the list.
TColumnList ColumnsToFill(const TTableDef& table, const QStringList& names) {
    TColumnList columns;
    for (const QString& name : names) {
        // Columns are compared by address, so two spellings that find the same column count as
        // duplicates.
        if (std::ranges::count(columns, &table.Column(name)) > 0)
            Fail(kErrorRefused, "Duplicate insert column '%s'", name);
        columns.push_back(&table.Column(name));
    }
    for (const TColumnDef& column : table.Columns)
        if (names.isEmpty() && !column.Computed)
            columns.push_back(&column);
    return columns;
}

TRowInserter::TRowInserter(TSession& session, TTablePointer table, TColumnList columns, bool useDefaults)
    : session_(session), table_(std::move(table)), columns_(std::move(columns)) {
    // BuildStatement also fills `identities_`, so it has to run before GivesEveryColumn and before
    // the buffers are sized.
    statement_ = std::make_unique<TSqliteStatement>(session_.Database(), BuildStatement(useDefaults));
    if (GivesEveryColumn())
        groupSize_ = kGroupRows;
    // Room for the given columns, then for the identities the inserter may have to number. An
    // identity that is itself given leaves its extra room unused.
    buffers_.resize(columns_.size() + identities_.size());
    bound_.resize(buffers_.size());
    spelled_.resize(columns_.size());
}

QString TRowInserter::BuildStatement(bool useDefaults) {
    QStringList names, values;
    size_t nextSlot = columns_.size();
    for (const TColumnDef& column : table_->Columns) {
        if (column.Computed)
            continue;
        // A column that is not given yields `columns_.size()` here, which is how the lines below
        // tell it apart.
        size_t slot = std::ranges::find(columns_, &column) - columns_.begin();
        const bool isGiven = slot < columns_.size();
        // An identity that is not given takes the next slot past the given columns: with two
        // columns given, it gets slot 2 and the marker ?3, since SQLite numbers parameters from 1
        // and slots count from 0.
        if (column.IsAutoIncrement())
            identities_.push_back({&column, isGiven ? slot : (slot = nextSlot++)});
        names.append(QuoteName(column.Name));
        if (isGiven || column.IsAutoIncrement())
            values.append(Format("?%d", slot + 1));
        else if (useDefaults)
            values.append(DefaultSql(session_.Catalog(), *table_, column));
        else
            values.append(column.Nullable ? "NULL" : CastedForColumn({column.Type.IsNumber() ? "0" : "''"}, column));
        // SQLite would invent a key where a lone integer primary key is given NULL.
        if (!isGiven && !column.Nullable && !column.IsAutoIncrement())
            values.back() = Format("not_null(%s, %s)", values.back(), QuoteText(column.Name));
    }
    return Format("INSERT INTO %s (%s) VALUES (%s)", table_->StorageName(), names.join(", "), values.join(", "));
}

// Each statement opens the table, looks for the place of its row from the root and closes it again; rows of one
// statement go where the one before ended. Only rows that give every column their values go so, each with the value
// that it would have alone: no default and no identity is worked out for them.
bool TRowInserter::GivesEveryColumn() const {
    return identities_.empty() && std::ranges::all_of(table_->Columns, [&](const TColumnDef& column) {
               return column.Computed || std::ranges::count(columns_, &column) > 0;
           });
}

// Names follow the table's order while slots follow that of the given columns. For a table (a, b,
// c) filled as (b, a, c), `places` is 1, 0, 2 and the second row's markers are ?5, ?4, ?6. A given
// computed column still uses up its number, which keeps these markers in step with the slots
// InsertGroup binds.
QString TRowInserter::BuildGroupStatement(size_t rows) const {
    QStringList names;
    std::vector<size_t> places;
    for (const TColumnDef& column : table_->Columns) {
        if (!column.Computed) {
            places.push_back(std::ranges::find(columns_, &column) - columns_.begin());
            names.append(QuoteName(column.Name));
        }
    }
    QStringList tuples;
    for (size_t row = 0; row < rows; ++row) {
        QStringList markers;
        for (const size_t slot : places)
            markers.append(Format("?%d", row * columns_.size() + slot + 1));
        tuples.append('(' + markers.join(", ") + ')');
    }
    return Format("INSERT INTO %s (%s) VALUES %s", table_->StorageName(), names.join(", "), tuples.join(", "));
}

void TRowInserter::Begin() {
    // Both start equal, so that Finish can tell whether any row went beyond the stored value.
    // Reading it anew for each statement takes in what other statements stored since.
    for (TIdentity& identity : identities_)
        identity.Largest = identity.Stored = LargestIdentity(session_.Database(), *table_, *identity.Column);
}

void TRowInserter::CheckNull(const TColumnDef& column, bool isNull) const {
    if (isNull && !column.Nullable)
        Fail(kErrorNull, "Column '%s' in table '%s' cannot be NULL", column.Name, table_->Name);
}

void TRowInserter::CheckWidth(size_t width) const {
    if (width != columns_.size())
        Fail(kErrorValueCount, "Wrong number of values for table '%s': %d in place of %d", table_->Name, width,
             columns_.size());
}

void TRowInserter::Bind(size_t slot, const TColumnDef& column, const TCell& value) {
    CheckNull(column, value.IsNull());
    // The cell may point into this slot's buffer, so the buffer must stay untouched until the
    // statement has run. It is kept in `bound_` because Store reads identity values back from
    // there.
    bound_[slot] = CastForColumn(value, column.Type, buffers_[slot], column.Name);
    statement_->Bind(int(slot), bound_[slot]);
}

void TRowInserter::Insert(TCells row) {
    CheckWidth(row.size());
    for (size_t i = 0; i < row.size(); ++i)
        if (!columns_[i]->Computed)
            Bind(i, *columns_[i], row[i]);
    Store(row.size());
}

void TRowInserter::Insert(std::span<const TValue> row) {
    CheckWidth(row.size());
    for (size_t i = 0; i < row.size(); ++i) {
        if (const TColumnDef& column = *columns_[i]; !column.Computed) {
            CheckNull(column, row[i].IsNull());
            bound_[i] = CastValueForColumn(row[i], column.Type, spelled_[i], buffers_[i], column.Name);
            statement_->Bind(int(i), bound_[i]);
        }
    }
    Store(row.size());
}

void TRowInserter::Insert(std::span<const TCastValue> row) {
    CheckWidth(row.size());
    for (size_t i = 0; i < row.size(); ++i) {
        if (const TColumnDef& column = *columns_[i]; !column.Computed) {
            const TCastValue& value = row[i];
            // The caster keeps no nullability of its columns, so NULL is checked only now.
            CheckNull(column, value.Storage == TCastValue::stNull);
            // The cell refers to the bytes of the row itself, which therefore has to live until
            // Store returns.
            bound_[i] = {TCell::TStorage(value.Storage), value.Integer, value.Double, value.Bytes};
            statement_->Bind(int(i), bound_[i]);
        }
    }
    Store(row.size());
}

bool TRowInserter::InsertGroup(std::span<const TCastRow> rows) {
    MORVANE_ASSERT(groupSize_ > 0 && rows.size() == groupSize_);
    // Prepared at the first group, so an inserter that only gets single rows never pays for it.
    if (!groupStatement_)
        groupStatement_ = std::make_unique<TSqliteStatement>(session_.Database(), BuildGroupStatement(groupSize_));
    for (size_t row = 0; row < rows.size(); ++row) {
        const std::vector<TCastValue>& values = rows[row].Values;
        // A row whose cast failed has no values and ends the attempt here, before anything has
        // run. Markers bound so far do no harm, as the next group binds them all again.
        if (values.size() != columns_.size())
            return false;
        for (size_t i = 0; i < values.size(); ++i) {
            if (const TColumnDef& column = *columns_[i]; !column.Computed) {
                const TCastValue& value = values[i];
                if (value.Storage == TCastValue::stNull && !column.Nullable)
                    return false;
                groupStatement_->Bind(int(row * columns_.size() + i),
                                      {TCell::TStorage(value.Storage), value.Integer, value.Double, value.Bytes});
            }
        }
    }
    try {
        groupStatement_->Run();
        return true;
    } catch (const EDriverError&) {
        return false; // the statement took back what it stored
    }
}

void TRowInserter::Store(size_t given) {
    // An identity whose slot lies past the given values gets one more than the largest so far:
    // after 41 it is 42.
    for (const TIdentity& identity : identities_)
        if (identity.Slot >= given)
            Bind(identity.Slot, *identity.Column,
                 Calculate('+', TCell::OfInteger(identity.Largest), TCell::OfInteger(1), btBigint,
                           buffers_[identity.Slot]));
    statement_->Run();
    // Done only after the statement has run, so a row that fails moves neither the counter nor the
    // session's last identity. With a largest value of 41, a given 100 makes the next one 101,
    // while a given 7 becomes the last identity and leaves 41 in place.
    for (TIdentity& identity : identities_) {
        if (const TCell& value = bound_[identity.Slot]; !value.IsNull()) {
            // 9e18 lies just below the limit of a 64-bit integer, about 9.22e18. A value beyond it
            // is stored in the row, but the last identity becomes 0.
            const bool fits = value.Storage == TCell::stInteger || std::abs(DoubleOf(value, btDouble)) < 9e18;
            session_.LastIdentity = fits ? IntegerOf(value, identity.Column->Type) : 0;
            identity.Largest = std::max(identity.Largest, session_.LastIdentity);
        }
    }
}

void TRowInserter::Finish() {
    // Writes nothing when the rows stayed at or below the stored value, so the counter never goes
    // down.
    for (const TIdentity& identity : identities_)
        if (identity.Largest > identity.Stored)
            RaiseIdentity(session_.Database(), *table_, *identity.Column, identity.Largest);
}

qint64 NextInserterStamp() {
    static std::atomic<qint64> stamps = 0;
    return ++stamps;
}

namespace {

/// A value's text is spelled into its own bytes, and most casts leave it there or in the buffer.
void Keep(const TCell& cell, TCastValue& value, std::string& buffer) {
    // The enumerations are converted by number, here and back again when the row is bound, so
    // their values have to stay the same.
    value.Storage = TCastValue::TStorage(cell.Storage);
    value.Integer = cell.Integer;
    value.Double = cell.Double;
    if (cell.Bytes.empty()) {
        value.Bytes.clear();
    } else if (cell.Bytes.data() == value.Bytes.data()) {
        // The text is already in its own string and only needs cutting to the length of the cell.
        value.Bytes.resize(cell.Bytes.size());
    } else if (cell.Bytes.data() == buffer.data()) {
        // Swapping hands over the text without copying it and leaves the old allocation to the
        // buffer for the next cast.
        value.Bytes.swap(buffer);
        value.Bytes.resize(cell.Bytes.size());
    } else {
        // The bytes belong to something else, such as the source value, which may be gone by the
        // time the row is stored.
        value.Bytes.assign(cell.Bytes);
    }
}

} // namespace

TColumnCaster::TColumnCaster(const TRowInserter& inserter, qint64 stamp, bool likeLiterals)
    : stamp_(stamp), likeLiterals_(likeLiterals) {
    // Type, name and flag are copied, so Cast touches neither the inserter nor the table. It does
    // write to `buffers_`, so one caster serves one thread at a time.
    for (const TColumnDef* column : inserter.Columns())
        columns_.push_back({column->Type, column->Name, column->Computed});
    buffers_.resize(columns_.size());
}

void TColumnCaster::Cast(std::span<const TValue> row, TCastRow& cast) {
    cast.Stamp = stamp_;
    // Strings left from an earlier row keep their room when the same `cast` is used again.
    cast.Values.resize(columns_.size());
    try {
        // The exceptions thrown here only lead to the handler below, so they need no text. A wrong
        // count, a value unlike its literal and a failed cast all end as a row without values,
        // which RunCastInsert and InsertGroup turn down.
        if (row.size() != columns_.size())
            throw EDriverError({}, kErrorValueCount);
        for (size_t i = 0; i < row.size(); ++i) {
            if (const TColumn& column = columns_[i]; !column.Computed) {
                if (likeLiterals_ && !CastsLikeLiteral(row[i], column))
                    throw EDriverError({}, kErrorConversion);
                TCastValue& value = cast.Values[i];
                Keep(CastValueForColumn(row[i], column.Type, value.Bytes, buffers_[i], column.Name), value,
                     buffers_[i]);
            }
        }
    } catch (const EError&) {
        cast.Values.clear(); // cast when it is stored, to fail there as always
    }
}

// A literal of a whole number is an integer, of a decimal its digits, of a text its UTF-8, which the value casts to as
// well. A double's shortest digits read back as the double, but minus zero reads as zero and the digits of a large one
// are read by another path; a date or time is a text in quotes, which reads back as the value only in a column of its
// own kind.
bool TColumnCaster::CastsLikeLiteral(const TValue& value, const TColumn& column) const {
    // Doubles pass only strictly below this size; infinity and NaN fail the comparison too.
    constexpr double kPlainDigits = 1e15;
    const TTypeKind kind = column.Type.Kind();
    switch (value.Kind()) {
    case TValueKind::Null:
    case TValueKind::Integer:
    case TValueKind::Text: return true;
    // A decimal without a point, such as 5, would be read as an integer literal, so it is refused,
    // while 5.0 passes.
    case TValueKind::Decimal: return value.GetIf<TDecimal>()->Ascii().find('.') != std::string_view::npos;
    case TValueKind::Double: {
        const double number = *value.GetIf<double>();
        return kind == TTypeKind::Double && std::abs(number) < kPlainDigits && !(number == 0 && std::signbit(number));
    }
    case TValueKind::Date: return kind == TTypeKind::Date && value.GetIf<TDate>()->IsValid();
    case TValueKind::Timestamp: {
        const auto* moment = value.GetIf<TTimestamp>();
        return kind == TTypeKind::Timestamp && moment->Date.IsValid() && moment->Time.IsValid();
    }
    default: return false;
    }
}

qint64 InsertQuery(TSession& session, TRowInserter& inserter, const TQuery& query, std::span<const TValue> parameters) {
    TResultSet rows(session.Database(), query, parameters);
    // The query may read the table that it fills.
    rows.Detach();
    qint64 count = 0;
    session.Atomically([&] {
        // Begin and Finish stay inside the atomic block, so the rows and the raised identity
        // counter are kept or undone together.
        inserter.Begin();
        for (std::vector<TCell> row; rows.Fetch(row); ++count) {
            session.Database().CheckCancel();
            inserter.Insert(row);
        }
        inserter.Finish();
    });
    return count;
}

} // namespace morvane::builtin
