#pragma once

#include "platform/color.h"

#include <QIcon>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <limits>

namespace morvane {

/// The editor of a property row, and with it the type of the row's value.
enum class TRowKind {
    Category,       ///< a heading without a value
    Text,           ///< QString
    Password,       ///< QString
    Button,         ///< QString, with a browse button
    Integer,        ///< int
    Float,          ///< double
    Check,          ///< bool
    Choice,         ///< int, the index of an item
    EditableChoice, ///< QString, typed or picked from the items
    CheckList,      ///< int, a bit for each of the items that is ticked
    Color,          ///< TColor, as qint64
    Popup,          ///< QString, read-only, chosen in a drop-down that the row makes
    Memo            ///< QString of several lines
};

/// One row of a property grid. Get and Set tie it to the edited object; a row without them only holds a value.
struct TPropertyRow {
    QString Name;
    QString Caption;
    TRowKind Kind = TRowKind::Text;
    std::function<QVariant()> Get;
    std::function<void(const QVariant&)> Set;
    QStringList Items;
    double Minimum = 0;
    double Maximum = std::numeric_limits<int>::max();
    int Decimals = 2;
    /// Asked after every load and edit.
    std::function<bool()> Enabled;
    std::function<void()> OnButtonClick;
    /// How far the row is indented below its category.
    int Level = 0;
    /// A pop-up row's drop-down, made when it is first opened; it hands its choice to TPropertyGrid::PickValue.
    std::function<QWidget*(QWidget* parent)> CreatePopup;
    /// Before the drop-down shows, so that it can focus what the row holds.
    std::function<void(QWidget& popup)> OnPopup;
    /// With OnButtonClick, a pop-up row gets a button of this caption beside its box. An editable choice with
    /// OnButtonClick gets an ellipsis button in its box.
    QString ButtonCaption;
    /// An editable choice whose text is one of its items: the value stays the item's text, not its index.
    bool FixedList = false;
    /// An editable choice: the text that choosing an item leaves, from the text that the box held when its list
    /// opened; without it the item replaces the text.
    std::function<QString(const QString& before, const QString& item)> OnItemChosen;
    /// The pictures of a choice's items, in their order; empty for none.
    QList<QIcon> ItemIcons;

    TPropertyRow EnabledWhen(std::function<bool()> enabled) &&;
    TPropertyRow Indented() &&;
};

// The builders below tie a row to a variable, which must outlive the grid's rows.

TPropertyRow CategoryRow(const QString& caption);
TPropertyRow TextRow(const QString& name, const QString& caption, QString& value);
TPropertyRow EditableChoiceRow(const QString& name, const QString& caption, QString& value, const QStringList& items);
TPropertyRow CheckRow(const QString& name, const QString& caption, bool& value);
TPropertyRow IntegerRow(const QString& name, const QString& caption, int& value, int minimum = 0,
                        int maximum = std::numeric_limits<int>::max());
TPropertyRow FloatRow(const QString& name, const QString& caption, double& value, int decimals = 2);
TPropertyRow ColorRow(const QString& name, const QString& caption, TColor& value);

/// For an enumeration, or an index, whose values count the items from 0.
template <class TEnum>
TPropertyRow ChoiceRow(const QString& name, const QString& caption, TEnum& value, const QStringList& items) {
    return {name,
            caption,
            TRowKind::Choice,
            [&value] { return QVariant(int(value)); },
            [&value](const QVariant& index) { value = TEnum(index.toInt()); },
            items};
}

/// Ties a row to the Qt property of that name; the editor follows the property's type, or the items when given.
TPropertyRow ObjectPropertyRow(QObject& object, const char* property, const QString& caption,
                               const QStringList& items = {});

} // namespace morvane
