#pragma once

#include "gui/connection/database_frame.h"
#include "gui/connection/tunnel_frame.h"

class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;

namespace morvane {

/// What the connection frame has to know of a dialect.
struct TConnectionOptionsFrameHelper {
    /// An empty option set; it also says which options the dialect has.
    std::function<TOwned<TConnectionOptions>()> CreateOptions;
    QString HostTerm;
    QString WindowsAuthTerm;
    /// Empty when the dialect cannot list a server's databases.
    std::function<QStringList(const TConnectionOptions&)> ListDatabases;
    bool CanBrowse = false;
};

struct TConnectionFrameFlags {
    bool WithDatabase = true;
    int TunnelKinds = tkBoth;
    bool ForceServerOptions = false;
    bool AllowClientEncoding = true;
};

/// Asks for everything that a connection needs, showing what the dialect has of it.
class TfrmConnectionOptions : public TfrmConnectionPart {
    Q_OBJECT

public:
    explicit TfrmConnectionOptions(TConnectionOptionsFrameHelper helper, const TConnectionFrameFlags& flags = {},
                                   QWidget* parent = nullptr);

    /// Every required field is filled.
    bool IsValid() const override;

    /// The history is loaded when the frame is made; saving puts the present host, and the tunnel's hosts, on top
    /// of their lists.
    void LoadHostHistory();
    void SaveHostHistory();
    /// The databases of the server that the frame names, over a connection of its own.
    QStringList ListDatabases() const;

    QComboBox* HostBox() const { return host_; }
    /// Null without a database part, and until the frame is initialized.
    TfrmConnectionDatabase* DatabaseFrame() const { return database_; }

protected:
    virtual TfrmConnectionDatabase* CreateDatabaseFrame() { return new TfrmConnectionDatabase; }
    virtual bool IsDatabaseRequired() const { return true; }
    virtual bool IsPasswordRequired() const { return false; }
    virtual bool CanListDatabases() const { return true; }

    void AfterConstruction() override;
    void LoadFromOptions(const TConnectionOptions& options) override;
    void SaveToOptions(TConnectionOptions& options) const override;
    void UpdateControlStates() override;

    QSpinBox* PortBox() const { return port_; }
    /// Adds a captioned control to the server options, right of the host.
    void AddServerField(const QString& caption, QWidget* control);

private:
    void CreateServerOptions();
    void CreateCredentials();
    void CreateTunnelFrame();
    void AddDatabaseFrame();
    bool UsesWindowsAuth() const;
    bool ShowsHost() const;
    bool ShowsEncoding() const;

    TConnectionOptionsFrameHelper helper_;
    TConnectionFrameFlags flags_;
    TOwned<TConnectionOptions> facts_;
    QVBoxLayout* column_;
    QHBoxLayout* serverRow_ = nullptr;
    QComboBox* host_ = nullptr;
    QSpinBox* port_ = nullptr;
    QLineEdit* login_ = nullptr;
    QLineEdit* password_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QCheckBox* windowsAuth_ = nullptr;
    TfrmConnectionType* tunnel_ = nullptr;
    TfrmConnectionDatabase* database_ = nullptr;
};

} // namespace morvane
