#pragma once

#include <QString>

#include <atomic>

namespace morvane {

class TEngConnection;

/// Something that runs a SQL text on an engine connection, which it borrows.
class TEngQueryObject {
public:
    explicit TEngQueryObject(TEngConnection* connection) : connection_(connection) {}
    virtual ~TEngQueryObject() = default;
    Q_DISABLE_COPY_MOVE(TEngQueryObject)

    TEngConnection* GetConnection() const { return connection_; }
    virtual void SetConnection(TEngConnection* connection) { connection_ = connection; }
    virtual QString GetSQL() const = 0;
    virtual void SetSQL(const QString& sql) = 0;

    /// Makes the running statement fail, where the connection can do that. Safe from any thread.
    void Cancel();
    /// Whether the last run was cancelled.
    bool IsCancelled() const { return cancelled_; }

protected:
    /// Checks the link before a run; raises when there is no connection to run on.
    TEngConnection& BeginRun();

private:
    TEngConnection* connection_;
    std::atomic<bool> cancelled_ = false;
};

} // namespace morvane
