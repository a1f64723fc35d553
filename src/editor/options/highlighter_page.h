/*
 * Declares the options page for one highlighter kind: its controls edit a highlighter of its own,
 * and the options are written only in SaveToOptions.
 */
#pragma once

#include "gui/options/options_frame.h"
#include "settings/editor_model/highlighter.h"

class QCheckBox;
class QListWidget;

namespace morvane {

class TColorBox;
class TDBASynMemo;
class TEditorProperties;

/// Edits the colours of one kind of text on a working copy, above a sample that shows them.
class TfrmTextEditorHighlighterOptionsPage : public TfrmOptionsPage {
    Q_OBJECT

public:
    TfrmTextEditorHighlighterOptionsPage(int pageId, int helpContext, TEditorProperties& options, THighlighterKind kind,
                                         const QString& sampleText);

    void LoadFromOptions() override;
    void SaveToOptions() override;
    void UpdateControlStates() override;
    bool CanResetToDefaults() const override { return true; }
    void ResetToDefaults() override;

private:
    void CreateControls();
    QCheckBox* NewCheckBox(const QString& name, const QString& caption, bool TTextAttribute::*flag);
    TColorBox* NewColorBox(const QString& name, TColor TTextAttribute::*color);
    TTextRole CurrentRole() const;
    void ChangeElement(const std::function<void(TTextAttribute&)>& change);
    void ShowElement();

    // Read in LoadFromOptions and written in SaveToOptions, so it must outlive the page.
    TEditorProperties& options_;
    TCustomHighlighter highlighter_;
    // Filled by NewCheckBox. ShowElement and UpdateControlStates walk through it, so a box for a
    // further flag needs no change in either.
    QList<std::pair<QCheckBox*, bool TTextAttribute::*>> checkBoxes_;
    QListWidget* elements_;
    TColorBox* foreground_;
    TColorBox* background_;
    TDBASynMemo* sample_;
};

} // namespace morvane
