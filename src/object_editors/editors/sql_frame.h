/// The SQL page of an object editor: the object's creation script, read-only.
#pragma once

#include "metadata/objects/create_sql_generator.h"

#include <QWidget>

namespace morvane {

class TfrmSQLEditor;
class TMetaObject;

class TfrmSQL : public QWidget {
    Q_OBJECT

public:
    explicit TfrmSQL(QWidget* parent = nullptr);

    /// Reads the object's details from the database again and shows its script; nothing without an object.
    void ShowObject(TMetaObject* object);
    QString GetText() const;
    /// Null when no SQL editor frame can be made.
    TfrmSQLEditor* EditFrame() const { return edit_; }

    /// What the script holds besides the CREATE statement.
    TCreateSQLOptions Options;

private:
    TfrmSQLEditor* edit_ = nullptr;
    bool busy_ = false;
};

} // namespace morvane
