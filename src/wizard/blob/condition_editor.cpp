/*
 * Lets the user edit a WHERE condition and try it against the real table. The text lives in the
 * SQL editor alone: the constructor puts it there, GetCondition() reads it back, and the table is
 * used just for its database, its name and the trial count. The caller has to fetch the result, as
 * nothing is written back to it.
 */
#include "wizard/blob/condition_editor.h"

#include "core/localization/localizer.h"
#include "editor/sql/sql_edit.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/common/messages.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/database/database.h"
#include "metadata/tables/field_container.h"
#include "pages/common/controls.h"
#include "platform/text/format.h"
#include "widgets/guard.h"

#include <QVBoxLayout>

namespace morvane {
namespace {

constexpr int kConditionImage = 286;

// Appends the condition as typed, so "ID > 5" ends the statement with " WHERE ID > 5". A blank
// condition would leave a bare WHERE, which is why the test action is disabled for one. The wait
// cursor goes when this returns or raises, before a message box opens.
qint64 CountRows(const TMetaFieldContainer& table, const QString& condition) {
    const TWaitCursor wait;
    return table.GetDatabase()
        ->GetConnection()
        .QueryValue(table.GetRowCountStatement() + " WHERE " + condition)
        .toLongLong();
}

} // namespace

TfrmConditionEditor::TfrmConditionEditor(TMetaFieldContainer& table, const QString& condition, QWidget* parent)
    : TfrmTitled(LookupLangString("langSqlWhereCondition", "Filter (SQL Where condition)"),
                 ObjectImage(kConditionImage), parent),
      table_(table), editor_(CreateFrame<TfrmEdit>(this)) {
    editor_->SetDatabase(table.GetDatabase());
    editor_->SetHyperlinksEnabled(false);
    editor_->SetText(condition);
    TAction* test =
        FrameActions().Add({"aTestCondition", LookupLangString("langTestCondition", "Test condition"),
                            [this] { TestCondition(); }, [this] { return !GetCondition().trimmed().isEmpty(); }});
    Client()->addWidget(editor_, 1);
    Client()->addWidget(NewLine({NewActionButton(test, this)}));
}

QString TfrmConditionEditor::GetCondition() const {
    return editor_->GetText();
}

// Correct means that the database ran the count without an error; a condition that matches 0 rows
// passes too.
void TfrmConditionEditor::TestCondition() const {
    try {
        const qint64 count = CountRows(table_, GetCondition());
        ShowInfoMessage(
            LookupLangString("langFilterConditionIsCorrect", "The filter condition is correct.") + u'\n' +
            Format(LookupLangString("langThereAreSomeRecordsInTheTable", "There are %d record(s) in table %s"), count,
                   table_.GetDisplayName()));
    } catch (const EError& error) {
        ShowErrorMessage(Format(
            "%s\n\n%s: %s", LookupLangString("langFilterConditionIsNotCorrect", "The filter condition is incorrect."),
            LookupLangString("langErrorMessage", "Error message"), error.Message()));
    }
}

} // namespace morvane
