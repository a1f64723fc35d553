/// Asks for the values of the parameters that a SQL text names, before it runs.
#pragma once

#include "driver/query_dataset.h"
#include "gui/forms/dialog.h"
#include "gui/frames/frame_base.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace morvane {

/// The name, a "Null" box and the value of one parameter.
class TfrmParamControls : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmParamControls(QWidget* parent = nullptr);

    /// A NULL value ticks "Null".
    void LoadFromParam(const TQueryParam& param);
    void SaveToParam(TQueryParam& param) const;
    /// The value can be typed while "Null" is not ticked.
    bool IsValueEnabled() const;
    void UpdateControls();
    QCheckBox* NullBox() const { return null_; }
    QLineEdit* ValueEdit() const { return value_; }

private:
    QLabel* name_;
    QCheckBox* null_;
    QLineEdit* value_;
};

class TfmInputParams : public TfmOKDialog {
    Q_OBJECT

public:
    /// One row for each parameter that the text reads; output parameters get none.
    TfmInputParams(QWidget* owner, std::vector<TQueryParam>& params);

    const QList<TfrmParamControls*>& Rows() const { return rows_; }

protected:
    int GetHelpContext() const override { return 20701; }
    bool FormCloseQuery() override;

private:
    std::vector<TQueryParam>& params_;
    QList<TfrmParamControls*> rows_;
    /// The parameter of each row.
    QList<int> indexes_;
};

/// The dialog; true on OK, with the values in the parameters.
bool InputParams(std::vector<TQueryParam>& params, QWidget* owner);

} // namespace morvane
