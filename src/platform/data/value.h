/// One cell of a row, exact in whichever type the database or the file gave it.
#pragma once

#include "platform/data/date_time.h"
#include "platform/data/decimal.h"

#include <QByteArray>
#include <QString>
#include <concepts>
#include <variant>
#include <vector>

namespace morvane {

enum class TValueKind { Null, Boolean, Integer, Double, Decimal, Date, Time, Timestamp, Text, Bytes };

class TValue {
public:
    /// NULL.
    TValue() = default;
    TValue(std::same_as<bool> auto value) : data_(std::in_place_type<bool>, value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) TValue(T value) : data_(std::in_place_type<qint64>, qint64(value)) {}
    TValue(std::floating_point auto value) : data_(std::in_place_type<double>, value) {}
    TValue(TDecimal value) : data_(std::move(value)) {}
    TValue(TDate value) : data_(value) {}
    TValue(TTime value) : data_(value) {}
    TValue(TTimestamp value) : data_(value) {}
    TValue(QString value) : data_(std::move(value)) {}
    TValue(const char* text) : data_(QString(text)) {}
    TValue(QByteArray value) : data_(std::move(value)) {}

    TValueKind Kind() const { return TValueKind(data_.index()); }
    bool IsNull() const { return data_.index() == 0; }
    bool IsNumber() const { return Kind() >= TValueKind::Integer && Kind() <= TValueKind::Decimal; }

    /// The held value when it is a T, without a copy; otherwise a null pointer.
    template <class T>
    const T* GetIf() const {
        return std::get_if<T>(&data_);
    }

    /// Makes the value an empty text and gives it to be filled, keeping the buffer of the text that it held before.
    /// With a size, the text has that many units to be overwritten.
    QString& ResetText(qsizetype size = 0) {
        QString* text = std::get_if<QString>(&data_);
        if (!text)
            text = &data_.emplace<QString>();
        text->resize(size);
        return *text;
    }

    // Conversions. NULL gives false, zero, day 0 or the empty text; what cannot be converted raises EConvertError.
    bool ToBoolean() const;
    /// A fraction is rounded.
    qint64 ToInteger() const;
    double ToDouble() const;
    TDecimal ToDecimal() const;
    TDate ToDate() const;
    TTime ToTime() const;
    TTimestamp ToTimestamp() const;
    /// The same in every locale: "True", "-1.5", ISO dates, the shortest digits of a double, bytes read as UTF-8.
    QString ToText() const;
    void AppendText(QString& out) const;
    /// Any other kind as the UTF-8 of its text.
    QByteArray ToBytes() const;

    /// Same kind and same value.
    bool operator==(const TValue&) const = default;

private:
    std::variant<std::monostate, bool, qint64, double, TDecimal, TDate, TTime, TTimestamp, QString, QByteArray> data_;
};

using TRow = std::vector<TValue>;

/// Orders values across kinds: NULL first, numbers by value, dates with timestamps, anything else by its text.
std::weak_ordering CompareValues(const TValue& left, const TValue& right, Qt::CaseSensitivity = Qt::CaseSensitive);

void AppendInteger(QString& out, qint64 value);
/// Puts the digits at `at` of `out`, in place of what stood there and after.
void WriteInteger(QString& out, qsizetype at, qint64 value);
/// The shortest digits that read back as the same double, with an exponent only below 1E-5 and from 1E15.
void AppendDouble(QString& out, double value);

} // namespace morvane
