/*
 * Edits one query as a title line and an SQL text. CanAccept requires both to be more than blanks,
 * and FormCloseQuery then puts the title to a predicate that the creator passes in, so the dialog
 * needs no access to the list of queries itself. The outcome is read back through Title and SQL.
 */
#include "wizard/export/query_dialog.h"

#include "core/localization/localizer.h"
#include "editor/control/editor_control.h"
#include "editor/sql/sql_edit.h"
#include "gui/common/help.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "pages/common/controls.h"
#include "platform/text/format.h"
#include "widgets/layouts.h"

#include <QLineEdit>

namespace morvane {
namespace {

constexpr int kQueryHelp = 3004;
constexpr QSize kQuerySize(760, 500);

} // namespace

TfmQuery::TfmQuery(QWidget* owner, TMetaDatabase* database, const QString& title, const QString& sql,
                   std::function<bool(const QString&)> isTitleTaken)
    : TfmOKDialog(owner), isTitleTaken_(std::move(isTitleTaken)), title_(NewControl<QLineEdit>("edTitle", title, this)),
      editor_(CreateFrame<TfrmEdit>(this)) {
    setWindowTitle(LookupLangString("langQuery", "Query"));
    SetHelpContext(this, kQueryHelp);
    editor_->SetDatabase(database);
    editor_->SetHyperlinksEnabled(false);
    editor_->SetFormatEnabled(true);
    editor_->SetStoredText(sql);
    Client()->addWidget(NewCaptioned(LookupLangString("langQueryTitle", "Query &Title"), title_));
    Client()->addWidget(editor_, 1);

    const TActionInfo commands[] = {{"aLoadFromFile",
                                     LookupLangString("langLoadFromFile", "&Load From File..."),
                                     [this] { editor_->OpenFile(); },
                                     {},
                                     MenuImage(25)},
                                    {"aSaveToFile",
                                     LookupLangString("langSaveToFile", "&Save To File..."),
                                     [this] { editor_->SaveFile(); },
                                     {},
                                     MenuImage(57)}};
    for (const TActionInfo& command : commands)
        AddLeftButton(NewActionButton(BaseActions().Add(command), this));
    resize(kQuerySize);
}

// Trimmed here, so the blank test and the uniqueness test see the same text: " Sales " counts as
// "Sales".
QString TfmQuery::Title() const {
    return title_->text().trimmed();
}

// Returned untrimmed. CanAccept trims a copy just to tell whether there is any text.
QString TfmQuery::SQL() const {
    return editor_->GetText();
}

bool TfmQuery::CanAccept() const {
    return !Title().isEmpty() && !SQL().trimmed().isEmpty();
}

// A template finds its queries by title, so of two with the same one it would run the first twice.
bool TfmQuery::FormCloseQuery() {
    // Closing with another result skips the test, so a taken title does not hold back a cancel.
    // The exception leaves before the base class gets to agree to the close.
    if (ModalResult() == mrOk && isTitleTaken_(Title()))
        throw EError(Format(LookupLangString("langQueryTitleTaken", "There is a query named '%s' already."), Title()));
    return TfmOKDialog::FormCloseQuery();
}

QWidget* TfmQuery::GetInitialFocusControl() const {
    return &editor_->Editor();
}

} // namespace morvane
