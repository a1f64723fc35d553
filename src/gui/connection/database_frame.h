#pragma once

#include "gui/connection/connection_part.h"

class QGridLayout;
class QLabel;

namespace morvane {

/// The database of a connection: a name that can be picked from the server's, or a file that can be browsed for.
class TfrmConnectionDatabase : public TfrmConnectionPart {
    Q_OBJECT

public:
    explicit TfrmConnectionDatabase(QWidget* parent = nullptr);

    QString DatabaseName() const;
    QComboBox* Box() const { return box_; }

    /// Lists the server's databases when the box drops down. A failure leaves the list empty.
    std::function<QStringList()> OnListDatabases;
    /// Shows the browse button. The handler gets the present name, and answers an empty one for Cancel.
    void SetOnBrowse(std::function<QString(const QString& current)> handler);

protected:
    void LoadFromOptions(const TConnectionOptions& options) override;
    void SaveToOptions(TConnectionOptions& options) const override;
    void SetCaption(const QString& caption);
    void AddControl(QWidget* control);

private:
    void FillNames();

    QGridLayout* grid_;
    QLabel* label_;
    QComboBox* box_;
    TAction* browse_;
};

} // namespace morvane
