#pragma once

#include "driver/data_sources.h"
#include "gui/forms/dialog.h"

class QTreeWidget;

namespace morvane {

using TEngineInfo = TLocatedServer;

/// Lists the engines that a search finds. It searches when it is shown, and again on "Refresh".
class TfmSelectSingleItem : public TfmOKDialog {
    Q_OBJECT

public:
    /// The search runs on a worker thread.
    using TSearch = std::function<std::vector<TEngineInfo>()>;

    TfmSelectSingleItem(QWidget* owner, const QString& caption, TSearch search);

    /// Empty while no row is selected.
    std::optional<TEngineInfo> GetSelectedEngine() const;

protected:
    void AfterFormShow() override { Search(); }
    QWidget* GetInitialFocusControl() const override;

private:
    void Search();

    TSearch search_;
    QTreeWidget* list_;
    std::vector<TEngineInfo> engines_;
};

} // namespace morvane
