#pragma once

#include "metadata/connection/eng_connection.h"

namespace morvane {

/// A connection to a SQL Anywhere server, or to the built-in database that stands in for one. What its statements send
/// to the client (MESSAGE ... TO CLIENT) is its server output.
class TASAConnection : public TEngConnection, public IServerOutput {
public:
    MORVANE_CLASS(TASAConnection, TEngConnection)

    using TEngConnection::TEngConnection;

    void ApplyOptions(const TConnectionOptions& options) override;

    /// The network address is the driver property "CommLinks". A local server has none, and so no port either.
    QString GetHost() const override;
    void SetHost(const QString& host) override;
    int GetPort() const override;
    void SetPort(int port) override;
    bool IsWindowsAuth() const override { return Settings().IsPropertyYes("INT"); }
    void SetWindowsAuth(bool on) override { SetSwitch("INT", on); }
    QString GetEngineName() const { return Settings().EngineName; }
    bool GetAutoStart() const { return Settings().IsPropertyYes("ASTART"); }
    bool GetAutoStop() const { return Settings().IsPropertyYes("ASTOP"); }

    /// These two are read at every connect.
    const QString& Charset() const { return charset_; }
    bool IsDBA() const { return isDBA_; }
    bool IsUTF8() const override;

    QString GetConnectionProperty(const QString& name);
    /// For this connection only. Does nothing when either text is empty.
    void SetOption(const QString& name, const QString& value);

    int GetMaxServerMajorVersion() const override { return 17; }
    bool SupportsQueryCancel() const override { return true; }
    TStatementParserClass GetSplitterClass() const override;
    void SetExplicitTransactions(bool on) override { SetAutoCommit(!on); }
    void StartTransaction() override { Execute("BEGIN TRANSACTION"); }
    bool InTransaction() override;

    /// Switching it on drops what came before.
    void SetOutputEnabled(bool on) override;
    QString GetOutputText() const override { return output_.join("\r\n"); }
    QStringList FetchOutput() override;

protected:
    QString GetProtocol() const override { return "ASA10"; }
    TNvVersion GetServerVersion() override;
    qint64 GetConnectionNumber() override { return QueryValueInt64("SELECT CONNECTION_PROPERTY('Number')"); }
    void AfterConnectHook() override;
    // The statement syncs; only the driver knows how to leave that to a later commit.
    void DoCommit(TDurability durability) override {
        durability == TDurability::Durable ? (void)Execute("COMMIT") : Driver().Commit(durability);
    }
    void DoRollback() override { Execute("ROLLBACK"); }

private:
    void SetAddress(const QString& host, int port);
    void SetSwitch(const QString& property, bool on) { Settings().SetProperty(property, on ? "YES" : "NO"); }

    QString charset_;
    bool isDBA_ = false;
    bool outputEnabled_ = false;
    /// Every line since the output was switched on.
    QStringList output_;
};

} // namespace morvane
