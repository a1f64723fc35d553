#pragma once

#include "gui/options/options_frame.h"
#include "settings/option_groups/appearance_options.h"

class QListWidget;

namespace morvane {

/// Chooses the appearance scheme and edits the user's own ones. Every change shows at once, until Cancel.
class TfrmAppearanceOptionsPage : public TfrmOptionsPage {
    Q_OBJECT

public:
    explicit TfrmAppearanceOptionsPage(QWidget* parent = nullptr);
    ~TfrmAppearanceOptionsPage() override;

    void LoadFromOptions() override;
    void SaveToOptions() override;
    void DiscardChanges() override;

private:
    bool IsOwnScheme() const { return edited_->ActiveScheme >= TAppearanceOptions::kBuiltInSchemeCount; }
    void FillSchemes();
    void ShowScheme();
    void AddScheme();
    void RemoveScheme();

    TOwned<TAppearanceOptions> edited_ = Create<TAppearanceOptions>();
    QListWidget* schemes_;
    TPropertyGrid* grid_;
};

} // namespace morvane
