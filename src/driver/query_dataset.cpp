/*
 * Runs a query and offers its rows either as a table in memory or, when unidirectional, as a
 * stream that holds one row at a time. ParseParams turns named parameters into markers; StartQuery
 * fills them, from the master's fields first, and opens cursor_. FetchRow draws rows from it and
 * drops those that do not match the linked master fields. Edits go through a TRowUpdater built on
 * first use. CurrentRecordChanged has the details run their queries again when their links or
 * parameters differ.
 */
#include "driver/query_dataset.h"

#include "driver/driver_connection.h"
#include "driver/fetch_ahead.h"
#include "driver/row_updater.h"
#include "driver/statement_text.h"
#include "platform/text/format.h"

#include <QRegularExpression>
#include <QSet>

namespace morvane {
namespace {

QStringList SplitFieldNames(const QString& names) {
    // A quoted name may hold separators; an unquoted one keeps its inner spaces but loses those
    // around it. The text First name; "a;b" gives the two names First name and a;b.
    static const QRegularExpression kName(R"re("([^"]+)"|([^,;"\s](?:[^,;]*[^,;\s])?))re");
    QStringList result;
    for (const QRegularExpressionMatch& match : kName.globalMatch(names))
        result.append(match.captured(match.lastCapturedIndex()));
    return result;
}

/// Fields are found by name, so a repeated one becomes NAME_1, NAME_2 and so on.
std::vector<TFieldDef> WithUniqueNames(std::vector<TFieldDef> columns) {
    // The set of taken names starts with all the original ones, so a new name cannot meet that of
    // a later column: A, A, A_1 become A, A_2, A_1. Case is ignored throughout.
    QSet<QString> taken, seen;
    for (const TFieldDef& column : columns)
        taken.insert(column.Name.toCaseFolded());
    for (TFieldDef& column : columns) {
        const QString name = column.Name;
        if (seen.contains(name.toCaseFolded())) {
            for (int number = 1; taken.contains(column.Name.toCaseFolded()); ++number)
                column.Name = Format("%s_%d", name, number);
            column.GivenName = name;
        }
        seen.insert(name.toCaseFolded());
        taken.insert(column.Name.toCaseFolded());
    }
    return columns;
}

} // namespace

TQueryDataSet::TQueryDataSet(TDriverConnection* connection, const QString& sql) : connection_(connection), sql_(sql) {
    ParseParams();
}

TQueryDataSet::~TQueryDataSet() {
    // Neither side may keep a pointer to this object. The details are cleared directly, because
    // their SetMasterSource would erase from details_ during the loop.
    SetMasterSource(nullptr);
    for (TQueryDataSet* detail : details_)
        detail->master_ = nullptr;
}

void TQueryDataSet::SetConnection(TDriverConnection* connection) {
    if (connection != connection_)
        Close();
    connection_ = connection;
}

void TQueryDataSet::SetSQL(const QString& sql) {
    Close();
    sql_ = sql;
    ParseParams();
}

void TQueryDataSet::SetParamCheck(bool on) {
    paramCheck_ = on;
    ParseParams();
}

// markerNames_ has an entry per marker, params_ one per name whatever its case, so a name used
// twice has one value that fills two markers. Values carry over by name. The list is rebuilt, so
// references from ParamByName do not survive this call.
void TQueryDataSet::ParseParams() {
    TMarkedStatement marked = paramCheck_ ? MarkParameters(sql_) : TMarkedStatement{sql_, {}};
    markedSql_ = std::move(marked.Text);
    markerNames_ = std::move(marked.Names);
    const std::vector<TQueryParam> previous = std::exchange(params_, {});
    for (const QString& name : markerNames_)
        if (!FindParam(name))
            params_.push_back({name});
    for (const TQueryParam& old : previous)
        if (TQueryParam* kept = FindParam(old.Name))
            kept->Value = old.Value;
}

TQueryParam* TQueryDataSet::FindParam(const QString& name) {
    const auto found = std::ranges::find_if(
        params_, [&](const TQueryParam& param) { return param.Name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == params_.end() ? nullptr : &*found;
}

TValue& TQueryDataSet::ParamByName(const QString& name) {
    if (TQueryParam* param = FindParam(name))
        return param->Value;
    throw EDataSetError(Format("Parameter '%s' not found", name));
}

// Gives one value per marker, in marker order. A master field of the same name goes before the
// parameter's own value.
TRow TQueryDataSet::ParameterValues() {
    TRow values;
    for (const QString& name : markerNames_) {
        const TField* masterField = master_ ? master_->FindField(name) : nullptr;
        values.push_back(masterField ? masterField->Value() : ParamByName(name));
    }
    return values;
}

void TQueryDataSet::SetUniDirectional(bool on) {
    if (on != uniDirectional_)
        Close();
    uniDirectional_ = on;
}

TDriverConnection& TQueryDataSet::RequireConnection() const {
    if (!connection_)
        throw EDriverError("The dataset has no connection", kErrorNotConnected);
    return *connection_;
}

void TQueryDataSet::ExecSQL() {
    // Stays -1 when no count is known: after a Call, or when Execute throws.
    rowsAffected_ = -1;
    if (std::ranges::none_of(params_, &TQueryParam::IsOutput)) {
        rowsAffected_ = RequireConnection().Execute(markedSql_, ParameterValues());
        return;
    }
    // A CALL gives its out parameters back through the markers that stand for them.
    const TRow values = ParameterValues();
    std::vector<TDirectedParameter> markers;
    for (size_t i = 0; i < values.size(); ++i) {
        const TQueryParam* param = FindParam(markerNames_[i]);
        const bool out = param && param->IsOutput();
        markers.push_back({values[i], !out               ? TParameterDirection::In
                                      : param->IsInput() ? TParameterDirection::InOut
                                                         : TParameterDirection::Out});
    }
    RequireConnection().Call(markedSql_, markers);
    // A parameter that stands at several markers ends with the value of the last one.
    for (size_t i = 0; i < markers.size(); ++i)
        if (markers[i].Direction != TParameterDirection::In)
            ParamByName(markerNames_[i]) = markers[i].Value;
}

void TQueryDataSet::StartQuery() {
    // The old cursor goes first, and stays gone if the new query fails. openedWith_ keeps the
    // values sent, for FollowMaster to compare.
    cursor_.reset();
    openedWith_ = ParameterValues();
    cursor_ = RequireConnection().Open(markedSql_, openedWith_);
    // A dataset that passes over its rows once, as an export or a dump does, has them fetched while it works on those
    // before them.
    if (uniDirectional_)
        cursor_ = FetchingAhead(RequireConnection(), std::move(cursor_));
    streamedCount_ = 0;
}

void TQueryDataSet::Open() {
    if (Active())
        return;
    StartQuery();
    try {
        ClearFields();
        for (TFieldDef& column : WithUniqueNames(cursor_->Columns())) {
            // A value typed into an expression would have nowhere to go.
            column.ReadOnly = column.ReadOnly || column.OriginTable.isEmpty() || column.Computed;
            AddField(column);
        }
        // Finds fields by name, so it must come after they have been added.
        links_ = LinksToMaster();
        if (!uniDirectional_)
            return TMemoryTable::Open();
        // A stream does not use the base table's Open, so its state, first row and event are
        // handled here. An exception from AfterOpen closes the dataset too.
        SetState(dsBrowse);
        Stream();
        if (AfterOpen)
            AfterOpen();
    } catch (...) {
        Close();
        throw;
    }
}

void TQueryDataSet::Close() {
    if (Active())
        TMemoryTable::Close();
    // The current row may point at streamedRow_, so it is let go before that is cleared. These
    // steps also run when the dataset is not active, to clean up after an Open that failed
    // halfway.
    SetCurrentRow(nullptr);
    cursor_.reset();
    updater_.reset();
    streamedRow_.clear();
    streamEnded_ = true;
}

// Runs the query again under the fields that already exist, so the columns must keep their number,
// names and order; their types are not compared.
void TQueryDataSet::Requery() {
    StartQuery();
    const std::vector<TFieldDef> columns = WithUniqueNames(cursor_->Columns());
    bool unchanged = int(columns.size()) == FieldCount();
    for (int i = 0; unchanged && i < FieldCount(); ++i)
        unchanged = columns[i].Name == Field(i).FieldName();
    if (!unchanged) {
        Close();
        throw EDataSetError("The columns of the query have changed: open it again");
    }
    links_ = LinksToMaster();
    if (uniDirectional_)
        Stream();
    else
        Reload();
}

void TQueryDataSet::Refresh() {
    if (!Active())
        throw EDataSetError("Cannot refresh a closed dataset");
    if (uniDirectional_ || IsEmpty())
        return Requery();
    if (IsEditing())
        Post();
    // Position and key are read before Requery replaces the rows. The key finds the record even if
    // it has moved; without a key, or when the record is gone, the old position serves.
    const qint64 position = RecordIndex();
    QStringList keyNames;
    TRow keyValues;
    try {
        for (const int index : Updater().Key()) {
            keyNames.append(Field(index).FieldName());
            keyValues.push_back(Value(index));
        }
    } catch (const EDataSetError&) {
        // The rows are not those of one table, so only their position identifies them.
    }
    Requery();
    if (keyNames.isEmpty() || !Locate(keyNames, keyValues))
        SetRecordIndex(position);
}

std::vector<std::unique_ptr<TMemoryTable>> TQueryDataSet::FetchAdditionalResults() {
    std::vector<std::unique_ptr<TMemoryTable>> results;
    if (!cursor_)
        return results;
    // Called for its effect: the rest of the first result must be read before NextResult leaves
    // it.
    RecordCount();
    while (cursor_->NextResult()) {
        std::vector<TRow> rows;
        for (TRow row; cursor_->Fetch(row);)
            rows.push_back(row);
        results.push_back(std::make_unique<TMemoryTable>(WithUniqueNames(cursor_->Columns()), std::move(rows)));
    }
    cursor_.reset();
    return results;
}

bool TQueryDataSet::FetchRow(TRow& row) {
    // A null in the master matches nothing, not even a null in the detail, so such a master record
    // has no detail rows.
    const auto isLinked = [&row](const TLink& link) {
        return !link.Value.IsNull() && CompareValues(row[link.Field], link.Value) == 0;
    };
    while (cursor_ && cursor_->Fetch(row))
        if (links_.empty() || std::ranges::all_of(links_, isLinked))
            return true;
    return false;
}

void TQueryDataSet::Stream() {
    // With two rows, three calls give the counts 1, 2 and 2, and the third sets streamEnded_. Only
    // an empty result leaves no current row.
    streamEnded_ = !FetchRow(streamedRow_);
    streamedCount_ += streamEnded_ ? 0 : 1;
    SetCurrentRow(streamedCount_ > 0 ? &streamedRow_ : nullptr);
}

// A stream goes back only by running its query again. That is skipped while the first row is
// current (count 1, not ended) and when there were no rows (count 0, ended).
void TQueryDataSet::First() {
    if (!uniDirectional_)
        TMemoryTable::First();
    else if (streamedCount_ > (streamEnded_ ? 0 : 1))
        Requery();
}

void TQueryDataSet::Next() {
    if (!uniDirectional_)
        TMemoryTable::Next();
    else if (!streamEnded_)
        Stream();
}

bool TQueryDataSet::Eof() const {
    return uniDirectional_ ? streamEnded_ : TMemoryTable::Eof();
}

bool TQueryDataSet::Bof() const {
    // Once a single row has been passed, the count is 1 and the stream has ended, so 1 <= 0 fails
    // and this is no longer the start.
    return uniDirectional_ ? streamedCount_ <= (streamEnded_ ? 0 : 1) : TMemoryTable::Bof();
}

void TQueryDataSet::RequireScrollable() const {
    if (uniDirectional_)
        throw EDataSetError("Operation not allowed on a unidirectional dataset");
}

void TQueryDataSet::Prior() {
    RequireScrollable();
    TMemoryTable::Prior();
}

void TQueryDataSet::Last() {
    RequireScrollable();
    TMemoryTable::Last();
}

void TQueryDataSet::SetRecordIndex(qint64 index) {
    RequireScrollable();
    TMemoryTable::SetRecordIndex(index);
}

qint64 TQueryDataSet::RecordCount() {
    if (!uniDirectional_)
        return TMemoryTable::RecordCount();
    return streamEnded_ ? streamedCount_ : -1;
}

qint64 TQueryDataSet::RecordIndex() const {
    return uniDirectional_ ? streamedCount_ - 1 : TMemoryTable::RecordIndex();
}

TRowUpdater& TQueryDataSet::Updater() {
    // Built from the present fields and kept until Close, since the next Open may bring other
    // columns.
    if (!updater_) {
        std::vector<TFieldDef> columns;
        for (int i = 0; i < FieldCount(); ++i)
            columns.push_back(Field(i).Def());
        updater_ = std::make_unique<TRowUpdater>(RequireConnection(), std::move(columns));
    }
    return *updater_;
}

void TQueryDataSet::ApplyPost(const TRow* oldRow, TRow& newRow) {
    // A row that is still to be fetched must not arrive a second time, as the posted one.
    RecordCount();
    if (oldRow)
        return Updater().Update(*oldRow, newRow);
    // A new detail row takes the master's value in each linked field that was left null; a value
    // entered there stays.
    for (const TLink& link : links_)
        if (newRow[link.Field].IsNull())
            newRow[link.Field] = link.Value;
    Updater().Insert(newRow);
}

void TQueryDataSet::ApplyDelete(const TRow& row) {
    Updater().Delete(row);
}

void TQueryDataSet::SetMasterSource(TQueryDataSet* master) {
    // Checked before anything changes. If A is already the master of B, making B the master of A
    // climbs from B to A, meets this object and raises.
    for (const TQueryDataSet* above = master; above; above = above->master_)
        if (above == this)
            throw EDataSetError("Circular master-detail links are not allowed");
    if (master_)
        std::erase(master_->details_, this);
    master_ = master;
    if (master_)
        master_->details_.push_back(this);
}

std::vector<TQueryDataSet::TLink> TQueryDataSet::LinksToMaster() const {
    std::vector<TLink> links;
    if (!master_ || !master_->Active())
        return links;
    const QStringList own = SplitFieldNames(linkedFields_);
    const QStringList masters = SplitFieldNames(masterFields_);
    // Names are paired by position, and extra ones in the longer list are ignored. With no links
    // at all, FetchRow keeps every row.
    for (qsizetype i = 0; i < std::min(own.size(), masters.size()); ++i)
        links.push_back({FieldByName(own[i]).Index(), master_->FieldByName(masters[i]).Value()});
    return links;
}

void TQueryDataSet::CurrentRecordChanged() {
    for (TQueryDataSet* detail : details_)
        detail->FollowMaster();
}

void TQueryDataSet::FollowMaster() {
    // Links filter the rows that arrive and parameters go to the server, so a change in either
    // needs a new query. A master change that leaves both the same costs nothing.
    if (!Active() || !master_->Active() || (LinksToMaster() == links_ && ParameterValues() == openedWith_))
        return;
    // Settled before Requery, while links_ still holds the values of the master record that the
    // edit belongs to.
    if (IsEditing())
        Modified() ? Post() : Cancel();
    Requery();
}

} // namespace morvane
