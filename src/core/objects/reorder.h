#pragma once

#include <QStringList>

namespace morvane {

/// A list whose members can be put into another order by name.
class IOrderable {
public:
    virtual ~IOrderable() = default;
    /// The members' names in their present order.
    virtual QStringList OrderedNames() const = 0;
};

/// A way to bring a list into a wanted order.
class TNvReorderStrategy {
public:
    explicit TNvReorderStrategy(IOrderable& list) : list_(list) {}
    virtual ~TNvReorderStrategy() = default;

    virtual void BeginReorder() {}
    /// The wanted names must name every member.
    virtual void Reorder(const QStringList& wantedNames) = 0;
    virtual void EndReorder() {}

protected:
    IOrderable& List() const { return list_; }

private:
    IOrderable& list_;
};

/// Works out the single moves that give the wanted order; descendants carry them out in the hooks.
class TBaseReorderStrategy : public TNvReorderStrategy {
public:
    using TNvReorderStrategy::TNvReorderStrategy;
    void Reorder(const QStringList& wantedNames) override;

protected:
    virtual void MoveItem(const QString& /*name*/, const QStringList& /*wantedNames*/, int /*newIndex*/) {}
    virtual void ItemMoved(int /*oldIndex*/, int /*newIndex*/) {}
};

/// Runs the strategy's three steps; EndReorder runs even when Reorder raises.
void ReorderWith(TNvReorderStrategy& strategy, const QStringList& wantedNames);

} // namespace morvane
