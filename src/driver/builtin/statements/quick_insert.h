#pragma once

#include "driver/builtin/statements/batch.h"
#include "driver/statement_text.h"

namespace morvane::builtin {

/// Runs a batch that is one INSERT of a row of literals into the table and columns of the session's last INSERT,
/// spelt as there, without tokenizing it: an import sends a million of them. False, having done nothing, for any
/// other batch, which then goes the whole way.
bool RunQuickInsert(TSession& session, QStringView sql, TBatchOutcome& outcome);
/// The same for a statement whose long texts stand apart, each as the whole of a string literal. Their room goes to
/// their UTF-8 while the row is stored, and they come back when it fails. False, having done nothing, when the
/// statement is no such INSERT, or when a long text would not stand in its literal as it is.
bool RunQuickInsert(TSession& session, TSplicedStatement& statement, TBatchOutcome& outcome);

/// Reads the table and columns of an INSERT, as its first row does, so that rows of literals into them go the quick
/// way from now on; changes no row. False when the text is no INSERT or its table or columns are at fault.
bool PrepareInsert(TSession& session, const QString& sql);

/// Prepares the INSERT that `sql` begins as PrepareInsert does, and casts rows for it on any thread, each only where
/// every value casts as its literal in such an INSERT would. Null where `sql` is no such INSERT.
std::unique_ptr<TRowCaster> InsertCaster(TSession& session, const QString& sql);
/// Stores a row of such a caster as its INSERT of literals would. False, having done nothing, when the session has
/// prepared another INSERT since, or the table has changed.
bool RunCastInsert(TSession& session, const TCastRow& row, TBatchOutcome& outcome);

} // namespace morvane::builtin
