#include "core/text/date_text.h"

#include "platform/system/clock.h"
#include "platform/text/date_mask.h"

namespace morvane {

std::optional<TTimestamp> StrToDateTimeByMask(const QString& mask, const QString& text, const TLocale& locale) {
    return TDateMask(mask, locale).Parse(QStringView(text).trimmed(), true);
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
