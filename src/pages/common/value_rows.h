#pragma once

#include "core/objects/core_object_list.h"
#include "gui/grids/column_info.h"

namespace morvane {

/// Gives a plain value the identity that a row of a grid needs.
template <class T>
class TValueRow : public TCoreObject {
public:
    explicit TValueRow(T value) : Value(std::move(value)) {}

    T Value;
};

/// The rows of a grid over plain values.
template <class T>
class TValueRows : public TObjectListOf<TValueRow<T>> {
public:
    TValueRow<T>* Append(T value) { return this->Add(Create<TValueRow<T>>(std::move(value))); }

    void SetValues(const QList<T>& values) {
        this->BeginUpdate();
        this->Clear();
        for (const T& value : values)
            Append(value);
        this->EndUpdate();
    }
};

/// A column that edits one member of its rows' values.
template <class T, class TMember>
TColumnOf<TValueRow<T>> MemberColumn(const QString& name, const QString& caption, TMember T::*member,
                                     TRowKind kind = TRowKind::Text) {
    return {name, caption, [member](TValueRow<T>& row) { return QVariant(row.Value.*member); },
            [member](TValueRow<T>& row, const QVariant& value) { row.Value.*member = value.value<TMember>(); }, kind};
}

} // namespace morvane
