#include "core/text/date_text.h"

#include "platform/system/clock.h"

#include <QRegularExpression>

namespace morvane {

TDateMask CompileInputMask(const QString& mask, const TLocale& locale) {
    // Quoted text and the long forms are skipped, so that only a short form on its own is spelt out.
    static const QString passedOver = R"((?:"[^"]*"|'[^']*'|am/pm|ampm)(*SKIP)(*FAIL)|)";
    static const QRegularExpression word(passedOver + "amp?", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression letter(passedOver + "ap", QRegularExpression::CaseInsensitiveOption);
    // The "T" and the closing "Z" of an ISO timestamp stand for themselves, not for a time and a fraction.
    static const QRegularExpression isoMark(passedOver + "((?<=d)t(?=h)|(?-i:(?<=[sS]|zzz)Z$))",
                                            QRegularExpression::CaseInsensitiveOption);
    return TDateMask(QString(mask).replace(word, "AM/PM").replace(letter, "A/P").replace(isoMark, R"('\1')"), locale);
}

std::optional<TTimestamp> StrToDateTimeByMask(const QString& mask, const QString& text, const TLocale& locale) {
    return CompileInputMask(mask, locale).Parse(QStringView(text).trimmed(), true);
}

TTimestamp UnixTimeToLocalDateTime(qint64 seconds) {
    return TTimestamp::FromQt(QDateTime::fromSecsSinceEpoch(seconds));
}

qint64 LocalDateTimeToUnixTime(const TTimestamp& value) {
    return qRound64(value.ToQt().toMSecsSinceEpoch() / 1000.0);
}

QString FormatNow(const QString& mask) {
    return FormatDateTime(mask, TTimestamp::FromQt(Now()));
}

QString NowText() {
    const TLocale& locale = TLocale::System();
    return FormatNow(locale.ShortDateFormat + u' ' + locale.LongTimeFormat);
}

} // namespace morvane
