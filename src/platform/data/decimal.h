/// An exact decimal number of any length. It is moved and rounded, never calculated with, so it is kept as its text.
#pragma once

#include <QString>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class TDecimal {
public:
    TDecimal() = default;
    explicit TDecimal(qint64 value);

    /// An optional sign, digits with an optional ".", an optional exponent. The digits after the point are kept as
    /// written, so "1.50" stays "1.50".
    static std::optional<TDecimal> Parse(QStringView text);
    static std::optional<TDecimal> Parse(std::string_view text);
    /// The shortest decimal that reads back as the same double; nothing for infinities and NaN.
    static std::optional<TDecimal> FromDouble(double value);

    /// "-123.450": no exponent, no leading zeros but the one before the point, no sign on zero.
    std::string_view Ascii() const { return text_; }
    QString ToText() const { return QString::fromLatin1(text_.data(), qsizetype(text_.size())); }
    double ToDouble() const;
    /// Nothing when there is a fraction or the number does not fit.
    std::optional<qint64> ToInteger() const;

    bool IsNegative() const { return text_.front() == '-'; }
    bool IsZero() const;
    /// Digits after the point.
    int Scale() const;
    /// Digits before the point; 0 for "0.5".
    int IntegerDigits() const;
    /// Digits from the first to the last that is not zero.
    int SignificantDigits() const;

    /// With exactly `scale` digits after the point; halves round away from zero.
    TDecimal Rounded(int scale) const;
    /// Without trailing zeros after the point.
    TDecimal Trimmed() const;

    /// By value: "1.50" equals "1.5".
    std::weak_ordering operator<=>(const TDecimal& other) const;
    bool operator==(const TDecimal& other) const { return *this <=> other == 0; }

private:
    static TDecimal Assemble(bool negative, std::string_view whole, std::string_view fraction);
    std::string_view Whole() const;
    std::string_view Fraction() const;

    std::string text_ = "0";
};

} // namespace morvane
