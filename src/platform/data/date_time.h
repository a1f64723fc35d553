/// Dates and times as a database holds them: no time zone, exact to the microsecond.
#pragma once

#include <QDateTime>
#include <QString>
#include <compare>
#include <optional>

namespace morvane {

/// A day of the Gregorian calendar, years 1 to 9999. The default is day 0 of the serial count.
struct TDate {
    int Year = 1899;
    int Month = 12;
    int Day = 30;

    bool IsValid() const;
    /// Days since 30 December 1899.
    int Serial() const;
    static TDate FromSerial(int days);
    /// 0 is Sunday.
    int DayOfWeek() const;

    /// "2024-02-29".
    void AppendIso(QString& out) const;
    QString ToIso() const;
    static std::optional<TDate> FromIso(QStringView text);

    QDate ToQt() const { return {Year, Month, Day}; }
    static TDate FromQt(QDate date) { return {date.year(), date.month(), date.day()}; }

    auto operator<=>(const TDate&) const = default;
};

struct TTime {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Microsecond = 0;

    bool IsValid() const;
    qint64 MicrosecondsOfDay() const;
    static TTime FromMicrosecondsOfDay(qint64 microseconds);

    /// "23:59:58", followed by up to `fractionDigits` digits of the second when they are not all zero.
    /// Further digits are cut off, and trailing zeros dropped.
    void AppendIso(QString& out, int fractionDigits = 6) const;
    QString ToIso(int fractionDigits = 6) const;
    /// "h:mm", with optional seconds and their fraction.
    static std::optional<TTime> FromIso(QStringView text);

    QTime ToQt() const { return {Hour, Minute, Second, Microsecond / 1000}; }
    static TTime FromQt(QTime time) { return {time.hour(), time.minute(), time.second(), time.msec() * 1000}; }

    auto operator<=>(const TTime&) const = default;
};

struct TTimestamp {
    TDate Date = {};
    TTime Time = {};

    bool IsValid() const { return Date.IsValid() && Time.IsValid(); }
    /// Days since 30 December 1899 with the time as the fraction, as spreadsheets and Access count. Before that day
    /// the fraction still counts forwards: -1.25 is 29 December, 06:00.
    double Serial() const;
    /// Rounds to the millisecond, as a double holds little more. Nothing outside the years 1 to 9999.
    static std::optional<TTimestamp> FromSerial(double serial);

    /// "2024-02-29 23:59:58.123456".
    void AppendIso(QString& out, int fractionDigits = 6) const;
    QString ToIso(int fractionDigits = 6) const;
    /// A date, optionally followed by a blank or "T" and a time.
    static std::optional<TTimestamp> FromIso(QStringView text);

    /// As local time.
    QDateTime ToQt() const { return {Date.ToQt(), Time.ToQt()}; }
    static TTimestamp FromQt(const QDateTime& moment) {
        return {TDate::FromQt(moment.date()), TTime::FromQt(moment.time())};
    }

    auto operator<=>(const TTimestamp&) const = default;
};

/// Appends a number that is not negative, with zeros in front up to `width` digits.
void AppendPadded(QString& out, int number, int width);

} // namespace morvane
