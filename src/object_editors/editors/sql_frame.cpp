/*
 * Shows one object's SQL in an editor frame that is created on first need and then reused.
 * ShowObject clears the old text, obtains either the stored body or a generated script, and puts
 * it in as unmodified text. A busy flag covers that whole run, so its own text changes are not
 * reported as edits and nested calls return at once. The read-only wish is kept apart from the
 * editor, so it can be set before the editor exists.
 */
#include "object_editors/editors/sql_frame.h"

#include "core/localization/localizer.h"
#include "driver/statement_text.h"
#include "editor/sql/sql_edit.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/objects/meta_object.h"
#include "metadata/tables/field.h"
#include "metadata/tables/trigger.h"
#include "tools/sql/sql_edit_frame.h"
#include "widgets/layouts.h"

#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace morvane {

TfrmSQL::TfrmSQL(QWidget* parent) : QWidget(parent) {
    NewColumn(this);
}

bool TfrmSQL::EnsureEditor(TMetaObject& object) {
    if (edit_)
        return true;
    // The frame binds to a database when it is made; the page makes a new one at each visit.
    edit_ = GetDBAFormManager().CreateSQLEditFrame(this, object.GetDatabase());
    // Nothing is remembered about a failure, so the next ShowObject tries again.
    if (!edit_)
        return false;
    edit_->Editor().SetReadOnly(readOnly_);
    edit_->Editor().GetChangeNotifier().Add(this, [this] {
        if (!busy_ && OnTextChanged)
            OnTextChanged();
    });
    layout()->addWidget(edit_);
    return true;
}

void TfrmSQL::ShowObject(TMetaObject* object) {
    if (busy_)
        return;
    // The rollback resets the flag on every way out, including the early return below.
    const QScopedValueRollback busy(busy_, true);
    if (edit_)
        SetText({});
    if (!object || !EnsureEditor(*object))
        return;
    QString text;
    // Body mode applies only to objects that keep a body; others get the generated script even in
    // this mode.
    if (auto* body = dynamic_cast<IBodyContainer*>(object); bodyMode_ && body) {
        GetFormManager().GetBehaviourManager().LoadBody(*object);
        text = body->GetDefinition();
        // For an object that is not a trigger the cast gives null, which clears the trigger left
        // by an earlier object.
        OfferRowFields(dynamic_cast<TMetaCustomTrigger*>(object));
    } else {
        TCommonFormManager& forms = GetFormManager();
        if (isVisible())
            forms.StartProgress(this,
                                LookupLangString("langRefreshingObjectDefinition", "Refreshing object definition..."));
        // Leaving the block runs this, whether the script was generated or an exception was
        // caught.
        const auto stop = qScopeGuard([&forms, this] {
            if (isVisible())
                forms.StopProgress();
        });
        try {
            // The refresh comes before the generator visits the object, so the script is written
            // from current details.
            forms.GetBehaviourManager().RefreshDetails(*object);
            TCreateSQLGenerator generator(Options);
            object->Accept(generator);
            // A password or key that waits to be applied is in the statements, but is not shown.
            text = MaskPasswords(generator.GetSQL());
        } catch (const std::exception& error) {
            // A definition that cannot be written leaves the page empty; the reason goes to the log.
            qWarning("No definition of %s: %s", qUtf8Printable(object->GetFullName()), error.what());
        }
    }
    SetText(text);
    // Loading text is not an edit, so the modified mark is cleared after the text is in.
    SetModified(false);
}

// Needs the editor to exist, which ShowObject ensures first. The callback reads the trigger
// through the link at each completion instead of capturing the pointer. A qualifier that the
// trigger does not know gives an empty caption and leaves the list as it was.
void TfrmSQL::OfferRowFields(TMetaCustomTrigger* trigger) {
    trigger_.SetObject(trigger);
    edit_->Editor().OnCompleteQualifier = [this](const QString& qualifier, TCompletionList& list) {
        const auto* shown = dynamic_cast<const TMetaCustomTrigger*>(trigger_.GetObject());
        const TTriggerCompletion rows = shown ? shown->GetCompletionItems(qualifier) : TTriggerCompletion();
        if (rows.Caption.isEmpty())
            return;
        list.Title = rows.Caption;
        for (const TMetaField* field : rows.Fields)
            list.Items.append({TCompletionKind::Field, field->GetName(), field->GetDescriptionText(acClassCaption),
                               field->GetDataTypeText()});
    };
}

QString TfrmSQL::GetText() const {
    return edit_ ? edit_->GetText() : QString();
}

void TfrmSQL::SetText(const QString& text) {
    if (!edit_)
        return;
    // A read-only editor refuses text from outside as it refuses typing.
    edit_->Editor().SetReadOnly(false);
    edit_->SetText(text);
    // Restores the wish held in readOnly_, which the lines above did not touch.
    edit_->Editor().SetReadOnly(readOnly_);
}

bool TfrmSQL::GetModified() const {
    return edit_ && edit_->Editor().GetModified();
}

void TfrmSQL::SetModified(bool modified) {
    if (edit_)
        edit_->SetModified(modified);
}

void TfrmSQL::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (edit_)
        edit_->Editor().SetReadOnly(readOnly);
}

} // namespace morvane
