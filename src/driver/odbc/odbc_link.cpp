/*
 * Drives the ODBC handles and turns failed calls into EDriverError. A link owns its environment,
 * and statements share the link, so connected_ tells them whether their own handles still exist.
 * Failed checks on the link and its statements meet in TOdbcLink::Fail, which reads the diagnostic
 * records, notes a lost connection and throws. Run registers a waiting statement in running_,
 * under a mutex, where Cancel finds it from another thread.
 */
#include "driver/odbc/odbc_link.h"

#include "driver/driver_error.h"
#include "driver/statement_text.h"

#include <QStringList>

namespace morvane {
namespace {

struct TDiagnosis {
    QString State;
    int NativeCode = 0;
    QStringList Messages;
};

// ODBC numbers its diagnostic records from 1, and the loop ends when none is left. A message over
// 4095 bytes is cut, but still counts as a success with information, so it is kept.
TDiagnosis Diagnose(SQLSMALLINT handleType, SQLHANDLE handle) {
    TDiagnosis diagnosis;
    std::array<SQLCHAR, SQL_SQLSTATE_SIZE + 1> state{};
    std::array<SQLCHAR, 4096> message{};
    SQLINTEGER nativeCode = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT record = 1; SQL_SUCCEEDED(SQLGetDiagRec(handleType, handle, record, state.data(), &nativeCode,
                                                             message.data(), message.size(), &length));
         ++record) {
        // The first record gives the state and code. This assignment also replaces Messages, so it
        // must come before the append.
        if (record == 1)
            diagnosis = {FromOdbcText(state.data()), nativeCode};
        diagnosis.Messages.append(FromOdbcText(message.data()).trimmed());
    }
    return diagnosis;
}

/// Other servers have other numbers, so the failures that callers tell apart are known by their standard states.
int CodeOf(const TDiagnosis& diagnosis) {
    if (diagnosis.State == "HY008" || diagnosis.State == "57014")
        return kErrorCancelled;
    if (diagnosis.State == "55P03")
        return kErrorLocked;
    if (diagnosis.State.startsWith("28"))
        return kErrorBadLogin;
    return diagnosis.NativeCode;
}

} // namespace

TOdbcEnvironment::TOdbcEnvironment() {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle_)))
        throw EDriverError("The ODBC driver manager cannot be started");
    // The version must be declared before a connection can be allocated from the environment.
    SQLSetEnvAttr(handle_, SQL_ATTR_ODBC_VERSION, OdbcAttribute(SQL_OV_ODBC3), 0);
}

TOdbcEnvironment::~TOdbcEnvironment() {
    SQLFreeHandle(SQL_HANDLE_ENV, handle_);
}

TOdbcLink::TOdbcLink() {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment_.Handle(), &handle_)))
        Fail(SQL_HANDLE_ENV, environment_.Handle());
}

TOdbcLink::~TOdbcLink() {
    Disconnect();
    SQLFreeHandle(SQL_HANDLE_DBC, handle_);
}

void TOdbcLink::Connect(const QString& connectionString) {
    // SQL_NTS ends the text at its first zero, so any settings after one would be dropped
    // unnoticed.
    if (connectionString.contains(QChar(0)))
        throw EDriverError("A connection setting holds the character 0");
    Check(SQLDriverConnect(handle_, nullptr, OdbcText(connectionString.toUtf8()), SQL_NTS, nullptr, 0, nullptr,
                           SQL_DRIVER_NOPROMPT));
    connected_ = true;
}

void TOdbcLink::Disconnect() {
    // A second call does nothing. The rollback comes first because ODBC refuses to disconnect
    // inside an open transaction.
    if (!std::exchange(connected_, false))
        return;
    SQLEndTran(SQL_HANDLE_DBC, handle_, SQL_ROLLBACK);
    SQLDisconnect(handle_);
}

bool TOdbcLink::IsAlive() const {
    SQLULEN dead = SQL_CD_FALSE;
    // A driver that does not know the attribute leaves it alone, and counts as alive.
    SQLGetConnectAttr(handle_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    return connected_ && !broken_ && dead != SQL_CD_TRUE;
}

void TOdbcLink::Cancel() {
    // The lock is held through SQLCancel, so Run cannot clear running_ and return, which would let
    // the statement be freed, while the handle is in use.
    const std::lock_guard lock(runningMutex_);
    if (running_)
        SQLCancel(running_);
}

void TOdbcLink::SetRunning(SQLHSTMT statement) {
    const std::lock_guard lock(runningMutex_);
    running_ = statement;
}

void TOdbcLink::Check(SQLRETURN result) {
    if (!SQL_SUCCEEDED(result))
        Fail(SQL_HANDLE_DBC, handle_);
}

void TOdbcLink::Fail(SQLSMALLINT handleType, SQLHANDLE handle) {
    const TDiagnosis diagnosis = Diagnose(handleType, handle);
    broken_ = broken_ || (connected_ && (diagnosis.State.startsWith("08") || diagnosis.State == "57P01"));
    const QString message = MaskPasswords(diagnosis.Messages.join('\n'));
    throw EDriverError(message.isEmpty() ? "The ODBC driver failed and gave no reason" : message, CodeOf(diagnosis));
}

TOdbcStatement::TOdbcStatement(std::shared_ptr<TOdbcLink> link) : link_(std::move(link)) {
    link_->Check(SQLAllocHandle(SQL_HANDLE_STMT, link_->Handle(), &handle_));
}

TOdbcStatement::~TOdbcStatement() {
    // SQLDisconnect has already freed the statement handles of a closed link.
    if (link_->IsConnected())
        SQLFreeHandle(SQL_HANDLE_STMT, handle_);
}

SQLHSTMT TOdbcStatement::Handle() const {
    if (!link_->IsConnected())
        throw EDriverError("Not connected to a database", kErrorNotConnected);
    return handle_;
}

bool TOdbcStatement::Check(SQLRETURN result) {
    if (result != SQL_NO_DATA && !SQL_SUCCEEDED(result))
        Fail();
    return result != SQL_NO_DATA;
}

int TOdbcStatement::ColumnCount() {
    SQLSMALLINT count = 0;
    Call(SQLNumResultCols, &count);
    return count;
}

bool TOdbcStatement::SeekResultSet() {
    // An UPDATE followed by a SELECT reports 0 columns first; SQLMoreResults then moves to the
    // SELECT, whose column count ends the loop.
    while (ColumnCount() == 0)
        if (!Run(SQLMoreResults))
            return false;
    return true;
}

} // namespace morvane
