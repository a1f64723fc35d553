/// Writes numbers by a mask such as "#,##0.00", and reads them back.
#pragma once

#include "platform/data/value.h"
#include "platform/text/locale.h"

#include <optional>
#include <vector>

namespace morvane {

/// "0" is a digit, "#" a digit if there is one, "," turns grouping on, "." is the decimal point, "E+00" an exponent.
/// Quoted text and other characters are copied. ";" parts the sections for positive, negative and zero values.
/// Halves round away from zero. An empty mask writes the value's own digits.
class TNumberMask {
public:
    TNumberMask(const QString& mask, const TLocale& locale);

    void Append(QString& out, qint64 value) const { Write(out, out.size(), value); }
    void Append(QString& out, double value) const { Write(out, out.size(), value); }
    void Append(QString& out, const TDecimal& value) const { Write(out, out.size(), value); }
    /// NULL appends nothing; a text that is no number raises EConvertError.
    void Append(QString& out, const TValue& value) const { Write(out, out.size(), value); }
    /// Puts the text at `at` of `out`, in place of what stood there and after.
    void Write(QString& out, qsizetype at, const TValue& value) const;
    QString Format(const TValue& value) const;

    /// Reads a number written with the locale's separators, with or without the mask's literals around it.
    /// Groups must be groups of three, so that "1,5" is never taken for 15.
    std::optional<TDecimal> Parse(QStringView text) const;

    /// The most digits that the first section shows after the point; -1 for an empty or a scientific mask.
    int Decimals() const;

private:
    struct TSection {
        /// literals[i] stands before digit place i, counted over both sides of the point; the last ends the text.
        QStringList literals{QString()};
        int integerPlaces = 0, integerZeros = 0, fractionPlaces = 0, fractionZeros = 0;
        bool hasPoint = false, grouped = false, empty = true;
        /// "E+" or "E-" in the mask's own case, or nothing.
        QString exponent;
        int exponentZeros = 0;
        /// The units of all literals together.
        qsizetype literalLength = 0;
        /// Whether any literal stands between the first digit place and the last.
        bool innerLiterals = false;
    };
    struct TDigits;

    static std::vector<TSection> Compile(const QString& mask);
    void Write(QString& out, qsizetype at, qint64 value) const;
    void Write(QString& out, qsizetype at, double value) const;
    bool WriteFewDecimals(QString& out, qsizetype at, double value) const;
    void Write(QString& out, qsizetype at, const TDecimal& value) const;
    void WriteDigits(QString& out, qsizetype at, TDigits& digits) const;
    void WriteSection(QString& out, qsizetype at, const TSection& section, const TDigits& digits, int exponent,
                      bool minus) const;
    QChar* WriteExponent(QChar* out, const TSection& section, int exponent) const;
    void WritePlain(QString& out, qsizetype at, std::string_view ascii) const;
    bool WritesIntegersPlain() const;
    std::optional<TDecimal> ParseBare(QStringView text, bool negate) const;

    std::vector<TSection> sections_;
    QChar decimalSeparator_;
    QChar thousandSeparator_;
    /// Masks such as "0" or "#0.##" write an integer as its own digits, which most columns of numbers use.
    bool plainIntegers_ = false;
};

/// For a single value; compile the mask once for many.
QString FormatNumber(const QString& mask, const TValue& value, const TLocale& locale = TLocale::System());

} // namespace morvane
