/*
 * Holds what is known about each built-in type in a table searched by upper-case name, with a
 * domain's state as the answer for names that are not in it. Types that behave alike share one
 * constant or one small function. The allowed defaults are bit sets combined from a few groups,
 * and TASADataType reads more than defaults from them. The list of offered names is separate from
 * the table.
 */
#include "asa/types/asa_type_states.h"

#include <QHash>

namespace morvane {

namespace {

constexpr int kMaxBytes = 32767;
// NameForPortableType also applies this limit to CHAR and VARCHAR on a UTF-8 connection.
constexpr int kMaxNationalChars = 8191;
constexpr int kMaxLongSize = std::numeric_limits<int>::max();

// Bits 0 and 1, which makes 3.
constexpr TASADefaultKinds kPlainKinds = DefaultKinds(dkNone, dkExpression);
// Bits 2 and 5, which makes 36. TASADataType::IsNumericType tests the dkAutoIncrement bit, so
// giving a type these kinds also makes it numeric.
constexpr TASADefaultKinds kCounterKinds = DefaultKinds(dkAutoIncrement, dkGlobalAutoIncrement);
constexpr TASADefaultKinds kTimestampKinds =
    DefaultKinds(dkTimestamp, dkUtcTimestamp, dkCurrentTimestamp, dkCurrentUtcTimestamp);
constexpr TASADefaultKinds kTextKinds = (DefaultKinds(dkUser) - 1) & ~kCounterKinds;

// DefaultSize and ServerDefaultSize differ on purpose of use: 20 is the dialect's default, while a
// declaration without a length gets 1 from the server.
constexpr TASADataTypeState Text(bool usesSize, int maxSize) {
    return {.UsesSize = usesSize,
            .MaxSize = maxSize,
            .DefaultSize = 20,
            .ServerDefaultSize = 1,
            .AllowedDefaultKinds = kTextKinds};
}

// Takes only the kinds that suit the type, and adds none and expression itself. For DATE that is 3
// | 1024 = 1027, as dkCurrentDate is bit 10.
constexpr TASADataTypeState Moment(TASADefaultKinds kinds) {
    return {.AllowedDefaultKinds = kPlainKinds | kinds};
}

// No length is used here; the kinds come to 3 | 36 = 39.
constexpr TASADataTypeState kOrdinal{.AllowedDefaultKinds = kPlainKinds | kCounterKinds};
// The size is the precision. The default pair and the server's pair are the same, 30 and 6.
constexpr TASADataTypeState kNumeric{.UsesSize = true,
                                     .UsesScale = true,
                                     .MaxSize = 127,
                                     .DefaultSize = 30,
                                     .DefaultScale = 6,
                                     .ServerDefaultSize = 30,
                                     .ServerDefaultScale = 6,
                                     .AllowedDefaultKinds = kPlainKinds | kCounterKinds};
// A number column takes a default of its own, and loses it again, as an integer column does.
constexpr TASADataTypeState kFloat{.UsesSize = true,
                                   .MaxSize = 53,
                                   .DefaultSize = 24,
                                   .ServerDefaultSize = 24,
                                   .AllowedDefaultKinds = kPlainKinds | kCounterKinds};
// Differs from kFloat in having no precision.
constexpr TASADataTypeState kReal{.AllowedDefaultKinds = kPlainKinds | kCounterKinds};
// Takes a length but no counters, so it does not count as numeric.
constexpr TASADataTypeState kBinary{.UsesSize = true,
                                    .MaxSize = kMaxBytes,
                                    .DefaultSize = 1,
                                    .ServerDefaultSize = 1,
                                    .IsBinary = true,
                                    .AllowedDefaultKinds = kPlainKinds};
// Keeps the initial kinds of the struct, so no default can be chosen, unlike for kBinary.
constexpr TASADataTypeState kLongBinary{.IsBinary = true};
// Keeps all the initial values: no size, no scale and no default but none.
constexpr TASADataTypeState kDomain;

} // namespace

// The table is built on the first call and never changed afterwards, so a returned reference stays
// valid and callers may hold it.
const TASADataTypeState& FindASADataTypeState(const QString& typeName) {
    static const QHash<QString, TASADataTypeState> states{
        {"VARCHAR", Text(true, kMaxBytes)},
        {"CHAR", Text(true, kMaxBytes)},
        {"NCHAR", Text(true, kMaxNationalChars)},
        {"NVARCHAR", Text(true, kMaxNationalChars)},
        {"LONG VARCHAR", Text(false, kMaxLongSize)},
        {"LONG NVARCHAR", Text(false, kMaxLongSize)},
        {"TEXT", Text(false, kMaxNationalChars)},
        {"XML", Text(false, kMaxNationalChars)},
        {"UNIQUEIDENTIFIERSTR", Text(false, kMaxNationalChars)},
        {"UNIQUEIDENTIFIER", Text(false, kMaxNationalChars)},
        {"BIGINT", kOrdinal},
        {"INTEGER", kOrdinal},
        {"SMALLINT", kOrdinal},
        {"TINYINT", kOrdinal},
        {"DECIMAL", kNumeric},
        {"NUMERIC", kNumeric},
        {"FLOAT", kFloat},
        {"DOUBLE", kReal},
        {"REAL", kReal},
        {"BINARY", kBinary},
        {"VARBINARY", kBinary},
        {"VARBIT", kBinary},
        {"IMAGE", kLongBinary},
        {"LONG BINARY", kLongBinary},
        {"LONG VARBIT", kLongBinary},
        {"TIMESTAMP", Moment(kTimestampKinds)},
        {"DATETIME", Moment(kTimestampKinds)},
        {"SMALLDATETIME", Moment(kTimestampKinds)},
        {"DATE", Moment(DefaultKinds(dkCurrentDate))},
        {"TIME", Moment(DefaultKinds(dkCurrentTime))},
    };
    // The keys are upper case, so a new entry has to be too or it would not be found. Spaces must
    // match exactly: "long varchar" is found, but not with two spaces between the words.
    const auto found = states.constFind(typeName.toUpper());
    return found == states.constEnd() ? kDomain : *found;
}

const QStringList& ASATypeNames() {
    // Split at commas alone, so the space inside "LONG VARCHAR" survives. A space after a comma
    // would become part of the next name.
    static const QStringList names =
        QString("CHAR,VARCHAR,LONG VARCHAR,NCHAR,NVARCHAR,LONG NVARCHAR,TEXT,UNIQUEIDENTIFIERSTR,XML,BIGINT,BIT,"
                "DECIMAL,DOUBLE,FLOAT,INTEGER,NUMERIC,REAL,SMALLINT,TINYINT,MONEY,SMALLMONEY,LONG VARBIT,VARBIT,"
                "DATE,DATETIME,SMALLDATETIME,TIME,TIMESTAMP,BINARY,IMAGE,LONG BINARY,UNIQUEIDENTIFIER,VARBINARY")
            .split(u',');
    return names;
}

} // namespace morvane
