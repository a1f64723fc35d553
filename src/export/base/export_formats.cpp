/*
 * Supplies the default masks and completes the formats that an export uses. The defaults come from
 * one shared set that also initializes new TDocExportFormats objects, and Normalize takes its
 * replacements from such a fresh object. Once normalized, the formats can be asked for the mask of
 * a column type or for a locale with their separators.
 */
#include "export/base/export_formats.h"

#include "core/formats/data_formats.h"

namespace morvane {
namespace {

const TDataFormats& LocaleDefaults() {
    // Built on the first call and kept until the program ends, so default masks stay the same
    // throughout a run of the program.
    static const TDataFormats defaults(TDataFormats::ExportDefaults);
    return defaults;
}

void FillIfEmpty(QString& text, const QString& fallback) {
    if (text.isEmpty())
        text = fallback;
}

} // namespace

QString DefaultDateFormat() {
    return LocaleDefaults().DateFormat;
}

QString DefaultTimeFormat() {
    return LocaleDefaults().TimeFormat;
}

QString DefaultDateTimeFormat() {
    return LocaleDefaults().DateTimeFormat;
}

QString DefaultCurrencyFormat() {
    return LocaleDefaults().CurrencyFormat;
}

void TDocExportFormats::Normalize() {
    // A new object holds the default of each member, so the fallbacks need no second list here.
    const TDocExportFormats defaults;
    FillIfEmpty(IntegerFormat, defaults.IntegerFormat);
    FillIfEmpty(DateFormat, defaults.DateFormat);
    FillIfEmpty(TimeFormat, defaults.TimeFormat);
    FillIfEmpty(DateTimeFormat, defaults.DateTimeFormat);
    FillIfEmpty(CurrencyFormat, defaults.CurrencyFormat);
    FillIfEmpty(BooleanTrue, defaults.BooleanTrue);
    FillIfEmpty(BooleanFalse, defaults.BooleanFalse);
    // The null text is only trimmed, never replaced, because an empty one is a valid choice.
    NULLString = NULLString.trimmed();
}

QString TDocExportFormats::FormatOf(TDocExportColType type) const {
    switch (type) {
    case ectInteger:
    case ectBigint: return IntegerFormat;
    case ectFloat: return FloatFormat;
    case ectCurrency: return CurrencyFormat;
    case ectDate: return DateFormat;
    case ectTime: return TimeFormat;
    case ectDateTime: return DateTimeFormat;
    // Text, Boolean and unknown columns end here.
    default: return {};
    }
}

TLocale TDocExportFormats::Locale() const {
    // Whatever the four separators do not cover comes from the system locale.
    TLocale locale = TLocale::System();
    locale.DecimalSeparator = DecimalSeparator;
    locale.ThousandSeparator = ThousandSeparator;
    locale.DateSeparator = DateSeparator;
    locale.TimeSeparator = TimeSeparator;
    return locale;
}

// The date and time separators and KeepOriginalFormat are not copied; the target keeps its own.
void DataFormatsToDocExportFormats(TDocExportFormats& target, const TDataFormats& source) {
    target.IntegerFormat = source.IntegerFormat;
    target.FloatFormat = source.FloatFormat;
    target.DateFormat = source.DateFormat;
    target.TimeFormat = source.TimeFormat;
    target.DateTimeFormat = source.DateTimeFormat;
    target.CurrencyFormat = source.CurrencyFormat;
    target.BooleanTrue = source.BooleanTrue;
    target.BooleanFalse = source.BooleanFalse;
    target.NULLString = source.NullString;
    target.DecimalSeparator =
        source.DecimalSeparator.isNull() ? TLocale::System().DecimalSeparator : source.DecimalSeparator;
    target.ThousandSeparator = source.ThousandSeparator;
    target.Normalize();
}

} // namespace morvane
