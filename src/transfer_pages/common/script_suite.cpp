/*
 * Shows several scripts on tabs, each in an editable box with an optional note above it. The order
 * of the AddScript calls gives the index by which a text is later read or replaced.
 */
#include "transfer_pages/common/script_suite.h"

#include "core/text/lines.h"
#include "gui/frames/composite.h"
#include "gui/frames/info_panel.h"
#include "platform/widgets/layouts.h"

#include <QPlainTextEdit>

namespace morvane {

TfrmScriptSuite::TfrmScriptSuite(TMetaDatabase* database, QWidget* parent)
    : TfrmBase(parent), database_(database), tabs_(new TfrmTabComposite) {
    PlaceControl(tabs_, this);
}

TfrmScriptSuite::~TfrmScriptSuite() = default;

void TfrmScriptSuite::AddScript(const QString& caption, const QString& note, const QString& text) {
    auto* page = new QWidget;
    if (!note.isEmpty())
        PlaceControl(new TfrmModernInfoPanel(note), page);
    editors_.append(new QPlainTextEdit(text));
    PlaceControl(editors_.last(), page, 1);
    tabs_->AddPart(caption, page, caption);
}

// Returns the text as it stands after the user's edits, with its line breaks normalized. The index
// must belong to a script already added, since at() does no recovery for one out of range.
QString TfrmScriptSuite::GetScriptText(int index) const {
    return NormalizeLineBreaks(editors_.at(index)->toPlainText());
}

void TfrmScriptSuite::SetScriptText(int index, const QString& text) {
    editors_.at(index)->setPlainText(text);
}

} // namespace morvane
