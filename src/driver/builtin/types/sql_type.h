#pragma once

// The data types of the built-in engine. SQLite never learns them: it only stores what the cast routine made.

#include "platform/data/field.h"

#include <span>

namespace morvane::builtin {

/// How the values of a type are stored and compared. The numbers come in the order in which they widen.
enum class TTypeKind { Null, Bit, Integer, Decimal, Real, Double, Date, Time, Timestamp, Guid, Binary, Text };

/// What a declaration may give in parentheses.
enum class TSizing { None, Length, Precision };

/// The ids of SYSDOMAIN.
enum TBaseTypeId {
    btNull,
    btSmallint,
    btInteger,
    btNumeric,
    btFloat,
    btDouble,
    btDate,
    btChar,
    btVarchar = 9,
    btLongVarchar,
    btBinary,
    btLongBinary,
    btTimestamp,
    btTime,
    btTinyint = 19,
    btBigint,
    btUnsignedInt,
    btUnsignedSmallint,
    btUnsignedBigint,
    btBit,
    btDecimal = 27,
    btVarbinary,
    btUniqueIdentifier,
    btVarbit,
    btLongVarbit,
    btXml,
    btNChar,
    btNVarchar,
    btLongNVarchar
};

struct TBaseType {
    TBaseTypeId Id;
    const char* Name;
    TTypeKind Kind;
    TFieldType FieldType;
    TSizing Sizing = TSizing::None;
    /// What the catalog gives as the width of a type without a size.
    int FixedWidth = 0;
    qint64 Min = 0;
    qint64 Max = 0;
};

std::span<const TBaseType> BaseTypes();

struct TSqlType {
    /// A decimal that keeps as many digits after the point as it has.
    static constexpr int kAnyScale = -1;

    TSqlType(TBaseTypeId id = btNull, int width = 0, int scale = 0);

    const TBaseType* Base;
    /// The length or precision; 0 for no limit.
    int Width;
    int Scale;

    TTypeKind Kind() const { return Base->Kind; }
    bool IsWhole() const { return Kind() == TTypeKind::Bit || Kind() == TTypeKind::Integer; }
    bool IsApproximate() const { return Kind() == TTypeKind::Real || Kind() == TTypeKind::Double; }
    bool IsNumber() const { return Kind() >= TTypeKind::Bit && Kind() <= TTypeKind::Double; }
    bool IsTemporal() const { return Kind() >= TTypeKind::Date && Kind() <= TTypeKind::Timestamp; }

    int CatalogWidth() const { return Base->Sizing == TSizing::None ? Base->FixedWidth : Width; }
    /// As it would be declared: "numeric(12,2)".
    QString Text() const;
    TFieldDef ToFieldDef(const QString& name) const;

    bool operator==(const TSqlType&) const = default;
};

TSqlType TypeOfValue(const TValue& value);
/// The type in which two values are compared, or which a choice between them has.
TSqlType CommonType(const TSqlType& left, const TSqlType& right);

} // namespace morvane::builtin
