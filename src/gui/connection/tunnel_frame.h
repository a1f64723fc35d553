#pragma once

#include "gui/connection/connection_part.h"
#include "metadata/options/connection_options.h"
#include "widgets/property_rows.h"

class QAbstractButton;

namespace morvane {

enum TTunnelKind { tkSSH = 1, tkHTTP = 2, tkBoth = tkSSH | tkHTTP };

/// How the server is reached: directly or through SSH, or through a web script. It offers the kinds that it is given.
class TfrmConnectionType : public TfrmConnectionPart {
    Q_OBJECT

public:
    explicit TfrmConnectionType(int kinds, QWidget* parent = nullptr);

    bool IsValid() const override;
    /// Puts the SSH host, the proxy and the script's address on top of their recent lists.
    void SaveHistory();

protected:
    void LoadFromOptions(const TConnectionOptions& options) override;
    void SaveToOptions(TConnectionOptions& options) const override;
    void UpdateControlStates() override;

private:
    QWidget* NewSSHPanel();
    QWidget* NewHTTPPanel();
    bool UsesHTTP() const;
    void Configure(const QString& caption, std::vector<TPropertyRow> rows);

    QAbstractButton* direct_ = nullptr;
    QAbstractButton* http_ = nullptr;
    QWidget* sshPanel_ = nullptr;
    QWidget* httpPanel_ = nullptr;
    QComboBox* url_ = nullptr;
    TSSHConnectionOptions ssh_;
    THTTPTunnelOptions tunnel_;
};

} // namespace morvane
