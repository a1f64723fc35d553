/*
 * Lets the user edit the colours and font styles of one highlighter kind, with a sample that
 * follows each change. LoadFromOptions makes a working copy of the highlighter, the controls
 * change that copy through ChangeElement, and SaveToOptions hands its colours back. ShowElement is
 * the one way from the copy to the screen: it runs after a load, a reset, a change and a move in
 * the element list.
 */
#include "editor/options/highlighter_page.h"

#include "editor/control/editor_control.h"
#include "settings/editor_model/editor_settings.h"
#include "widgets/edits.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QListWidget>

namespace morvane {

constexpr int kSampleSelectionLength = 9;

TfrmTextEditorHighlighterOptionsPage::TfrmTextEditorHighlighterOptionsPage(int pageId, int helpContext,
                                                                           TEditorProperties& options,
                                                                           THighlighterKind kind,
                                                                           const QString& sampleText)
    : TfrmOptionsPage(pageId, helpContext), options_(options), highlighter_(kind),
      elements_(NewControl<QListWidget>("lbElements")),
      foreground_(NewColorBox("cbForeground", &TTextAttribute::Foreground)),
      background_(NewColorBox("cbBackground", &TTextAttribute::Background)),
      sample_(NewControl<TDBASynMemo>("Sample")) {
    for (const THighlighterElement& element : highlighter_.Elements())
        elements_->addItem(element.Name);
    // The first row is selected before the signal is connected, so ShowElement does not run on
    // controls that are still being built. It first runs when LoadFromOptions has fetched the
    // user's colours.
    elements_->setCurrentRow(0);
    Connect(elements_, &QListWidget::currentRowChanged, this, [this] { ShowElement(); });
    sample_->SetText(sampleText);
    sample_->SetReadOnly(true);
    CreateControls();
}

void TfrmTextEditorHighlighterOptionsPage::CreateControls() {
    QFormLayout* list = NewForm();
    list->setRowWrapPolicy(QFormLayout::WrapAllRows);
    list->addRow("&Element", elements_);
    // Limits the list to eleven text heights; the sample, which has the stretch, takes the height
    // that is left.
    elements_->setMaximumHeight(fontMetrics().height() * 11);

    QHBoxLayout* groups = NewRow(nullptr, 0, kSectionSpacing);
    groups->addWidget(
        NewGroupBox("Text attributes", {NewCheckBox("chBold", "&Bold", &TTextAttribute::Bold),
                                        NewCheckBox("chItalic", "&Italic", &TTextAttribute::Italic),
                                        NewCheckBox("chUnderline", "&Underline", &TTextAttribute::Underline)}));
    groups->addWidget(NewGroupBox(
        "Use defaults for", {NewCheckBox("chUseDefaultForeground", "Foreground", &TTextAttribute::UseDefForeground),
                             NewCheckBox("chUseDefaultBackground", "Background", &TTextAttribute::UseDefBackground)}));
    QFormLayout* details = NewForm();
    details->addRow(groups);
    details->addRow("&Foreground color", foreground_);
    details->addRow("Back&ground color", background_);

    QHBoxLayout* top = NewRow(nullptr, 0, kSectionSpacing);
    top->addLayout(list, 1);
    top->addLayout(details, 2);
    Client()->addLayout(top);
    Client()->addSpacing(kSectionSpacing);
    Client()->addWidget(sample_, 1);
}

// The member pointer ties the box to one flag: the click writes through it, and ShowElement reads
// through the pair kept in checkBoxes_.
QCheckBox* TfrmTextEditorHighlighterOptionsPage::NewCheckBox(const QString& name, const QString& caption,
                                                             bool TTextAttribute::*flag) {
    auto* box = NewControl<QCheckBox>(name, caption);
    checkBoxes_.append({box, flag});
    // Uses clicked, not toggled: setChecked in ShowElement does not emit clicked, so showing an
    // element never counts as an edit.
    Connect(box, &QCheckBox::clicked, this,
            [=, this] { ChangeElement([&](TTextAttribute& attribute) { attribute.*flag = box->isChecked(); }); });
    return box;
}

TColorBox* TfrmTextEditorHighlighterOptionsPage::NewColorBox(const QString& name, TColor TTextAttribute::*color) {
    auto* box = NewControl<TColorBox>(name);
    box->OnChange = [=, this] { ChangeElement([&](TTextAttribute& attribute) { attribute.*color = box->Color(); }); };
    return box;
}

// currentRow is -1 when no row is current; the clamp then picks the first element. The rows must
// keep the order of Elements(), as the row is the index.
TTextRole TfrmTextEditorHighlighterOptionsPage::CurrentRole() const {
    return highlighter_.Elements()[std::max(elements_->currentRow(), 0)].Role;
}

void TfrmTextEditorHighlighterOptionsPage::ChangeElement(const std::function<void(TTextAttribute&)>& change) {
    // Starts from GetAttribute, not from the Resolve result that is on display, so that what
    // Resolve works out is not written into the copy as the user's choice.
    TTextAttribute attribute = highlighter_.GetAttribute(CurrentRole());
    change(attribute);
    highlighter_.SetAttribute(CurrentRole(), attribute);
    ShowElement();
}

void TfrmTextEditorHighlighterOptionsPage::ShowElement() {
    const TTextAttribute attribute = highlighter_.Resolve(CurrentRole());
    for (const auto& [box, flag] : std::as_const(checkBoxes_))
        box->setChecked(attribute.*flag);
    foreground_->SetColor(attribute.Foreground);
    background_->SetColor(attribute.Background);
    sample_->SetHighlighter(highlighter_);
    // Selection colours show only on selected text, so the start of the sample is selected for
    // that element; for the others a length of 0 clears the selection.
    sample_->SelectRange(0, CurrentRole() == TTextRole::Selected ? kSampleSelectionLength : 0);
    UpdateControlStates();
}

// Bold, italic, underline and the two default boxes cannot be changed for Default and Selected. A
// colour box is also disabled while its default flag is set, though it still shows the resolved
// colour.
void TfrmTextEditorHighlighterOptionsPage::UpdateControlStates() {
    const TTextRole role = CurrentRole();
    for (const auto& [box, flag] : std::as_const(checkBoxes_))
        box->setEnabled(role != TTextRole::Default && role != TTextRole::Selected);
    SetControlEnabledWithLabel(foreground_, !highlighter_.GetAttribute(role).UseDefForeground);
    SetControlEnabledWithLabel(background_, !highlighter_.GetAttribute(role).UseDefBackground);
}

void TfrmTextEditorHighlighterOptionsPage::LoadFromOptions() {
    // Replaces the working copy, so edits that were not saved are dropped.
    highlighter_ = options_.CreateHighlighter(highlighter_.GetKind());
    sample_->ApplyDisplay(*options_.Display());
    // The sample gets default general options, so a user's choice such as SyntaxHighlight off does
    // not reach it.
    sample_->ApplyGeneral(TEditorGeneral());
    ShowElement();
}

void TfrmTextEditorHighlighterOptionsPage::SaveToOptions() {
    // Relies on the options having a colour group for this page's kind.
    options_.FindColorGroup(highlighter_.GetKind())->TakeColors(highlighter_);
}

// Resets only the working copy; the options keep their colours until SaveToOptions.
void TfrmTextEditorHighlighterOptionsPage::ResetToDefaults() {
    highlighter_.SetDefaultColors();
    ShowElement();
}

} // namespace morvane
