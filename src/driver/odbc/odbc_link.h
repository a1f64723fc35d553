#pragma once

// The ODBC handles, each owned by an object that turns its failures into EDriverError. Text crosses as UTF-8.

#include <QString>

#include <memory>
#include <mutex>

#include <sql.h>
#include <sqlext.h>

namespace morvane {

inline QString FromOdbcText(const SQLCHAR* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

/// ODBC's input texts are not declared const, but are never written to.
inline SQLCHAR* OdbcText(const QByteArray& text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData()));
}

inline SQLPOINTER OdbcAttribute(SQLULEN number) {
    return reinterpret_cast<SQLPOINTER>(number);
}

class TOdbcEnvironment {
public:
    TOdbcEnvironment();
    ~TOdbcEnvironment();
    Q_DISABLE_COPY_MOVE(TOdbcEnvironment)

    SQLHENV Handle() const { return handle_; }

private:
    SQLHENV handle_ = SQL_NULL_HENV;
};

/// A connection handle. Its statements share it, so that one that outlives the connection can tell.
class TOdbcLink {
public:
    TOdbcLink();
    ~TOdbcLink();
    Q_DISABLE_COPY_MOVE(TOdbcLink)

    void Connect(const QString& connectionString);
    /// Rolls back, and frees every statement handle.
    void Disconnect();
    bool IsConnected() const { return connected_; }
    bool IsAlive() const;
    /// Whether a call failed because the link is gone.
    bool IsBroken() const { return broken_; }
    /// Stops the call that is running on one of its statements. Safe from any thread.
    void Cancel();

    SQLHDBC Handle() const { return handle_; }
    /// Raises when a call on the connection handle failed.
    void Check(SQLRETURN result);

private:
    friend class TOdbcStatement;
    [[noreturn]] void Fail(SQLSMALLINT handleType, SQLHANDLE handle);
    void SetRunning(SQLHSTMT statement);

    TOdbcEnvironment environment_;
    SQLHDBC handle_ = SQL_NULL_HDBC;
    bool connected_ = false;
    bool broken_ = false;
    std::mutex runningMutex_;
    SQLHSTMT running_ = SQL_NULL_HSTMT;
};

class TOdbcStatement {
public:
    explicit TOdbcStatement(std::shared_ptr<TOdbcLink> link);
    ~TOdbcStatement();
    Q_DISABLE_COPY_MOVE(TOdbcStatement)

    TOdbcLink& Link() const { return *link_; }
    /// Raises once the connection has closed.
    SQLHSTMT Handle() const;

    /// Calls an ODBC function on the statement and raises when it fails. False when it answers "no data".
    template <class TFunction, class... TArguments>
    bool Call(TFunction function, TArguments... arguments) {
        return Check(function(Handle(), arguments...));
    }

    /// The same for a call that waits for the server, and can be cancelled.
    template <class TFunction, class... TArguments>
    bool Run(TFunction function, TArguments... arguments) {
        link_->SetRunning(Handle());
        const SQLRETURN result = function(handle_, arguments...);
        link_->SetRunning(SQL_NULL_HSTMT);
        return Check(result);
    }

    /// Stays on the current result when it has columns, else moves on to one that has. False when none is left.
    bool SeekResultSet();
    int ColumnCount();
    /// Raises what the last call reported.
    [[noreturn]] void Fail() { link_->Fail(SQL_HANDLE_STMT, handle_); }

private:
    bool Check(SQLRETURN result);

    std::shared_ptr<TOdbcLink> link_;
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

} // namespace morvane
