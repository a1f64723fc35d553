/// The separators, short formats and names that numbers and dates are written with.
#pragma once

#include <QString>
#include <QStringList>

class QLocale;

namespace morvane {

/// A default-constructed record holds the conventions of the C locale, which are those of American English.
struct TLocale {
    QChar DecimalSeparator = u'.';
    /// Character 0 means no grouping.
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QChar ListSeparator = u',';
    /// Date masks, in which "/" and ":" stand for the separators above.
    QString ShortDateFormat = "M/d/yyyy";
    QString LongDateFormat = "dddd, MMMM d, yyyy";
    QString ShortTimeFormat = "h:mm AMPM";
    QString LongTimeFormat = "h:mm:ss AMPM";
    QString TimeAMString = "AM";
    QString TimePMString = "PM";
    QString CurrencyString = "$";
    /// 0 is "$1", 1 is "1$", 2 is "$ 1", 3 is "1 $".
    int CurrencyFormat = 0;
    int CurrencyDecimals = 2;
    /// January first.
    QStringList ShortMonthNames = EnglishMonthNames(3);
    QStringList LongMonthNames = EnglishMonthNames();
    /// Sunday first.
    QStringList ShortDayNames = EnglishDayNames(3);
    QStringList LongDayNames = EnglishDayNames();

    /// The conventions of the user's locale.
    static const TLocale& System();
    static TLocale From(const QLocale& locale);

    /// The names cut to `length` letters; -1 leaves them whole.
    static QStringList EnglishMonthNames(int length = -1);
    static QStringList EnglishDayNames(int length = -1);
};

} // namespace morvane
