/// Asks for the input values of a stored routine before it runs, and offers the values entered before.
#pragma once

#include "gui/forms/dialog.h"
#include "platform/data/value.h"
#include "tools/sql/parameter_history.h"

class QTableWidget;

namespace morvane {

class TAction;
class TMetaParameters;

class TfmSetParamValues : public TfmOKDialog {
    Q_OBJECT

public:
    explicit TfmSetParamValues(QWidget* owner = nullptr);

    /// Shows a row per input parameter, and with a history key the history, whose newest entry fills the rows.
    void Setup(TMetaParameters& parameters, const QString& historyKey);

    QTableWidget* ValuesGrid() const { return values_; }
    QTableWidget* HistoryGrid() const { return history_; }
    TAction* AllowHistoryAction() const { return allowHistory_; }
    /// Fills the rows from the history entry that the history grid shows in that row.
    void ApplyHistoryRow(int row);
    void DeleteHistoryRow(int row);
    void ClearHistory();
    /// The value of a row, NULL for a row left NULL.
    TValue RowValue(int row) const;
    void SetRowValue(int row, const TValue& value);
    /// The routine has gone: the dialog ends as cancelled and writes nothing.
    void ForgetParameters();

protected:
    int GetHelpContext() const override { return 40110; }
    void FormClose() override;

private:
    void RebuildHistory();
    void ApplyEntry(const THistoryItem& entry);
    THistoryItem* EntryOfRow(int row) const;

    TMetaParameters* parameters_ = nullptr;
    /// The index in the parameter list of each row.
    QList<int> rows_;
    TParametersHistoryStorage storage_;
    QTableWidget* values_;
    QTableWidget* history_;
    TAction* deleteItem_;
    TAction* clearHistory_;
    TAction* allowHistory_;
};

/// The dialog for the routine's parameters; true on OK, with the entered values in the parameters.
bool SetParameterValues(QWidget* owner, TMetaParameters& parameters, const QString& historyKey);

} // namespace morvane
