#pragma once

#include <QListWidget>

#include <functional>

namespace morvane {

/// The list of named styles or fonts beside their editor. Its owner knows them by their positions.
class TfrmTreeListObject : public QListWidget {
    Q_OBJECT

public:
    explicit TfrmTreeListObject(QWidget* parent = nullptr);

    /// Replaces the nodes and focuses the one nearest to the index.
    void SetNodes(const QStringList& texts, int focusedIndex = 0);
    /// -1 when there is none.
    int FocusedIndex() const { return currentRow(); }

    QSize sizeHint() const override { return {170, 130}; }

    std::function<void()> OnFocusChange;
};

} // namespace morvane
