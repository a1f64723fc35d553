#pragma once

namespace morvane {

enum TCaseType { ctUnchanged, ctUpperCase, ctLowerCase, ctInitCap };

enum TFormatType {
    /// All columns in a row of limited length.
    ctFormatAtColumm,
    /// All columns in one row, however long.
    ctFormatAtLine,
    /// One column on each line.
    ctFormatAtList,
};

/// Where the line breaks at an AND or OR whose right operand opens with a parenthesis.
enum TBooleanExpressionFormat { befUnchanged, befAfterKeyword, befBeforeKeyword };

enum TComparsionOperatorFormat { cofUnchanged, cofWhitespace };

/// How the SQL formatter lays a statement out. The settings store these values under the same names, so their spelling
/// must stay.
struct TSQLFormatterOptions {
    TCaseType KeyWordCaseType = ctUnchanged;
    TCaseType IdentifierCaseType = ctUnchanged;
    TCaseType FuncCallCaseType = ctUnchanged;
    TFormatType SelectFormatType = ctFormatAtList;
    /// For UPDATE statements too.
    TFormatType InsertFormatType = ctFormatAtList;
    int InsertColummLength = 80;
    int SelectColummLength = 80;
    TBooleanExpressionFormat AndOperatorFormat = befAfterKeyword;
    TBooleanExpressionFormat OrOperatorFormat = befAfterKeyword;
    TComparsionOperatorFormat ComparsionOperatorFormat = cofUnchanged;

    bool IsInsertAtColumn() const { return InsertFormatType == ctFormatAtColumm; }
    bool IsSelectAtColumn() const { return SelectFormatType == ctFormatAtColumm; }
    bool operator==(const TSQLFormatterOptions&) const = default;
};

constexpr TFormatType FormatterStyleFromInt(int value, TFormatType defaultValue) {
    return value >= ctFormatAtColumm && value <= ctFormatAtList ? TFormatType(value) : defaultValue;
}

} // namespace morvane
