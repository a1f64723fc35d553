/// The SQL Anywhere column dialog: autoincrement, the kind of default, a computed formula and the comment.
#pragma once

#include "object_editors/properties/add_field_dialog.h"

class QPlainTextEdit;

namespace morvane {

class TASAField;

class TfmASAAddField : public TfmAddField {
    Q_OBJECT

public:
    /// In place, Cancel puts back an existing object as it was.
    TfmASAAddField(QWidget* owner, TASAField& field, bool inPlace = true);

protected:
    void InitControls() override;
    void LoadFromObject() override;
    void UpdateControlStates() override;
    /// The text of an expression as it is typed; the list of kinds says whether there is a default.
    void StoreDefault(const QString& text) override;

private:
    TASAField& ASAField() const;
    /// The default kinds on offer: none while autoincrement is on, else the type's without the counters.
    quint32 AllowedKinds() const;
    void FillDefaultKinds();

    QCheckBox* cbAutoincrement_ = nullptr;
    QComboBox* cbDefaultValueKind_ = nullptr;
    QLineEdit* edFormula_ = nullptr;
    QPlainTextEdit* meComment_ = nullptr;
};

} // namespace morvane
