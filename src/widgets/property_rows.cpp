/*
 * Builds grid rows that work on the edited value in place: a row's getter and setter capture the
 * variable or object by reference, and the grid calls them to load and save. The builders for
 * variables fix the row's kind, while the one for Qt properties derives it from the property's
 * current value. A category row has neither getter nor setter.
 */
#include "widgets/property_rows.h"

#include <QObject>

namespace morvane {
namespace {

// T must suit what the kind's editor hands back: QVariant::value answers a default T, such as 0 or
// an empty text, when it cannot convert.
template <class T>
TPropertyRow BoundRow(const QString& name, const QString& caption, TRowKind kind, T& value) {
    return {name, caption, kind, [&value] { return QVariant(value); },
            [&value](const QVariant& edited) { value = edited.value<T>(); }};
}

// Items change the kind of texts and of the types that fall to the default: an int of 2 with items
// is a Choice at the third item, without them an Integer.
TRowKind KindOf(const QVariant& value, bool hasItems) {
    switch (value.typeId()) {
    case QMetaType::Bool: return TRowKind::Check;
    case QMetaType::Double: return TRowKind::Float;
    case QMetaType::QString: return hasItems ? TRowKind::EditableChoice : TRowKind::Text;
    default: return hasItems ? TRowKind::Choice : TRowKind::Integer;
    }
}

} // namespace

TPropertyRow TPropertyRow::EnabledWhen(std::function<bool()> enabled) && {
    Enabled = std::move(enabled);
    return std::move(*this);
}

// Works on a temporary, so calls chain onto a builder: a row indented twice in one expression has
// Level 2.
TPropertyRow TPropertyRow::Indented() && {
    ++Level;
    return std::move(*this);
}

TPropertyRow CategoryRow(const QString& caption) {
    return {caption, caption, TRowKind::Category};
}

TPropertyRow TextRow(const QString& name, const QString& caption, QString& value) {
    return BoundRow(name, caption, TRowKind::Text, value);
}

TPropertyRow EditableChoiceRow(const QString& name, const QString& caption, QString& value, const QStringList& items) {
    TPropertyRow row = BoundRow(name, caption, TRowKind::EditableChoice, value);
    row.Items = items;
    return row;
}

TPropertyRow CheckRow(const QString& name, const QString& caption, bool& value) {
    return BoundRow(name, caption, TRowKind::Check, value);
}

TPropertyRow IntegerRow(const QString& name, const QString& caption, int& value, int minimum, int maximum) {
    TPropertyRow row = BoundRow(name, caption, TRowKind::Integer, value);
    row.Minimum = minimum;
    row.Maximum = maximum;
    return row;
}

TPropertyRow FloatRow(const QString& name, const QString& caption, double& value, int decimals) {
    TPropertyRow row = BoundRow(name, caption, TRowKind::Float, value);
    row.Decimals = decimals;
    return row;
}

TPropertyRow ColorRow(const QString& name, const QString& caption, TColor& value) {
    return {name, caption, TRowKind::Color, [&value] { return QVariant(qint64(value)); },
            [&value](const QVariant& edited) { value = TColor(edited.toLongLong()); }};
}

// The pointer to the property's name is captured, not its text, so the string must live as long as
// the row, which a literal does. The object must too.
TPropertyRow ObjectPropertyRow(QObject& object, const char* property, const QString& caption,
                               const QStringList& items) {
    return {property,
            caption,
            KindOf(object.property(property), !items.isEmpty()),
            [&object, property] { return object.property(property); },
            [&object, property](const QVariant& edited) { object.setProperty(property, edited); },
            items};
}

} // namespace morvane
