#include "core/settings/published_property.h"

#include <bit>

namespace morvane {

TPropertyKind TPublishedProperty::Kind() const {
    const QMetaType type = property_.metaType();
    if (property_.isFlagType())
        return TPropertyKind::Set;
    if (type.flags().testFlag(QMetaType::IsEnumeration))
        return TPropertyKind::Ordinal;
    if (type.flags().testFlag(QMetaType::PointerToQObject))
        return TPropertyKind::Object;
    switch (type.id()) {
    case QMetaType::Bool: return TPropertyKind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar: return TPropertyKind::Ordinal;
    case QMetaType::QChar: return TPropertyKind::Character;
    case QMetaType::Double:
    case QMetaType::Float: return TPropertyKind::Float;
    case QMetaType::QString: return TPropertyKind::String;
    case QMetaType::QStringList: return TPropertyKind::StringList;
    default: return TPropertyKind::Other;
    }
}

int TPublishedProperty::Ordinal() const {
    return Kind() == TPropertyKind::Character ? Value().toChar().unicode() : Value().toInt();
}

std::vector<std::pair<QString, int>> TPublishedProperty::SetElements() const {
    std::vector<std::pair<QString, int>> elements;
    const QMetaEnum enumerator = property_.enumerator();
    for (int index = 0; index < enumerator.keyCount(); ++index) {
        if (std::has_single_bit(static_cast<uint>(enumerator.value(index))))
            elements.emplace_back(QString::fromLatin1(enumerator.key(index)), enumerator.value(index));
    }
    return elements;
}

void TPublishedProperty::SetOrdinal(QObject& object, int ordinal) const {
    if (Kind() == TPropertyKind::Character)
        SetValue(object, QChar(static_cast<char16_t>(ordinal)));
    else if (Kind() == TPropertyKind::Set || !property_.isEnumType() || property_.enumerator().valueToKey(ordinal))
        SetValue(object, ordinal);
}

std::vector<TPublishedProperty> PublishedProperties(const QObject& object) {
    std::vector<TPublishedProperty> properties;
    const QMetaObject& type = *object.metaObject();
    for (int index = QObject::staticMetaObject.propertyCount(); index < type.propertyCount(); ++index)
        properties.emplace_back(object, type.property(index));
    return properties;
}

} // namespace morvane
