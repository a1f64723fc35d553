/// Numbers and short texts written straight into the units of a text, as masks, dates and exponents write them.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <optional>

namespace morvane {

/// The powers of ten that a quint64 holds.
inline constexpr auto kWholePowersOfTen = [] {
    std::array<quint64, 20> powers{1};
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

/// How many digits `number` has.
inline int DecimalDigitCount(quint64 number) {
    // Zero has as many digits as one. Setting the lowest bit takes no number past a power of ten, which is even
    // from ten up.
    number |= 1;
    // 1233 / 4096 is a little below the common logarithm of 2.
    const int guess = std::bit_width(number) * 1233 >> 12;
    return guess + (number >= kWholePowersOfTen[guess]);
}

/// Writes the digits of `number` so that they end just before `end`, and gives where they start.
template <class TUnit>
TUnit* WriteDigitsBefore(TUnit* end, quint64 number) {
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    const auto writePair = [&end](quint64 pair) {
        *--end = TUnit(kPairs[pair * 2 + 1]);
        *--end = TUnit(kPairs[pair * 2]);
    };
    for (; number >= 100; number /= 100)
        writePair(number % 100);
    if (number >= 10)
        writePair(number);
    else
        *--end = TUnit(char('0' + number));
    return end;
}

/// A double as a whole number divided by ten to the power of `scale`, which is below zero for a whole number that ends
/// in zeros.
struct TScaledDouble {
    quint64 whole = 0;
    int scale = 0;
};

/// The shortest digits that read back as `magnitude` (finite and above zero), as a whole number without zeros at its
/// end, where those digits have at most 15 places after the point; nothing where they may have more. That is the most
/// common kind of double by far, and it needs no search for the shortest digits: the magnitude is scaled by a power of
/// ten to a whole number that must read back as the same value. Where the steps between doubles are finer than the
/// scale's unit, at most one multiple of that unit reads back as the value, and the shortest digits, being no longer,
/// are that multiple.
inline std::optional<TScaledDouble> ScaleToWhole(double magnitude) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int kMostScale = 15;
    // Below 2 to the 51st, the steps between doubles are finer than half a unit.
    constexpr double kMostScaled = 2251799813685248.0;
    // The largest scale that keeps the scaled magnitude below kMostScaled, by the binary exponent.
    const int exponent = int((std::bit_cast<quint64>(magnitude) >> 52) & 0x7ff) - 1022;
    if (exponent > 51)
        return {};
    TScaledDouble result{.scale = std::min((51 - exponent) * 1233 >> 12, kMostScale)};
    const double scaled = magnitude * kPowersOfTen[result.scale];
    // Above two units, the shortest digits cannot lie below the unit.
    if (scaled < 2 || scaled >= kMostScaled)
        return {};
    result.whole = quint64(scaled + 0.5);
    if (double(result.whole) / kPowersOfTen[result.scale] != magnitude)
        return {};
    // Most numbers scaled up from a double end in many zeros.
    for (; result.whole % 10'000 == 0; result.whole /= 10'000)
        result.scale -= 4;
    for (; result.whole % 10 == 0; result.whole /= 10)
        --result.scale;
    return result;
}

/// Writes a number below 100 as two digits, and gives the end.
inline QChar* WriteTwoDigits(QChar* out, unsigned number) {
    out[0] = char16_t(u'0' + number / 10);
    out[1] = char16_t(u'0' + number % 10);
    return out + 2;
}

/// The most units that WritePaddedDigits writes.
constexpr int kMaxPaddedDigits = 12;

/// Writes a number that is not negative, with zeros in front up to `width` digits, and gives the end.
inline QChar* WritePaddedDigits(QChar* out, int number, int width) {
    const unsigned value = unsigned(number);
    // Months, days, hours, minutes and seconds: most numbers that are written so.
    if (value < 100 && width <= 2) {
        if (width == 2 || value >= 10)
            *out++ = char16_t(u'0' + value / 10);
        *out++ = char16_t(u'0' + value % 10);
        return out;
    }
    // Years.
    if (value < 10'000 && width == 4) {
        out[0] = char16_t(u'0' + value / 1000);
        out[1] = char16_t(u'0' + value / 100 % 10);
        out[2] = char16_t(u'0' + value / 10 % 10);
        out[3] = char16_t(u'0' + value % 10);
        return out + 4;
    }
    char16_t digits[kMaxPaddedDigits];
    char16_t* const end = std::end(digits);
    char16_t* first = end;
    do {
        *--first = char16_t(u'0' + number % 10);
        number /= 10;
    } while ((number > 0 || end - first < width) && first != digits);
    while (first != end)
        *out++ = *first++;
    return out;
}

/// Appends a number that is not negative, with zeros in front up to `width` digits, to a QString or a buffer of QChar.
template <class TText>
void AppendPaddedDigits(TText& out, int number, int width) {
    QChar digits[kMaxPaddedDigits];
    out.append(digits, WritePaddedDigits(digits, number, width) - digits);
}

/// Makes `out` end `count` units after `at`, dropping what stood there, and gives where those units start. The one
/// resize of a text that its writer needs: a resize costs more than most of the units that it makes room for.
inline QChar* PlaceUnits(QString& out, qsizetype at, qsizetype count) {
    // A cell of a row often takes a text as long as the last one.
    if (out.size() != at + count)
        out.resize(at + count);
    return out.data() + at;
}

/// Copies a text of a few units, shorter than it takes to call a copy.
inline QChar* WriteUnits(QChar* out, QStringView text) {
    for (const QChar unit : text)
        *out++ = unit;
    return out;
}

/// A short text on the stack, which takes the pieces of a date or a time and is appended to a QString at once: an
/// append to a QString costs more than the digits.
template <int Capacity>
class TShortText {
public:
    // The pieces are a few units long, shorter than it takes to call a copy.
    void append(const QChar* units, qsizetype count) {
        for (qsizetype i = 0; i < count && size_ < Capacity; ++i)
            units_[size_++] = units[i].unicode();
    }
    TShortText& operator+=(char16_t unit) {
        if (size_ < Capacity)
            units_[size_++] = unit;
        return *this;
    }
    QStringView View() const { return {units_, size_}; }

private:
    // Not QChar, which would set every unit to 0 first.
    char16_t units_[Capacity];
    qsizetype size_ = 0;
};

} // namespace morvane
