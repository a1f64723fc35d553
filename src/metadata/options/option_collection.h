#pragma once

#include "core/objects/persistent.h"
#include "core/storage/storage_item.h"

#include <functional>

namespace morvane {

/// A set of options that announces its changes and travels in the storage tree.
class TOptionCollection : public TPersistent, public IStorable {
    Q_OBJECT
public:
    MORVANE_CLASS(TOptionCollection, TPersistent)

    /// A bracket turns any number of changes into one OnChanging and one OnChange.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return updateCount_ != 0; }

    /// Copies another option set as one change; a set of another kind changes nothing.
    void Assign(const TPersistent& source) override;

    std::function<void()> OnChanging;
    std::function<void()> OnChange;

protected:
    virtual void AssignOptions(const TOptionCollection& source) = 0;

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value)
            return;
        Changing();
        field = value;
        Changed();
    }

    /// Makes the changes of an owned set count as changes of this one.
    void Adopt(TOptionCollection& part);

    /// Passwords are stored in their protected form only.
    static QString ReadPassword(const TStorageItem& item, const QString& key, const QString& current);
    static void AddPasswordIfSet(TStorageItem& item, const QString& key, const QString& password);
    static void RestorePart(TOptionCollection& part, const TStorageItem& parent, const QString& name);

private:
    void Changing() const;
    void Changed() const;

    int updateCount_ = 0;
};

} // namespace morvane
