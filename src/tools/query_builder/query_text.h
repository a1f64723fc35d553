/// Turns the query builder's model into SQL, and SQL into the model.
#pragma once

#include "platform/errors.h"
#include "tools/query_builder/query_model.h"

namespace morvane {

struct TScriptFormat {
    bool UpperCaseKeywords = true;
    int Indent = 2;
};

/// With its subqueries and unions; empty for an empty query.
QString GenerateSQL(const TBuilderQuery& query, const TScriptFormat& format = {});
QString GenerateSQL(const TQueryModel& model, const TScriptFormat& format = {});

class EQueryParserError : public EError {
public:
    EQueryParserError(const QString& reason, int line, int column);

    /// Both count from 1.
    const int Line;
    const int Column;
};

/// One SELECT, which ";" or GO may follow. What the model cannot hold raises EQueryParserError: nothing is dropped.
TQueryModel ParseQuery(const QString& text);

} // namespace morvane
