/// The dialog that adds or edits a column: name, type, size, precision, default, NOT NULL and primary key.
#pragma once

#include "object_editors/properties/meta_object_dialogs.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace morvane {

class TMetaField;
class TNvTypeTreeListPopupEdit;

/// Edits go into the column at once; Cancel, or a refused OK, puts the column back as it was.
class TfmAddField : public TfmAddTypedObject {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 20100;

    /// In place, Cancel puts back an existing object as it was.
    TfmAddField(QWidget* owner, TMetaField& field, bool inPlace = true);

    TMetaField& Field() const;
    /// What the preview shows: the type as the dialect writes it.
    QString DescribeType() const;

protected:
    void InitControls() override;
    void LoadFromObject() override;
    void UpdateControlStates() override;
    bool CanAccept() const override;
    QString ChosenTypeName() const override;
    void NormalizeAfterEdit() override;

    /// Descendants add their controls below the flags.
    QGridLayout* Flags() const { return flags_; }
    QCheckBox* PrimaryBox() const { return chPrimary_; }
    virtual void StoreDefault(const QString& text);
    virtual void FillDefault();

    QComboBox* edDefaultString_ = nullptr;
    QLabel* laDefaultValue_ = nullptr;

private:
    QLineEdit* edFieldName_ = nullptr;
    TNvTypeTreeListPopupEdit* fieldType_ = nullptr;
    QSpinBox* edSize_ = nullptr;
    QSpinBox* edPrecision_ = nullptr;
    QCheckBox* chNotNull_ = nullptr;
    QCheckBox* chPrimary_ = nullptr;
    QLabel* preview_ = nullptr;
    QGridLayout* flags_ = nullptr;
};

} // namespace morvane
