/*
 * Holds the texts and separators with which values are written to or read from data files, and
 * fills them for export or import. Import defaults are the base, and export defaults are laid over
 * them. Store and Restore go through one list of bindings, so that both use the same keys.
 */
#include "core/formats/data_formats.h"

#include "core/settings/setting_group.h"
#include "core/storage/storage_binder.h"
#include "core/text/conversions.h"
#include "core/text/strings.h"

namespace morvane {
namespace {

const QString kTrueText = QStringLiteral("True");
const QString kFalseText = QStringLiteral("False");
const QString kImportNullText = QStringLiteral(";NULL");

// Places the currency sign around the number mask as the locale's CurrencyFormat tells. With "$"
// and "0.00", format 0 gives "$0.00", 1 gives "0.00$", 2 gives "$ 0.00" and any other "0.00 $".
QString CurrencyMask(const QString& numberMask, const TLocale& locale) {
    const QString& sign = locale.CurrencyString;
    switch (locale.CurrencyFormat) {
    // A point before the digits, as in "B/.", would be the decimal point.
    case 0: return (sign.endsWith(u'.') ? WideQuoteText(sign, u'"') : sign) + numberMask;
    case 1: return numberMask + sign;
    case 2: return sign + u' ' + numberMask;
    default: return numberMask + u' ' + sign;
    }
}

// Null stands for no separator and becomes an empty text, not a string with character 0 in it.
QString SeparatorText(QChar separator) {
    return separator.isNull() ? QString() : QString(separator);
}

/// A separator that may be missing; restoring falls back on the locale's.
void BindSeparator(auto item, const QString& key, auto& separator, QChar fallback) {
    // The separator travels as text: SeparatorText makes it for storing, and TextToChar turns it
    // back on restoring.
    item.BindAccess(
        key, separator, [](auto& self) { return SeparatorText(self); },
        [](auto& self, const auto& text) { self = TextToChar(text); }, QString(fallback));
}

// `item` is a TOptionStorer or a TOptionRestorer.
void BindDataFormats(auto item, auto& formats) {
    // The separators fall back on the system locale, even if the object was filled from another
    // one.
    const TLocale& locale = TLocale::System();
    item.Bind("date", formats.DateFormat);
    item.Bind("time", formats.TimeFormat);
    item.Bind("datetime", formats.DateTimeFormat);
    BindSeparator(item, "decimal_separator", formats.DecimalSeparator, locale.DecimalSeparator);
    BindSeparator(item, "thousand_separator", formats.ThousandSeparator, locale.ThousandSeparator);
    item.Bind("boolean_true", formats.BooleanTrue, kTrueText);
    item.Bind("boolean_false", formats.BooleanFalse, kFalseText);
    item.Bind("null_values", formats.NullString, kImportNullText);
}

} // namespace

TDataFormats::TDataFormats(TDefaults defaults) {
    if (defaults == ExportDefaults)
        SetExportDefaults();
    else
        SetImportDefaults();
}

void TDataFormats::SetExportDefaults(const TLocale& locale) {
    // Must come first, since it clears the masks set below. The decimal separator, the missing
    // thousand separator and the boolean texts are kept from it.
    SetImportDefaults(locale);
    IntegerFormat = "#,###,##0";
    FloatFormat = "#,###,##0.00";
    // Built from FloatFormat, which must already be set.
    CurrencyFormat = CurrencyMask(FloatFormat, locale);
    DateFormat = locale.ShortDateFormat;
    TimeFormat = locale.ShortTimeFormat;
    // Joined from the two formats above, so a change to either must be made before this step.
    DateTimeFormat = DateFormat + u' ' + TimeFormat;
    // Replaces the import text, so a null is exported as nothing by default.
    NullString.clear();
}

void TDataFormats::SetImportDefaults(const TLocale& locale) {
    // Empty masks mean that import starts with no fixed format for numbers, dates or times.
    IntegerFormat = FloatFormat = CurrencyFormat = DateFormat = TimeFormat = DateTimeFormat = QString();
    DecimalSeparator = locale.DecimalSeparator;
    // The null character stands for no thousand separator; the locale's is deliberately not taken
    // here.
    ThousandSeparator = QChar();
    BooleanTrue = kTrueText;
    BooleanFalse = kFalseText;
    NullString = kImportNullText;
}

void TDataFormats::Assign(const TPersistent& source) {
    // Only another TDataFormats has these properties to copy; other sources go to the inherited
    // method.
    if (dynamic_cast<const TDataFormats*>(&source))
        AssignProperties(*this, source);
    else
        Inherited::Assign(source);
}

void TDataFormats::Store(TStorageItem& item) const {
    BindDataFormats(TOptionStorer(item), *this);
}

void TDataFormats::Restore(const TStorageItem& item) {
    BindDataFormats(TOptionRestorer(item), *this);
}

} // namespace morvane
