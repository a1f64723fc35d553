#include "object_editors/editors/sql_frame.h"

#include "editor/sql/sql_edit.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/objects/meta_object.h"
#include "platform/widgets/layouts.h"
#include "tools/sql/sql_edit_frame.h"

#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace morvane {

TfrmSQL::TfrmSQL(QWidget* parent) : QWidget(parent) {
    NewColumn(this);
}

void TfrmSQL::ShowObject(TMetaObject* object) {
    if (busy_)
        return;
    const QScopedValueRollback busy(busy_, true);
    if (edit_)
        edit_->SetText({});
    if (!object)
        return;
    if (!edit_) {
        // The frame binds to a database when it is made; the page makes a new one at each visit.
        edit_ = GetDBAFormManager().CreateSQLEditFrame(this, object->GetDatabase());
        if (!edit_)
            return;
        edit_->Editor().SetReadOnly(true);
        layout()->addWidget(edit_);
    }
    GetFormManager().GetBehaviourManager().RefreshDetails(*object);
    TCreateSQLGenerator generator(Options);
    object->Accept(generator);
    edit_->Editor().SetReadOnly(false);
    edit_->SetText(generator.GetSQL());
    edit_->SetModified(false);
    edit_->Editor().SetReadOnly(true);
}

QString TfrmSQL::GetText() const {
    return edit_ ? edit_->GetText() : QString();
}

} // namespace morvane
