/// Two lists side by side with buttons that move items between them: the available on the left, the chosen on the
/// right.
#pragma once

#include <QIcon>
#include <QVariant>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QToolButton;

namespace morvane {

class TExtraDualList : public QWidget {
    Q_OBJECT

public:
    struct TItem {
        QString Text;
        QIcon Image;
        /// Whatever the owner keeps with the item.
        QVariant Object;
    };

    explicit TExtraDualList(QWidget* parent = nullptr);

    void SetCaptions(const QString& left, const QString& right);
    void SetLeftItems(const QList<TItem>& items);
    void SetRightItems(const QList<TItem>& items);
    QList<TItem> LeftItems() const;
    /// In the order the user gave them.
    QList<TItem> RightItems() const;

    void AddSelected();
    void AddAll();
    void RemoveSelected();
    void RemoveAll();
    void MoveSelected(int step);

    QListWidget* LeftList() const { return left_; }
    QListWidget* RightList() const { return right_; }

    /// May change the text that the chosen side gets; an empty text refuses the item.
    std::function<void(QString& text)> OnAddItem;
    /// May change the text, and whether the item goes back to the available side.
    std::function<void(QString& text, bool& addToLeft)> OnRemoveItem;
    std::function<void(const TItem& item)> OnItemAdded;
    std::function<void(const TItem& item)> OnItemRemoved;

private:
    void Move(QListWidget* from, bool all, bool toRight);
    void UpdateButtons();

    QLabel* leftCaption_;
    QLabel* rightCaption_;
    QListWidget* left_;
    QListWidget* right_;
    QList<QToolButton*> buttons_;
};

} // namespace morvane
