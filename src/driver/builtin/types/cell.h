#pragma once

#include "driver/builtin/types/sql_type.h"
#include "driver/fetched_values.h"

#include <cmath>

#include <string>
#include <string_view>

namespace morvane::builtin {

/// A value as SQLite stores it. It borrows its bytes. Decimals, dates and times are texts.
struct TCell {
    enum TStorage : char { stNull, stInteger, stDouble, stText, stBytes };

    TStorage Storage = stNull;
    qint64 Integer = 0;
    double Double = 0;
    /// UTF-8 for a text.
    std::string_view Bytes = {};

    static TCell OfInteger(qint64 number) { return {stInteger, number}; }
    static TCell OfDouble(double number) { return {stDouble, 0, number}; }
    static TCell OfText(std::string_view utf8) { return {stText, 0, 0, utf8}; }
    static TCell OfBytes(std::string_view bytes) { return {stBytes, 0, 0, bytes}; }

    bool IsNull() const { return Storage == stNull; }
    QString ToText() const;
};

/// The cell borrows from `value` or from `buffer`.
TCell ToCell(const TValue& value, std::string& buffer);
/// Reads a cell of a column whose type is known.
void AssignTypedValue(TValue& value, const TCell& cell, const TSqlType& type);
/// The same. A fetch reads whole numbers, doubles and texts for most cells of every row, and these go inline.
inline void AssignValue(TValue& value, const TCell& cell, const TSqlType& type) {
    const TTypeKind kind = type.Kind();
    if (cell.Storage == TCell::stInteger && kind == TTypeKind::Integer)
        value = cell.Integer;
    else if (cell.Storage == TCell::stDouble && kind == TTypeKind::Double && std::isfinite(cell.Double))
        value = cell.Double;
    else if (cell.Storage == TCell::stText && kind == TTypeKind::Text)
        AssignUtf8(value.ResetText(qsizetype(cell.Bytes.size())), cell.Bytes);
    else
        AssignTypedValue(value, TCell(cell), type); // a copy, so that the cell itself can stay in registers
}
/// Reads a cell as what it is stored as.
TValue StoredValue(const TCell& cell);

void EncodeUtf8(QStringView text, std::string& utf8);

} // namespace morvane::builtin
