#include "driver/builtin/result_set.h"

#include "driver/builtin/errors.h"

namespace morvane::builtin {

TResultSet::TResultSet(TSqliteDatabase& database, const TQuery& query, std::span<const TValue> parameters)
    : database_(database), statement_(std::make_unique<TSqliteStatement>(database, query.Sql)) {
    for (const TExpression& column : query.Columns) {
        TFieldDef& def = columns_.emplace_back(column.Type.ToFieldDef(column.Name));
        def.Required = column.Required;
        def.OriginOwner = column.OriginOwner;
        def.OriginTable = column.OriginTable;
        def.OriginColumn = column.OriginColumn;
        def.Computed = column.Computed;
        types_.push_back(column.Type);
    }
    statement_->BindAll(parameters);
    firstRowWaits_ = statement_->Step();
    if (!firstRowWaits_)
        statement_.reset();
}

bool TResultSet::Step() {
    try {
        database_.CheckCancel();
        if (std::exchange(firstRowWaits_, false) || statement_->Step())
            return true;
    } catch (const EError&) {
        failure_ = std::current_exception();
    }
    statement_.reset();
    return false;
}

bool TResultSet::Fetch(std::vector<TCell>& cells) {
    if (statement_ && Step()) {
        statement_->ReadRow(cells);
        return true;
    }
    return ReadSetAside(cells);
}

bool TResultSet::Fetch(TRow& row) {
    if (statement_ && Step()) {
        statement_->ReadRow(row, types_);
        return true;
    }
    if (!ReadSetAside(cells_))
        return false;
    row.resize(types_.size());
    for (size_t i = 0; i < row.size(); ++i)
        AssignValue(row[i], cells_[i], types_[i]);
    return true;
}

bool TResultSet::Keep(std::string& stored) {
    if (statement_ && Step())
        statement_->ReadRow(cells_);
    else if (!ReadSetAside(cells_))
        return false;
    stored.clear();
    AppendCells(stored, cells_);
    return true;
}

void TResultSet::Make(std::string_view stored, TRow& row) const {
    row.resize(types_.size());
    for (size_t i = 0; i < row.size(); ++i)
        AssignValue(row[i], TakeCell(stored), types_[i]);
}

bool TResultSet::ReadSetAside(std::vector<TCell>& cells) {
    if (spool_ && spool_->Read(cells))
        return true;
    if (failure_)
        std::rethrow_exception(failure_);
    return false;
}

void TResultSet::Detach() {
    if (!statement_)
        return;
    try {
        spool_ = std::make_unique<TCellSpool>(types_.size());
        while (Step()) {
            statement_->ReadRow(cells_);
            spool_->Append(cells_);
        }
    } catch (const EError&) {
        Abandon();
        failure_ = std::current_exception();
    }
}

void TResultSet::Abandon() {
    statement_.reset();
    spool_.reset();
    failure_ = std::make_exception_ptr(EDriverError("Not connected to a database", kErrorNotConnected));
}

void TResultSet::RenameColumns(const QStringList& names) {
    for (size_t i = 0; i < columns_.size() && i < size_t(names.size()); ++i)
        columns_[i].Name = names[i];
}

} // namespace morvane::builtin
