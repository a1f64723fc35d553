#include "pages/common/script_suite.h"

#include "editor/sql/sql_edit.h"
#include "gui/frames/composite.h"
#include "gui/frames/info_panel.h"
#include "widgets/layouts.h"

namespace morvane {

TfrmScriptSuite::TfrmScriptSuite(TMetaDatabase* database, QWidget* parent)
    : TfrmBase(parent), database_(database), tabs_(new TfrmTabComposite) {
    PlaceControl(tabs_, this);
}

void TfrmScriptSuite::AddScript(const QString& caption, const QString& note, const QString& text) {
    auto* page = new QWidget;
    if (!note.isEmpty())
        PlaceControl(new TfrmModernInfoPanel(note), page);
    auto* editor = new TfrmEdit(page);
    editor->SetDatabase(database_);
    editor->SetCodeFoldingAllowed(false);
    editor->SetHyperlinksEnabled(false);
    editor->SetText(text);
    editors_.append(editor);
    PlaceControl(editor, page, 1);
    tabs_->AddPart(caption, page, caption);
}

QString TfrmScriptSuite::GetScriptText(int index) const {
    return editors_.at(index)->GetText();
}

void TfrmScriptSuite::SetScriptText(int index, const QString& text) {
    editors_.at(index)->SetText(text);
}

} // namespace morvane
