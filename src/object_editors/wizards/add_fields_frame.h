/// Picks columns of tables and views: those of one container are offered at a time, and in the qualified mode the
/// chosen ones may come from several, each named with its container in front.
#pragma once

#include "gui/frames/frame_base.h"

class QListWidget;
class QListWidgetItem;

namespace morvane {

class TMetaField;
class TMetaFieldContainer;

class TfrmAddFields : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmAddFields(QWidget* parent = nullptr);

    /// Offers the container's columns; outside the qualified mode the chosen ones go too.
    void SetContainer(TMetaFieldContainer* container);
    TMetaFieldContainer* Container() const { return container_; }
    void SetQualifiedMode(bool on);
    bool IsQualifiedMode() const { return qualified_; }

    int GetIncludedCount() const;
    TMetaField* GetIncludedField(int index) const;
    QStringList IncludedTexts() const;
    QStringList AvailableTexts() const;

    /// By the columns' names; false when one is not offered.
    bool Include(const QStringList& names);
    void IncludeAll();
    void RemoveSelected();
    void RemoveAll();
    QListWidget& AvailableList() const { return *available_; }
    QListWidget& IncludedList() const { return *included_; }

    std::function<void()> OnItemAdded;
    std::function<void()> OnItemRemoved;

private:
    QString ContainerName(const TMetaFieldContainer* container) const;
    QString IncludedText(const TMetaField& field) const;
    void AddAvailable(TMetaField& field);
    void Move(const QList<QListWidgetItem*>& items, bool include);
    void MoveSelected(bool include);

    TMetaFieldContainer* container_ = nullptr;
    bool qualified_ = false;
    QListWidget* available_;
    QListWidget* included_;
};

} // namespace morvane
