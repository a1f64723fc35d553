#pragma once

#include "core/objects/persistent.h"
#include "core/storage/storage_binder.h"
#include "core/text/scramble.h"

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

private:
    void Changing() const;
    void Changed() const;

    int updateCount_ = 0;
};

/// Passwords are stored in their protected form only; restoring keeps the current one where the key is missing. An
/// empty password is written only where `always` is set. `item` is a TOptionStorer or a TOptionRestorer, and `get`
/// and `set` are as for its BindAccess.
void BindPassword(auto item, const QString& key, auto& options, auto get, auto set, bool always = false) {
    const auto scrambled = [&](auto& self) { return ScrambleText(std::invoke(get, self)); };
    const auto unscrambled = [&](auto& self, const auto& text) { std::invoke(set, self, UnscrambleText(text)); };
    const QString current = ScrambleText(std::invoke(get, options));
    if (always)
        item.BindAccess(key, options, scrambled, unscrambled, current);
    else
        item.BindAccessUnless(key, options, scrambled, unscrambled, QString(), current);
}

} // namespace morvane
