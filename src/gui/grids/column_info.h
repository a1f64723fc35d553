#pragma once

#include "core/objects/core_object.h"
#include "widgets/property_rows.h"

#include <QColor>
#include <QIcon>

namespace morvane {

/// A button at the right edge of a cell.
template <class T>
struct TCellButtonOf {
    QString Hint;
    std::function<void(T&)> OnClick;
    /// An ellipsis when null.
    QIcon Icon;
};

/// One column of a grid over objects of class T. Without Set it cannot be typed into, but its buttons still work.
template <class T>
struct TColumnOf {
    QString Name;
    QString Caption;
    std::function<QVariant(T&)> Get;
    std::function<void(T&, const QVariant&)> Set;
    /// Text, Password, Integer, Check, Choice or EditableChoice, with the same value types as in a property grid.
    TRowKind Kind = TRowKind::Text;
    /// Asked when a Choice is shown, and when either kind of choice is edited.
    std::function<QStringList(T&)> Items;
    std::function<QIcon(T&)> Image;
    /// An invalid colour is the usual one.
    std::function<QColor(T&)> TextColor;
    std::function<bool(T&)> CanEdit;
    QList<TCellButtonOf<T>> Buttons;
    bool Editable = true;
    bool Visible = true;
    /// An item picked in an EditableChoice is appended to the text.
    bool AppendsItems = false;
};

using TObjectColumnInfo = TColumnOf<TCoreObject>;

/// Lets a function of a descendant take any core object; an empty one stays empty.
template <class TResult, class T, class... TArgs>
std::function<TResult(TCoreObject&, TArgs...)> ForAnyObject(const std::function<TResult(T&, TArgs...)>& typed) {
    if (!typed)
        return {};
    return [typed](TCoreObject& object, TArgs... args) { return typed(*As<T>(&object), args...); };
}

template <class T>
TObjectColumnInfo ForAnyObject(const TColumnOf<T>& typed) {
    QList<TCellButtonOf<TCoreObject>> buttons;
    for (const TCellButtonOf<T>& button : typed.Buttons)
        buttons.append({button.Hint, ForAnyObject(button.OnClick), button.Icon});
    return {typed.Name,
            typed.Caption,
            ForAnyObject(typed.Get),
            ForAnyObject(typed.Set),
            typed.Kind,
            ForAnyObject(typed.Items),
            ForAnyObject(typed.Image),
            ForAnyObject(typed.TextColor),
            ForAnyObject(typed.CanEdit),
            buttons,
            typed.Editable,
            typed.Visible,
            typed.AppendsItems};
}

} // namespace morvane
