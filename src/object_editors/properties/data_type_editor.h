/// The property frame of a data type: the type, its size and precision, and the SQL text that they make.
#pragma once

#include "gui/objects/object_properties.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace morvane {

class TNvTypeTreeListPopupEdit;

class TMetaDataType;

class TfrmDataTypeEditor : public TfrmCustomObjectProperties {
    Q_OBJECT

public:
    explicit TfrmDataTypeEditor(QWidget* parent = nullptr);

    TMetaDataType* GetDataType() const;
    bool AppliesImmediately() const override { return true; }
    /// Gives the data type that name, and normalizes its sizes.
    void SetTypeName(const QString& name);

protected:
    void AttachObject() override;
    void FillControls() override;
    void UpdateControlStates() override;

private:
    void Changed(const std::function<void(TMetaDataType& type)>& change);

    TNvTypeTreeListPopupEdit* peFieldType_;
    QSpinBox* edSize_;
    QSpinBox* edPrecision_;
    QLabel* pnlPreview_;
    QLabel* laSize_;
    QLabel* laPrecision_;
    QLabel* laFieldType_;
};

} // namespace morvane
