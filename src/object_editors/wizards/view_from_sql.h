/// "Create view from SQL": a new view whose query is a given text. The dialog asks for its name, schema and
/// properties, and the chosen text command does what the user wants with its CREATE statement.
#pragma once

#include "tools/sql/text_command_frames.h"

namespace morvane {

class TfrmMetaObjectComboBox;
class TfrmObjectProperties;
class TMetaDatabase;
class TMetaView;

class TfrmGenerateViewFromSQL : public TfrmGenerateCustomScript, public IValidatable {
    Q_OBJECT

public:
    /// Both are borrowed; the frame of the view's properties comes from the form manager.
    TfrmGenerateViewFromSQL(TMetaView& view, TMetaDatabase& database, QWidget* parent = nullptr);

    /// The properties frame has what it needs, such as the view's name.
    bool IsValid() const override;
    /// Writes the entered values into the view, and moves it into the chosen schema. Raises when that fails.
    void ApplyChanges();

    TfrmMetaObjectComboBox& SchemaBox() const { return *schema_; }
    /// Null when the dialect has no frame for views.
    TfrmObjectProperties* PropertiesFrame() const { return properties_; }

private:
    TMetaView& view_;
    TMetaDatabase& database_;
    QWidget* pnlSchema_;
    TfrmMetaObjectComboBox* schema_;
    TfrmObjectProperties* properties_ = nullptr;
};

/// The command behind the form manager's CreateViewFromSQL; false after Cancel.
bool CreateViewFromSQL(const QString& text, TMetaDatabase& database);

} // namespace morvane
