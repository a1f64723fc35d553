/*
 * Adds a page to the creation wizard on which the body of the new object is written in an SQL
 * editor. PageEntered shows the object in the editor, and StorePage writes the trimmed text back
 * as its definition. The first visit also takes a caret marker, a lone "|", out of the text and
 * places the caret there. That visit sets markerTaken_, without which StorePage leaves the
 * definition alone.
 */
#include "object_editors/wizards/create_body_wizard.h"

#include "core/localization/localizer.h"
#include "editor/control/editor_control.h"
#include "editor/sql/sql_edit.h"
#include "gui/common/images.h"
#include "gui/frames/titles.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/database/database.h"
#include "metadata/objects/interfaces.h"
#include "metadata/objects/meta_object.h"
#include "object_editors/editors/sql_frame.h"
#include "tools/sql/sql_edit_frame.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QHBoxLayout>

namespace morvane {
namespace {

// Null when there is no object yet or its class has no body, so callers test the result first.
IBodyContainer* BodyOf(TMetaObject* object) {
    return dynamic_cast<IBodyContainer*>(object);
}

/// Blanks and line breaks at both ends are no part of a body.
QString TrimBody(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    // For "\n  x \n" start stops at 3 and end at 4, which leaves "x". In a text of blanks alone
    // the two meet, and the result is empty.
    return text.mid(start, end - start);
}

} // namespace

// Removes the first "|" that has no other "|" next to it and returns its position, or returns -1
// and leaves the text alone. In "a || b |c" the pair at 2 and 3 is passed over as an operator, and
// the mark at 7 goes, which leaves "a || b c" and returns 7.
qsizetype TakeCaretMarker(QString& text) {
    for (qsizetype at = text.indexOf(u'|'); at >= 0; at = text.indexOf(u'|', at + 1)) {
        const bool before = at > 0 && text[at - 1] == u'|';
        const bool after = at + 1 < text.size() && text[at + 1] == u'|';
        if (before || after) {
            // Past the whole operator.
            while (at + 1 < text.size() && text[at + 1] == u'|')
                ++at;
            continue;
        }
        text.remove(at, 1);
        return at;
    }
    return -1;
}

TfmCreateBodyObjectWizard::TfmCreateBodyObjectWizard(QWidget* owner) : TfmCreateBodyObjectWizard(owner, true) {}

TfmCreateBodyObjectWizard::TfmCreateBodyObjectWizard(QWidget* owner, bool addPages)
    : TfmCreateMetaObjectWizard(owner, false), tsBody_(CreateBodyPage()) {
    setObjectName("fmCreateBodyObjectWizard");
    SetPageCommentTemplate(tsBody_, LookupLangString("langSpecifyDefinition", "Specify %s definition (you can also do "
                                                                              "it later using non-modal editor)"));
    // With addPages false the body page is created but no page is added here, so a derived class
    // can add the pages in an order of its own.
    if (addPages) {
        for (QWidget* page : {&BeginPage(), &OptionsPage(), &SubItemsPage(), tsBody_, &FinishPage()})
            AddStandardPage(page);
    }
}

QWidget* TfmCreateBodyObjectWizard::CreateBodyPage() {
    auto* page = new QWidget;
    page->setObjectName("tsBody");
    QVBoxLayout* column = NewColumn(page);
    frmTitleBody_ = CreateFrame<TfrmTitle>(QString(), MenuImage(49), page);
    frmTitleBody_->setObjectName("frmTitleBody");
    frmBody_ = new TfrmSQL(page);
    frmBody_->setObjectName("frmBody");
    frmBody_->SetBodyMode(true);
    frmBody_->SetReadOnly(false);
    pnlBodyAdditional_ = new QWidget(page);
    pnlBodyAdditional_->setObjectName("pnlBodyAdditional");
    auto* row = new QHBoxLayout(pnlBodyAdditional_);
    row->setContentsMargins(0, 0, 0, 0);
    laShowQueryBuilder_ = new TLinkLabel(LookupLangString("langDesignInQueryBuilder", "Design in query builder"));
    laShowQueryBuilder_->setObjectName("laShowQueryBuilder");
    laShowQueryBuilder_->OnClick = [this] { DesignInQueryBuilder(); };
    row->addStretch();
    row->addWidget(laShowQueryBuilder_);
    column->addWidget(frmTitleBody_);
    column->addWidget(frmBody_, 1);
    column->addWidget(pnlBodyAdditional_);
    return page;
}

void TfmCreateBodyObjectWizard::UpdateOptionPages() {
    TfmCreateMetaObjectWizard::UpdateOptionPages();
    const IBodyContainer* body = BodyOf(GetNewObject());
    // The interface alone is not enough: an object can have it and still report no body, and then
    // the page is hidden.
    SetPageVisible(tsBody_, body && body->HasBody());
    if (!body)
        return;
    auto* tools = dynamic_cast<TDBAFormManager*>(&GetFormManager());
    // The link to the query builder needs an object that shows body options, a form manager of the
    // DBA kind and a builder that can run.
    pnlBodyAdditional_->setVisible(body->ShowsBodyOptions() && tools && tools->CanExecuteQueryBuilder());
    frmTitleBody_->SetTitle(body->GetDefinitionCaption());
}

void TfmCreateBodyObjectWizard::PageEntered(QWidget* page) {
    TfmCreateMetaObjectWizard::PageEntered(page);
    const IBodyContainer* body = BodyOf(GetNewObject());
    if (page != tsBody_ || !body)
        return;
    // The object goes in before the editing frame is asked for. If there is no frame, the visit
    // ends with markerTaken_ unchanged.
    frmBody_->ShowObject(GetNewObject());
    TfrmSQLEditor* frame = frmBody_->EditFrame();
    if (!frame)
        return;
    frame->Editor().SetHyperlinksEnabled(false);
    frame->Editor().SetHighlighterKind(body->GetBodyLanguage());
    QString text = frmBody_->GetText();
    // The marker is looked for on the first visit only; later on, a lone "|" in the text is the
    // user's own and must stay.
    const qsizetype caret = markerTaken_ ? -1 : TakeCaretMarker(text);
    markerTaken_ = true;
    if (caret >= 0)
        frmBody_->SetText(text);
    frame->Editor().FocusEditor();
    // The caret is placed last, after the text without its marker has been put in, because the
    // position counts in that text.
    if (caret >= 0)
        frame->Editor().Editor().SetSelStart(int(caret));
}

void TfmCreateBodyObjectWizard::StorePage(QWidget* page) {
    TfmCreateMetaObjectWizard::StorePage(page);
    IBodyContainer* body = BodyOf(GetNewObject());
    // Before the first visit to the body page the editor does not hold the object's definition, so
    // storing from the finish page would overwrite the definition with unrelated text.
    if (body && markerTaken_ && (page == tsBody_ || page == &FinishPage()))
        body->SetDefinition(TrimBody(frmBody_->GetText()));
}

bool TfmCreateBodyObjectWizard::CanGoNext() const {
    // The body page does not ask the base for its conditions, so an empty body does not hold the
    // user back.
    return ActivePage() == tsBody_ ? !IsLastPage() : TfmCreateMetaObjectWizard::CanGoNext();
}

void TfmCreateBodyObjectWizard::DesignInQueryBuilder() {
    TMetaDatabase* database = GetDatabase();
    auto* tools = dynamic_cast<TDBAFormManager*>(&GetFormManager());
    if (!database || !tools)
        return;
    QString text = frmBody_->GetText();
    // The builder works on a copy of the text, and the editor takes it over only when the call
    // succeeds. The object itself gets the text later, through StorePage.
    if (tools->ExecuteQueryBuilder(text, *database))
        frmBody_->SetText(text);
}

} // namespace morvane
