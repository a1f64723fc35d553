/// The dialog that adds or edits a parameter of a routine: name, data type and scope.
#pragma once

#include "object_editors/properties/meta_object_dialogs.h"

class QComboBox;
class QLineEdit;

namespace morvane {

class TNvTypeTreeListPopupEdit;

class TMetaParameter;

/// Edits go into the parameter at once; Cancel, or a refused OK, puts the parameter back as it was.
class TfmAddParameter : public TfmAddTypedObject {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 20103;

    /// In place, Cancel puts back an existing object as it was.
    TfmAddParameter(QWidget* owner, TMetaParameter& parameter, bool inPlace = true);

    TMetaParameter& Parameter() const;

protected:
    void InitControls() override;
    void LoadFromObject() override;
    void UpdateControlStates() override;
    bool CanAccept() const override;
    QString ChosenTypeName() const override;

private:
    QLineEdit* edParamName_ = nullptr;
    TNvTypeTreeListPopupEdit* dataType_ = nullptr;
    QComboBox* cbScope_ = nullptr;
};

} // namespace morvane
