/// Writes dates and times by a mask such as "dd/mm/yyyy hh:nn", and reads them back.
#pragma once

#include "platform/data/date_time.h"
#include "platform/text/locale.h"

#include <optional>
#include <vector>

namespace morvane {

/// Letters count in any case: d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss, z zzz (up to zzzzzz for
/// microseconds), am/pm a/p ampm. "m" after "h" is minutes. "/" and ":" are the locale's separators; c, ddddd, dddddd,
/// t and tt are its formats. Quoted text and other characters are copied. An empty mask is "c".
class TDateMask {
public:
    enum class TKind {
        Literal,
        DateSeparator,
        TimeSeparator,
        Year,
        Month,
        MonthName,
        Day,
        DayName,
        Hour,
        Minute,
        Second,
        Fraction,
        Meridiem,
        /// What follows is left out at midnight.
        OptionalTime
    };
    struct TToken {
        TKind Kind;
        /// How many letters spelt it.
        int Width = 0;
        /// A literal's or separator's text; of Meridiem the morning's word.
        QString Text = {};
        /// Of Meridiem, the afternoon's word.
        QString Afternoon = {};
    };

    TDateMask(const QString& mask, const TLocale& locale);

    void Append(QString& out, const TTimestamp& value) const { Write(out, out.size(), value); }
    /// Puts the text at `at` of `out`, in place of what stood there and after.
    void Write(QString& out, qsizetype at, const TTimestamp& value) const;
    QString Format(const TTimestamp& value) const;

    /// Nothing when the text does not spell a valid date and time. A separator of the mask matches any one that is
    /// neither letter nor digit. The time may be missing from the text's end. A mask without a date gives day 0
    /// (30 December 1899). Text beyond the mask is refused unless `ignoreRest` is set.
    std::optional<TTimestamp> Parse(QStringView text, bool ignoreRest = false) const;

    bool HasDate() const;
    bool HasTime() const;
    bool IsTwelveHour() const { return twelveHour_; }
    /// For translating the mask into another program's format codes.
    const std::vector<TToken>& Tokens() const { return tokens_; }

private:
    void Compile(QStringView mask, int depth);
    qsizetype CompileMeridiem(QStringView rest);
    void CompileLetters(QStringView run, int depth);
    void AddLiteral(QStringView text);
    bool FollowsHour() const;
    void MeasureLengths();
    QChar* WriteFields(QChar* out, const TTimestamp& value) const;
    QChar* WriteNumber(QChar* out, const TToken& token, const TTimestamp& value) const;
    int PlainField(const TToken& token) const;

    TLocale locale_;
    std::vector<TToken> tokens_;
    bool twelveHour_ = false;
    /// The most units that a value's text takes.
    qsizetype maxLength_ = 0;
    /// The length of every value's text whose fields lie within their places, or -1 when the length varies.
    qsizetype fixedLength_ = 0;
    /// Of such a mask: its text with the literals in place, and where the number of each token goes in it.
    QString layout_;
    struct TNumberPlace {
        size_t Token;
        qsizetype Offset;
        /// Of a field of two or four digits that is written as it stands: its place among year, month, day, hour,
        /// minute and second; otherwise -1.
        int Field;
    };
    std::vector<TNumberPlace> numberPlaces_;
};

/// For a single value; compile the mask once for many.
QString FormatDateTime(const QString& mask, const TTimestamp& value, const TLocale& locale = TLocale::System());

/// Reads a date, a time or both as the locale writes them. A time alone falls on day 0.
std::optional<TTimestamp> ParseLocaleDateTime(QStringView text, const TLocale& locale);

} // namespace morvane
