#include "pages/import/replacements_frame.h"

#include "core/localization/localizer.h"
#include "gui/common/menus.h"
#include "gui/grids/grid_presentation.h"
#include "gui/grids/gui_controller.h"
#include "pages/common/controls.h"
#include "widgets/action.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QTableView>

namespace morvane {

namespace {

using TReplacementRow = TValueRow<TDocImportReplacement>;

TCoreGuiController* NewReplacementsController() {
    auto* controller = new TCoreGuiController;
    controller->AddColumn(MemberColumn("text_to_find", LookupLangString("langTextToFind", "Text to find"),
                                       &TDocImportReplacement::TextToFind));
    controller->AddColumn(MemberColumn("replace_with", LookupLangString("langReplaceWith", "Replace with"),
                                       &TDocImportReplacement::ReplaceWith));
    controller->AddColumn(MemberColumn("ignore_case", LookupLangString("langIgnoreCase", "Ignore case"),
                                       &TDocImportReplacement::IgnoreCase, TRowKind::Check));
    return controller;
}

} // namespace

TfrmImportColumnReplacements::TfrmImportColumnReplacements(QWidget* parent)
    : TfrmBase(parent), grid_(new TfrmCoreGridPresentation(NewReplacementsController())) {
    grid_->Controller().SetCollection(rows_.get());
    grid_->SetEmptyText(LookupLangString("langClickAddToAddReplacement", "Click Add to add a replacement."));
    TAction* add = FrameActions().Add({"aAdd",
                                       LookupLangString("langAddRow", "&Add"),
                                       [this] { AddRow(); },
                                       {},
                                       ThemeIcon("list-add"),
                                       Qt::Key_Insert});
    TAction* remove = FrameActions().Add(
        {"aDelete", LookupLangString("langDeleteRow", "&Delete"), [this] { rows_->Remove(grid_->CurrentObject()); },
         [this] { return grid_->CurrentObject() != nullptr; }, ThemeIcon("list-remove"), Qt::CTRL | Qt::Key_Delete});
    PlaceControl(grid_, this, 1);
    PlaceControl(NewLine({NewActionButton(add), NewActionButton(remove)}), this);
    UseContextMenuFor(grid_->View());
}

TfrmImportColumnReplacements::~TfrmImportColumnReplacements() {
    // The grid goes before the rows that it shows.
    delete grid_;
}

TImportReplacements TfrmImportColumnReplacements::GetReplacements() {
    grid_->EndEditing();
    TImportReplacements replacements;
    for (const TReplacementRow* row : *rows_) {
        if (!row->Value.TextToFind.isEmpty())
            replacements.append(row->Value);
    }
    return replacements;
}

bool TfrmImportColumnReplacements::IsValid() const {
    // A wholly empty row is no fault: it is left out.
    for (const TReplacementRow* row : *rows_) {
        if (row->Value.TextToFind.isEmpty() && !row->Value.ReplaceWith.isEmpty())
            return false;
    }
    return true;
}

void TfrmImportColumnReplacements::AddRow() {
    grid_->EndEditing();
    const TReplacementRow* row = rows_->Append({});
    const QModelIndex cell = grid_->Controller().CellOf(row, "text_to_find");
    grid_->View()->setCurrentIndex(cell);
    grid_->View()->edit(cell);
}

} // namespace morvane
