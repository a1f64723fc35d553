/// How the values of an export become text.
#pragma once

#include "export/base/export_kinds.h"
#include "platform/text/locale.h"

namespace morvane {

class TDataFormats;

inline constexpr char kDefaultIntegerFormat[] = "#,###,##0";
inline constexpr char kDefaultFloatFormat[] = "#,###,##0.00";

/// The masks of the user's locale.
QString DefaultDateFormat();
QString DefaultTimeFormat();
QString DefaultDateTimeFormat();
QString DefaultCurrencyFormat();

struct TDocExportFormats {
    QChar DecimalSeparator = TLocale::System().DecimalSeparator;
    /// Character 0 means no grouping.
    QChar ThousandSeparator = TLocale::System().ThousandSeparator;
    QChar DateSeparator = TLocale::System().DateSeparator;
    QChar TimeSeparator = TLocale::System().TimeSeparator;
    QString IntegerFormat = kDefaultIntegerFormat;
    /// Empty writes every digit.
    QString FloatFormat = kDefaultFloatFormat;
    QString DateFormat = DefaultDateFormat();
    QString TimeFormat = DefaultTimeFormat();
    QString DateTimeFormat = DefaultDateTimeFormat();
    QString CurrencyFormat = DefaultCurrencyFormat();
    QString BooleanTrue = "true";
    QString BooleanFalse = "false";
    QString NULLString;
    /// Values keep their own text, without a mask.
    bool KeepOriginalFormat = false;

    /// Gives empty masks (but FloatFormat) and empty words their defaults, and trims the null text. Every run does.
    void Normalize();
    /// Empty for the types that have no mask.
    QString FormatOf(TDocExportColType type) const;
    /// The user's locale with these separators.
    TLocale Locale() const;

    bool operator==(const TDocExportFormats&) const = default;
};

void DataFormatsToDocExportFormats(TDocExportFormats& target, const TDataFormats& source);

} // namespace morvane
