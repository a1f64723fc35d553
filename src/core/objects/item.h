#pragma once

#include "core/objects/core_object.h"

namespace morvane {

/// A core object with a name: an export field, a target column, a sort column.
class TNvItem : public TCoreObject {
public:
    MORVANE_CLASS(TNvItem, TCoreObject)

    using TCreateArgs = std::tuple<QString>;

    explicit TNvItem(QString name = {}) : name_(std::move(name)) {}

    const QString& Name() const { return name_; }
    void SetName(const QString& name);

    /// Fires when the item changes; GetNotifier announces its destruction.
    TMultiNotifier& GetChangeNotifier() const { return changeNotifier_; }

    /// Copies the name.
    void Assign(const TPersistent& source) override;
    virtual TOwned<TNvItem> Clone() const;

    /// Taken over by the indexed list that holds the item.
    std::function<void(TNvItem&)> OnNameChanging;
    std::function<void(TNvItem&)> OnNameChanged;

private:
    QString name_;
    mutable TMultiNotifier changeNotifier_{this};
};

} // namespace morvane
