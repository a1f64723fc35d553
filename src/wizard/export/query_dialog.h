#pragma once

#include "gui/forms/dialog.h"

class QLineEdit;

namespace morvane {

class TfrmEdit;
class TMetaDatabase;

/// Asks for the title and the text of a query.
class TfmQuery : public TfmOKDialog {
    Q_OBJECT

public:
    /// The editor completes names from the database, which may be null.
    TfmQuery(QWidget* owner, TMetaDatabase* database, const QString& title, const QString& sql,
             std::function<bool(const QString&)> isTitleTaken);

    QString Title() const;
    QString SQL() const;

protected:
    bool CanAccept() const override;
    bool FormCloseQuery() override;
    QWidget* GetInitialFocusControl() const override;

private:
    std::function<bool(const QString&)> isTitleTaken_;
    QLineEdit* title_;
    TfrmEdit* editor_;
};

} // namespace morvane
