/*
 * Describes the SQL types through one constant table and derives types from it. A TSqlType points
 * at its row in the table and adds a width and scale; from these come its SQL spelling and its
 * field definition. TypeOfValue finds a type that holds a given value, and CommonType finds one
 * for two operands, leaving numbers to CommonNumber. Throughout, a width of 0 means that none is
 * stated.
 */
#include "driver/builtin/types/sql_type.h"

#include "driver/builtin/errors.h"

#include <climits>

namespace morvane::builtin {
namespace {

using enum TTypeKind;

// The longest width a sized type gets from a value's length, and the one reported for a sized type
// that states none.
constexpr int kLongWidth = 32767;
constexpr int kDefaultPrecision = 30;
constexpr int kDefaultScale = 6;

// The null row must stay first, as BaseTypes leaves out the first row. Integer casts check against
// the last two numbers of a row. Unsigned bigint is a Decimal and has no such bounds, since its
// largest value does not fit a signed 64-bit integer.
constexpr TBaseType kBaseTypes[] = {
    {btNull, "null", Null, ftInteger},
    {btSmallint, "smallint", Integer, ftSmallint, TSizing::None, 2, SHRT_MIN, SHRT_MAX},
    {btInteger, "integer", Integer, ftInteger, TSizing::None, 4, INT_MIN, INT_MAX},
    {btNumeric, "numeric", Decimal, ftFMTBcd, TSizing::Precision},
    {btFloat, "float", Real, ftFloat, TSizing::None, 4},
    {btDouble, "double", Double, ftFloat, TSizing::None, 8},
    {btDate, "date", Date, ftDate, TSizing::None, 4},
    {btChar, "char", Text, ftString, TSizing::Length},
    {btVarchar, "varchar", Text, ftString, TSizing::Length},
    {btLongVarchar, "long varchar", Text, ftMemo, TSizing::None, kLongWidth},
    {btBinary, "binary", Binary, ftVarBytes, TSizing::Length},
    {btLongBinary, "long binary", Binary, ftBlob, TSizing::None, kLongWidth},
    {btTimestamp, "timestamp", Timestamp, ftDateTime, TSizing::None, 8},
    {btTime, "time", Time, ftTime, TSizing::None, 8},
    {btTinyint, "tinyint", Integer, ftSmallint, TSizing::None, 1, 0, UCHAR_MAX},
    {btBigint, "bigint", Integer, ftLargeint, TSizing::None, 8, LLONG_MIN, LLONG_MAX},
    {btUnsignedInt, "unsigned int", Integer, ftLargeint, TSizing::None, 4, 0, UINT_MAX},
    {btUnsignedSmallint, "unsigned smallint", Integer, ftInteger, TSizing::None, 2, 0, USHRT_MAX},
    {btUnsignedBigint, "unsigned bigint", Decimal, ftFMTBcd, TSizing::None, 8},
    {btBit, "bit", Bit, ftBoolean, TSizing::None, 1, 0, 1},
    {btDecimal, "decimal", Decimal, ftFMTBcd, TSizing::Precision},
    {btVarbinary, "varbinary", Binary, ftVarBytes, TSizing::Length},
    {btUniqueIdentifier, "uniqueidentifier", Guid, ftGuid, TSizing::None, 16},
    {btVarbit, "varbit", Text, ftString, TSizing::Length},
    {btLongVarbit, "long varbit", Text, ftMemo, TSizing::None, kLongWidth},
    {btXml, "xml", Text, ftMemo, TSizing::None, kLongWidth},
    {btNChar, "nchar", Text, ftWideString, TSizing::Length},
    {btNVarchar, "nvarchar", Text, ftWideString, TSizing::Length},
    {btLongNVarchar, "long nvarchar", Text, ftWideMemo, TSizing::None, kLongWidth},
};

// The pointer leads into the constant table, so it stays valid and needs no owner. An id without a
// row fails.
const TBaseType* BaseTypeOf(TBaseTypeId id) {
    const auto found = std::ranges::find(kBaseTypes, id, &TBaseType::Id);
    if (found == std::end(kBaseTypes))
        Fail(kErrorInvalidDatabase, "The catalog names the unknown type %d", int(id));
    return found;
}

// An empty value gets width 1, as 0 would mean no stated width. A text of 40000 exceeds the limit
// and becomes the unlimited type.
TSqlType SizedOrLong(TBaseTypeId sized, TBaseTypeId unlimited, qsizetype length) {
    return length > kLongWidth ? TSqlType(unlimited) : TSqlType(sized, std::max(int(length), 1));
}

TSqlType CommonNumber(const TSqlType& left, const TSqlType& right) {
    if (left.IsApproximate() || right.IsApproximate())
        return btDouble;
    // Whole numbers widen to integer or bigint only: smallint with tinyint gives integer, while
    // integer with unsigned int gives bigint, because UINT_MAX is above INT_MAX.
    if (left.IsWhole() && right.IsWhole())
        return std::max(left.Base->Max, right.Base->Max) > INT_MAX ? btBigint : btInteger;
    // An operand that is not a number, such as a text, has no scale to offer, so the result then
    // accepts any scale. Two decimals keep the larger one: scales 2 and 4 give 4. The width of 0
    // leaves the integer digits unlimited.
    const auto hasAnyScale = [](const TSqlType& type) { return !type.IsNumber() || type.Scale == TSqlType::kAnyScale; };
    return {btNumeric, 0,
            hasAnyScale(left) || hasAnyScale(right) ? TSqlType::kAnyScale : std::max(left.Scale, right.Scale)};
}

} // namespace

std::span<const TBaseType> BaseTypes() {
    return std::span(kBaseTypes).subspan(1);
}

// Width is dropped for types that take none. It is computed from Base, so Base must be declared
// before Width in the class.
TSqlType::TSqlType(TBaseTypeId id, int width, int scale)
    : Base(BaseTypeOf(id)), Width(Base->Sizing == TSizing::None ? 0 : width), Scale(scale) {}

QString TSqlType::Text() const {
    if (Width == 0)
        return Base->Name;
    return Base->Sizing == TSizing::Length ? Format("%s(%d)", Base->Name, Width)
                                           : Format("%s(%d,%d)", Base->Name, Width, Scale);
}

TFieldDef TSqlType::ToFieldDef(const QString& name) const {
    TFieldDef def{name, Base->FieldType};
    if (Kind() == Decimal) {
        // The largest unsigned bigint, 18446744073709551615, has 20 digits.
        def.Precision = Base->Id == btUnsignedBigint ? 20 : Width > 0 ? Width : kDefaultPrecision;
        def.Scale = Scale == kAnyScale ? kDefaultScale : Scale;
    } else if (Kind() == Guid) {
        // A GUID is stored as text without braces: 32 hex digits and 4 dashes.
        def.Size = 36;
    } else if (Base->Sizing == TSizing::Length) {
        def.Size = Width > 0 ? Width : kLongWidth;
    }
    return def;
}

TSqlType TypeOfValue(const TValue& value) {
    switch (value.Kind()) {
    case TValueKind::Null: break;
    case TValueKind::Boolean: return btBit;
    // Narrowing to int and comparing shows whether the number fits: 3000000000 does not survive it
    // and is a bigint.
    case TValueKind::Integer: return value.ToInteger() == int(value.ToInteger()) ? btInteger : btBigint;
    case TValueKind::Double: return btDouble;
    case TValueKind::Decimal: {
        const TDecimal& number = *value.GetIf<TDecimal>();
        // Precision is the digits on both sides of the point, so 12.50 gives numeric(4,2). The
        // minimum of 1 keeps a number without counted digits from getting width 0.
        return {btNumeric, std::max(number.IntegerDigits() + number.Scale(), 1), number.Scale()};
    }
    case TValueKind::Date: return btDate;
    case TValueKind::Time: return btTime;
    case TValueKind::Timestamp: return btTimestamp;
    case TValueKind::Text: return SizedOrLong(btVarchar, btLongVarchar, value.GetIf<QString>()->size());
    case TValueKind::Bytes: return SizedOrLong(btVarbinary, btLongBinary, value.GetIf<QByteArray>()->size());
    }
    return btNull;
}

// The order of the tests matters: NULL yields to the other type first, then one number is enough
// to make the result a number, and only then are dates, texts and binaries compared.
TSqlType CommonType(const TSqlType& left, const TSqlType& right) {
    if (left == right || right.Kind() == Null)
        return left;
    if (left.Kind() == Null)
        return right;
    if (left.IsNumber() || right.IsNumber())
        return CommonNumber(left, right);
    // A time on either side wins; otherwise a date and a timestamp meet as a timestamp.
    if (left.IsTemporal() && right.IsTemporal())
        return left.Kind() == Time || right.Kind() == Time ? btTime : btTimestamp;
    // The kind declared earlier in TTypeKind wins, so reordering that enumeration changes results.
    // Only the type's id is passed on, not its width.
    if (left.Kind() != right.Kind())
        return std::min(left.Kind(), right.Kind()) == left.Kind() ? left.Base->Id : right.Base->Id;
    const bool isText = left.Kind() == Text;
    if (IsBlobType(left.Base->FieldType) || IsBlobType(right.Base->FieldType))
        return isText ? btLongVarchar : btLongBinary;
    // Fixed and varying lengths meet as the varying type with the larger width: char(20) and
    // varchar(10) give varchar(20). If either side has no width, neither has the result.
    return {isText ? btVarchar : btVarbinary, left.Width && right.Width ? std::max(left.Width, right.Width) : 0};
}

} // namespace morvane::builtin
