#include "core/formats/data_formats.h"

#include "core/settings/setting_group.h"
#include "core/text/conversions.h"
#include "core/text/strings.h"

namespace morvane {
namespace {

const QString kTrueText = QStringLiteral("True");
const QString kFalseText = QStringLiteral("False");
const QString kImportNullText = QStringLiteral(";NULL");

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

QString SeparatorText(QChar separator) {
    return separator.isNull() ? QString() : QString(separator);
}

} // namespace

TDataFormats::TDataFormats(TDefaults defaults) {
    if (defaults == ExportDefaults)
        SetExportDefaults();
    else
        SetImportDefaults();
}

void TDataFormats::SetExportDefaults(const TLocale& locale) {
    SetImportDefaults(locale);
    IntegerFormat = "#,###,##0";
    FloatFormat = "#,###,##0.00";
    CurrencyFormat = CurrencyMask(FloatFormat, locale);
    DateFormat = locale.ShortDateFormat;
    TimeFormat = locale.ShortTimeFormat;
    DateTimeFormat = DateFormat + u' ' + TimeFormat;
    NullString.clear();
}

void TDataFormats::SetImportDefaults(const TLocale& locale) {
    IntegerFormat = FloatFormat = CurrencyFormat = DateFormat = TimeFormat = DateTimeFormat = QString();
    DecimalSeparator = locale.DecimalSeparator;
    ThousandSeparator = QChar();
    BooleanTrue = kTrueText;
    BooleanFalse = kFalseText;
    NullString = kImportNullText;
}

void TDataFormats::Assign(const TPersistent& source) {
    if (dynamic_cast<const TDataFormats*>(&source))
        AssignProperties(*this, source);
    else
        Inherited::Assign(source);
}

void TDataFormats::Store(TStorageItem& item) const {
    TPropertySuite& properties = item.Properties();
    properties.WriteString("date", DateFormat);
    properties.WriteString("time", TimeFormat);
    properties.WriteString("datetime", DateTimeFormat);
    properties.WriteString("decimal_separator", SeparatorText(DecimalSeparator));
    properties.WriteString("thousand_separator", SeparatorText(ThousandSeparator));
    properties.WriteString("boolean_true", BooleanTrue);
    properties.WriteString("boolean_false", BooleanFalse);
    properties.WriteString("null_values", NullString);
}

void TDataFormats::Restore(const TStorageItem& item) {
    const TPropertySuite& properties = item.Properties();
    const TLocale& locale = TLocale::System();
    DateFormat = properties.ReadString("date");
    TimeFormat = properties.ReadString("time");
    DateTimeFormat = properties.ReadString("datetime");
    DecimalSeparator = TextToChar(properties.ReadString("decimal_separator", locale.DecimalSeparator));
    ThousandSeparator = TextToChar(properties.ReadString("thousand_separator", locale.ThousandSeparator));
    BooleanTrue = properties.ReadString("boolean_true", kTrueText);
    BooleanFalse = properties.ReadString("boolean_false", kFalseText);
    NullString = properties.ReadString("null_values", kImportNullText);
}

} // namespace morvane
