/// What every transfer needs of its database: objects by their stored names, and their rows.
#pragma once

#include "metadata/connection/eng_dataset.h"
#include "metadata/loading/object_reference.h"

namespace morvane {

using TSourceResolver = TMetaObjectReference::TResolver;

class TMetaFieldContainer;

/// The loaded table of that name, else the view, else null.
TMetaFieldContainer* FindTableOrView(const TMetaDatabase& database, const QString& name);
/// The same as a resolver, which borrows the database.
TSourceResolver TableOrViewResolver(const TMetaDatabase& database);
/// The message for a table, view or query that a job names and the database lacks.
QString MissingObjectMessage(const QString& name);
QString NoColumnChosenMessage(const QString& sourceName);
/// The message for a column that a job names and its source has no longer.
QString MissingColumnMessage(const QString& sourceName, const QString& columnName);
/// The container's fields, loaded first when they never were.
TMetaFields& LoadedFields(TMetaFieldContainer& container);

/// The rows of a statement, to be read once in flat memory. Raises when the statement fails.
std::unique_ptr<TEngDataset> OpenRowStream(TEngConnection& connection, const QString& sql);

/// A file name for an object's data: its name without path separators, with "_2", "_3" and so on before the extension
/// while one of `taken` has it.
QString MakeItemFileName(const QString& objectName, const QString& extension, const QStringList& taken);

} // namespace morvane
