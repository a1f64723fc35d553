/// The vocabulary of a Jet 4 file: pages, row addresses, columns and rows.
#pragma once

#include "platform/data/byte_builder.h"
#include "platform/data/value.h"
#include "platform/errors.h"

namespace morvane {

class EJetError : public EError {
public:
    using EError::EError;
};

inline constexpr int kJetPageSize = 4096;
inline constexpr int kJetMaxPages = 512 * 1024;
inline constexpr int kJetMaxColumns = 255;
inline constexpr int kJetMaxTextLength = 255;
inline constexpr int kJetMaxNameLength = 64;
inline constexpr int kJetMaxPrecision = 28;
/// English (United States): the "General" sort order.
inline constexpr quint16 kJetSortOrder = 0x0409;

enum class TJetPageType : quint8 { Data = 1, Definition = 2, IndexNode = 3, IndexLeaf = 4, UsageMap = 5, Free = 9 };

enum class TJetType : quint8 {
    Boolean = 1,
    Byte = 2,
    Short = 3,
    Long = 4,
    Currency = 5,
    Double = 7,
    DateTime = 8,
    Binary = 9,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
    Numeric = 16
};

struct TJetColumn {
    QString Name;
    TJetType Type = TJetType::Long;
    /// Of Text and Binary, in pairs of bytes. Of Numeric, the precision times 256 plus the scale.
    int Length = kJetMaxTextLength;

    static TJetColumn Numeric(const QString& name, int precision, int scale) {
        return {name, TJetType::Numeric, precision << 8 | scale};
    }
    int Precision() const { return Length >> 8; }
    int Scale() const { return Length & 0xFF; }
    bool IsLongValue() const { return Type == TJetType::Memo || Type == TJetType::LongBinary; }
    bool IsVariable() const { return Type >= TJetType::Binary && Type <= TJetType::Memo; }
    /// The bytes that it takes in the fixed part of a row. A Boolean takes none: its bit of the null mask is its value.
    int FixedSize() const;
};

struct TJetRowId {
    quint32 Page = 0;
    quint8 Row = 0;

    quint32 Packed() const { return Page << 8 | Row; }
};

class TJetBytes : public TByteBuilder {
public:
    /// The first two bytes of every page but the header.
    TByteBuilder& PageType(TJetPageType type) { return U8(type, 1); }
    TByteBuilder& Name(QStringView name) { return U16(name.size() * 2).Utf16(name); }
};

QByteArray JetText(QStringView text);

/// A row as a data page holds it. The value of a long column is the header that points at its content.
/// A value that does not fit its column, or a row that does not fit a page, raises.
QByteArray EncodeJetRow(const std::vector<TJetColumn>& columns, const TRow& values);

} // namespace morvane
