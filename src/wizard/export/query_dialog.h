#pragma once

#include "gui/forms/dialog.h"

class QLineEdit;

namespace morvane {

class TfrmEdit;
class TMetaDatabase;
class TMetaQuery;

/// Asks for the title and the text of one of the database's saved queries, without changing it.
class TfmQuery : public TfmOKDialog {
    Q_OBJECT

public:
    TfmQuery(QWidget* owner, TMetaDatabase& database, const TMetaQuery& query);

    QString Title() const;
    QString SQL() const;

protected:
    bool CanAccept() const override;
    bool FormCloseQuery() override;
    QWidget* GetInitialFocusControl() const override;

private:
    const TMetaDatabase& database_;
    const TMetaQuery& query_;
    QLineEdit* title_;
    TfrmEdit* editor_;
};

} // namespace morvane
