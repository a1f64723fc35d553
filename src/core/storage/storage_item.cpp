#include "core/storage/storage_item.h"

#include "core/errors.h"
#include "core/text/conversions.h"
#include "core/text/strings.h"

#include <algorithm>

namespace morvane {
namespace {

QString BoolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

const TStorageItemProperty& TPropertySuite::GetItem(int index) const {
    CheckListIndex(index, GetCount());
    return properties_[index];
}

const TStorageItemProperty* TPropertySuite::Find(const QString& name) const {
    for (const TStorageItemProperty& property : properties_) {
        if (SameText(property.Name, name))
            return &property;
    }
    return nullptr;
}

void TPropertySuite::AddBool(const QString& name, bool value) {
    Add(name, BoolText(value));
}

void TPropertySuite::AddInteger(const QString& name, qint64 value) {
    Add(name, QString::number(value));
}

void TPropertySuite::AddIfDifferent(const QString& name, const QString& value, const QString& defaultValue) {
    if (value != defaultValue)
        Add(name, value);
}

void TPropertySuite::WriteString(const QString& name, const QString& value) {
    if (const TStorageItemProperty* property = Find(name))
        properties_[property - properties_.constData()].Value = value;
    else
        Add(name, value);
}

void TPropertySuite::WriteBool(const QString& name, bool value) {
    WriteString(name, BoolText(value));
}

void TPropertySuite::WriteInteger(const QString& name, qint64 value) {
    WriteString(name, QString::number(value));
}

void TPropertySuite::WriteFloat(const QString& name, double value) {
    WriteString(name, FloatToStr(value));
}

QString TPropertySuite::ReadString(const QString& name, const QString& defaultValue) const {
    const TStorageItemProperty* property = Find(name);
    return property ? property->Value : defaultValue;
}

bool TPropertySuite::ReadBool(const QString& name, bool defaultValue) const {
    return TryStrToBool(ReadString(name)).value_or(defaultValue);
}

template <class T>
T TPropertySuite::NumberOrDefault(const QString& name, const QString& text, std::optional<T> number,
                                  T defaultValue) const {
    if (!number && refusesUnreadableNumbers_ && !text.trimmed().isEmpty())
        throw EError(QStringLiteral("The key \"%1\" holds \"%2\", which is not a number").arg(name, text));
    return number.value_or(defaultValue);
}

int TPropertySuite::ReadInteger(const QString& name, int defaultValue) const {
    const QString text = ReadString(name);
    return NumberOrDefault(name, text, TryStrToInt(text), defaultValue);
}

int TPropertySuite::ReadCount(const QString& name, int defaultValue, int most, int least) const {
    const int value = ReadInteger(name, defaultValue);
    if (value >= least && value <= most)
        return value;
    if (refusesUnreadableNumbers_)
        throw EError(QStringLiteral("The key \"%1\" holds %2, which is not within %3 to %4")
                         .arg(name)
                         .arg(value)
                         .arg(least)
                         .arg(most));
    return defaultValue;
}

QChar TPropertySuite::ReadChar(const QString& name, QChar defaultValue) const {
    const QString text = ReadString(name, defaultValue.isNull() ? QString() : QString(defaultValue));
    const QChar character = TextToChar(text);
    if (character.isNull() && refusesUnreadableNumbers_ && !text.isEmpty())
        throw EError(QStringLiteral("The key \"%1\" holds \"%2\", which is not a character").arg(name, text));
    return character;
}

qint64 TPropertySuite::ReadInt64(const QString& name, qint64 defaultValue) const {
    const QString text = ReadString(name);
    return NumberOrDefault(name, text, TryStrToInt64(text), defaultValue);
}

double TPropertySuite::ReadFloat(const QString& name, double defaultValue) const {
    const QString text = ReadString(name);
    return NumberOrDefault(name, text, TryStrToFloat(text), defaultValue);
}

void TStorageItem::SetValue(const QString& value) {
    if (value == value_)
        return;
    value_ = value;
    children_.clear();
}

void TStorageItem::RefuseUnreadableNumbers() {
    properties_.RefuseUnreadableNumbers();
    for (TStorageItem& child : children_)
        child.RefuseUnreadableNumbers();
}

TStorageItem& TStorageItem::AddChild(const QString& name, const QString& value) {
    TStorageItem& child = children_.emplace_back(name, value);
    value_.clear();
    return child;
}

const TStorageItem& TStorageItem::GetItem(int index) const {
    CheckListIndex(index, GetCount());
    return *std::next(children_.begin(), index);
}

const TStorageItem* TStorageItem::FindChild(const QString& name) const {
    const auto found = std::ranges::find_if(children_, [&](const auto& child) { return SameText(child.name_, name); });
    return found == children_.end() ? nullptr : &*found;
}

TStorageItem* TStorageItem::FindChild(const QString& name) {
    return const_cast<TStorageItem*>(std::as_const(*this).FindChild(name));
}

const TStorageItem& TStorageItem::ChildOrEmpty(const QString& name) const {
    static const TStorageItem empty;
    const TStorageItem* child = FindChild(name);
    return child ? *child : empty;
}

QString TStorageItem::ReadChildValue(const QString& name, const QString& defaultValue) const {
    const TStorageItem* child = FindChild(name);
    return child ? child->value_ : defaultValue;
}

void TStorageItem::Clear() {
    children_.clear();
    value_.clear();
    properties_.Clear();
}

bool TStorageItem::operator==(const TStorageItem& other) const = default;

} // namespace morvane
