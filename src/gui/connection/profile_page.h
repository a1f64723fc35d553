#pragma once

#include "gui/options/options_frame.h"

class QLineEdit;

namespace morvane {

class TConnectionOptions;
class TfrmConnectionOptions;

/// The connection page of a database profile. The alias follows the host and the database until the user gives one.
class TfrmProfileConnectionOptionsPage : public TfrmOptionsPage, public IValidatable {
    Q_OBJECT

public:
    /// Answers the alias, or the first of alias(1), alias(2)... that no other profile has.
    using TMakeUnique = std::function<QString(const QString& alias)>;

    /// Takes over the frame. The options and the alias are edited, and must outlive the page.
    TfrmProfileConnectionOptionsPage(TfrmConnectionOptions* frame, TConnectionOptions& options, QString& alias,
                                     TMakeUnique makeUnique, QWidget* parent = nullptr);

    bool IsValid() const override;
    void LoadFromOptions() override;
    void SaveToOptions() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString BuildAlias() const;
    bool IsAliasAutomatic() const;

    TfrmConnectionOptions* frame_;
    TConnectionOptions& options_;
    QString& alias_;
    TMakeUnique makeUnique_;
    QLineEdit* aliasEdit_;
    bool aliasFollows_ = false;
};

} // namespace morvane
