/// The SQL page of an object editor, which shows the object's creation script read-only, and the body editor of its
/// Properties page, which edits the definition that the object keeps as text.
#pragma once

#include "metadata/framework/object_link.h"
#include "metadata/objects/create_sql_generator.h"

#include <QWidget>

#include <functional>

namespace morvane {

class TfrmSQLEditor;
class TMetaCustomTrigger;
class TMetaObject;

class TfrmSQL : public QWidget {
    Q_OBJECT

public:
    explicit TfrmSQL(QWidget* parent = nullptr);

    /// In body mode the object's definition, read when it was not loaded; otherwise its creation script, read again
    /// from the database first. Nothing without an object.
    void ShowObject(TMetaObject* object);
    QString GetText() const;
    void SetText(const QString& text);
    bool GetModified() const;
    void SetModified(bool modified);
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }
    bool IsBodyMode() const { return bodyMode_; }
    void SetBodyMode(bool bodyMode) { bodyMode_ = bodyMode; }
    /// Null when no SQL editor frame can be made.
    TfrmSQLEditor* EditFrame() const { return edit_; }

    /// What the script holds besides the CREATE statement.
    TCreateSQLOptions Options;
    /// After each change of the text that the user made.
    std::function<void()> OnTextChanged;

private:
    bool EnsureEditor(TMetaObject& object);
    /// After NEW or OLD and a dot, the body offers the columns of the trigger's table; nothing without a trigger.
    void OfferRowFields(TMetaCustomTrigger* trigger);

    TfrmSQLEditor* edit_ = nullptr;
    TNvObjectLink trigger_;
    bool bodyMode_ = false;
    bool readOnly_ = true;
    bool busy_ = false;
};

} // namespace morvane
