#pragma once

#include <QComboBox>

#include <functional>

class QStandardItemModel;

namespace morvane {

/// A drop-down of entries with check boxes: its line shows the ticked entries joined by a delimiter, or a text of its
/// own when none is ticked. The list stays open while entries are ticked.
class TCheckComboBox : public QComboBox {
public:
    explicit TCheckComboBox(QWidget* parent = nullptr);

    /// An unticked entry at the end.
    void AddItem(const QString& text, bool checked = false);
    void ClearItems();
    bool IsChecked(int index) const;
    void SetChecked(int index, bool checked);
    /// The texts of the ticked entries, in list order.
    QStringList CheckedTexts() const;
    /// What the line shows.
    QString DisplayText() const;

    void SetDelimiter(const QString& delimiter);
    void SetEmptyText(const QString& text);

    void showPopup() override;
    void hidePopup() override;

    /// After any entry's check box changed, not while the entries are refilled.
    std::function<void()> OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Toggle(int index);

    QStandardItemModel* items_;
    QString delimiter_ = ", ";
    QString emptyText_;
    bool quiet_ = false;
    bool keepOpen_ = false;
};

} // namespace morvane
