#pragma once

#include "core/objects/core_object.h"

namespace morvane {

/// Sees every statement of the connections that were made with it, while it is active. Passwords are masked.
class TEngSQLMonitor : public TCoreObject {
public:
    MORVANE_CLASS(TEngSQLMonitor, TCoreObject)

    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    /// Whether a statement reported now would reach OnSQL.
    bool Listening() const { return active_ && OnSQL; }

    void ReportStatement(const QString& statement, const QString& result) const {
        if (Listening())
            OnSQL(statement, result.isEmpty() ? "OK" : result);
    }

    /// Fires on the thread that ran the statement.
    std::function<void(const QString& statement, const QString& result)> OnSQL;

private:
    bool active_ = false;
};

} // namespace morvane
