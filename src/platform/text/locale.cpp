/*
 * Turns what Qt knows of a locale into the record that number and date masks work with. From
 * starts with the American defaults and overwrites them field by field; System does this once for
 * the user's locale and hands out the same record from then on. Qt's date and time patterns are
 * rewritten into mask letters, and their separators are read beforehand, so that "/" and ":" can
 * stand for them in the short formats.
 */
#include "platform/text/locale.h"

#include <QLocale>
#include <QRegularExpression>

namespace morvane {
namespace {

QStringList Cut(QStringList names, int length) {
    // QString::left takes a negative length as the whole string, which is how -1 leaves names
    // uncut.
    for (QString& name : names)
        name = name.left(length);
    return names;
}

/// The first mark between the letters of one of Qt's formats.
QChar SeparatorOf(const QString& format, QChar fallback) {
    const auto found = std::ranges::find_if(format, [](QChar mark) { return QStringView(u"./-:").contains(mark); });
    return found == format.end() ? fallback : *found;
}

/// Qt's format as one of our masks: the same letters, but for AM/PM, the time zone and two-digit years.
QString ToMask(QString format) {
    // The lookahead asks for an even number of quotes up to the end, so a "t" within quoted text
    // is kept.
    static const QRegularExpression zone(R"(\s*\(?t+\)?(?=(?:[^']*'[^']*')*[^']*$))");
    static const QRegularExpression meridiem("[aA][pP]");
    static const QRegularExpression year("y+");
    format.replace(QChar(0x202F), u' ').remove(zone).replace(meridiem, "AMPM").replace(year, "yyyy");
    return format.trimmed();
}

void TakeCurrency(TLocale& result, const QLocale& locale) {
    const QString symbol = locale.currencySymbol();
    if (symbol.isEmpty())
        return;
    const QString sample = locale.toCurrencyString(1, symbol);
    // A unit beyond the symbol and the digit is taken for a space: "1 €" gives 1 + 2 = 3, "$1"
    // gives 0.
    const bool spaced = sample.size() > symbol.size() + 1;
    result.CurrencyString = symbol;
    result.CurrencyFormat = (sample.startsWith(symbol) ? 0 : 1) + (spaced ? 2 : 0);
}

} // namespace

QStringList TLocale::EnglishMonthNames(int length) {
    return Cut({"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
                "November", "December"},
               length);
}

QStringList TLocale::EnglishDayNames(int length) {
    return Cut({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}, length);
}

const TLocale& TLocale::System() {
    static const TLocale system = From(QLocale::system());
    return system;
}

TLocale TLocale::From(const QLocale& locale) {
    TLocale result;
    if (locale.language() == QLocale::C)
        return result;

    result.DecimalSeparator = locale.decimalPoint().front();
    result.ThousandSeparator = locale.groupSeparator().isEmpty() ? QChar() : locale.groupSeparator().front();
    // A decimal comma would be mistaken for a comma between list items.
    result.ListSeparator = result.DecimalSeparator == u',' ? u';' : u',';

    const QString date = locale.dateFormat(QLocale::ShortFormat);
    const QString time = locale.timeFormat(QLocale::ShortFormat);
    result.DateSeparator = SeparatorOf(date, u'/');
    result.TimeSeparator = SeparatorOf(time, u':');
    // A pattern "dd.MM.yy" becomes "dd.MM.yyyy" and then "dd/MM/yyyy", with "." kept in
    // DateSeparator.
    result.ShortDateFormat = ToMask(date).replace(result.DateSeparator, u'/');
    result.LongDateFormat = ToMask(locale.dateFormat(QLocale::LongFormat));
    result.ShortTimeFormat = ToMask(time).replace(result.TimeSeparator, u':');
    result.LongTimeFormat = QString(result.ShortTimeFormat).replace("mm", "mm:ss");
    result.TimeAMString = locale.amText();
    result.TimePMString = locale.pmText();
    TakeCurrency(result, locale);

    for (int month = 0; month < 12; ++month) {
        result.ShortMonthNames[month] = locale.monthName(month + 1, QLocale::ShortFormat);
        result.LongMonthNames[month] = locale.monthName(month + 1);
    }
    for (int day = 1; day <= 7; ++day) {
        // Qt numbers Monday 1 to Sunday 7; the remainder moves Sunday to index 0.
        result.ShortDayNames[day % 7] = locale.dayName(day, QLocale::ShortFormat);
        result.LongDayNames[day % 7] = locale.dayName(day);
    }
    return result;
}

} // namespace morvane
