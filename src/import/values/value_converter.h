#pragma once

#include "import/options/import_type.h"
#include "import/options/target_columns.h"
#include "import/values/source_value.h"
#include "import/values/text_parser.h"

#include <limits>

namespace morvane {

/// Takes a source value the whole way to a target column: replacements, NULL, then the column's type.
class TValueConverter {
public:
    /// The data formats count only for the types of source that use them; the others get the defaults.
    TValueConverter(const TImportTargetColumn& column, const TImportReplacements& globalReplacements,
                    const TDataFormats& formats, TImportType sourceType, const TLocale& locale = TLocale::System());

    /// Overwrites `result`, whose buffer it reuses. Raises EConvertError, naming column and value.
    void Convert(TSourceValue source, TValue& result);

private:
    /// Takes over `whole`, which holds just `text`, where it can.
    void ConvertText(QStringView text, TValue& result, QString* whole = nullptr);
    bool IsNullText(QStringView text) const;
    TValue ConvertTyped(const TValue& value);
    TValue ConvertNumber(const TValue& value);
    TValue ConvertMoment(const TValue& value) const;
    [[noreturn]] void Fail(QStringView value) const;

    QString columnName_;
    TValueKind kind_;
    bool keepsEmptyText_;
    TImportReplacements replacements_;
    QStringList nullTexts_;
    qsizetype shortestNullText_ = std::numeric_limits<qsizetype>::max();
    qsizetype longestNullText_ = 0;
    TTextValueParser parser_;
};

} // namespace morvane
