/// The dialog that "Design query..." opens.
#pragma once

#include "gui/forms/dialog.h"

namespace morvane {

class TDBAQueryBuilder;
class TfrmSQLBuilder;
class TMetaDatabase;

class TfmModalSQLBuilder : public TfmOKDialog {
    Q_OBJECT

public:
    TfmModalSQLBuilder(QWidget* owner, const TDBAQueryBuilder* options, QString text, TMetaDatabase& database);

    /// The built query, with the terminator if the first text had one. A text that the builder could not read comes
    /// back as it was, unless the user has built another query.
    QString GetSQL() const;
    int GetHelpContext() const override { return 20692; }

protected:
    QString GetDefaultCaption() const override;
    void FormShow() override;

private:
    QString text_;
    TMetaDatabase& database_;
    TfrmSQLBuilder* frame_;
};

/// Fills the form manager's slot for the query builder.
void RegisterQueryBuilder();

} // namespace morvane
