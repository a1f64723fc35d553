#pragma once

#include "metadata/connection/eng_query_object.h"
#include "platform/errors.h"

#include <functional>

namespace morvane {

/// Runs a script statement by statement, split as its connection's dialect splits, and reports each by its index.
class TEngBatch : public TEngQueryObject {
public:
    using TEngQueryObject::TEngQueryObject;

    QString GetSQL() const override { return script_; }
    void SetSQL(const QString& script) override { script_ = script; }
    /// On by default: the first failure is raised and ends the run.
    bool GetStopOnError() const { return stopOnError_; }
    void SetStopOnError(bool on) { stopOnError_ = on; }

    void ExecuteScript();

    /// Fires after every statement, also a failed one. Indexes count from 0.
    std::function<void(int index, const QString& text)> OnStatement;
    std::function<void(int index, const EError& error, const QString& text)> OnStatementError;

private:
    QString script_;
    bool stopOnError_ = true;
};

} // namespace morvane
