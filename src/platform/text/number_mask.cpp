/*
 * Writes numbers through masks that are compiled once into sections of literals and digit counts,
 * and reads such text back. Simple masks and empty ones can write the value's own digits directly;
 * otherwise the value becomes TDigits, which WriteDigits rounds and pairs with a section before
 * WriteSection lays out the text. Rounding has to be finished before layout, because the exact
 * length is reserved first and then filled from left to right. Parsing tries the bare number
 * first, then strips the literals of the sections from the ends of the text.
 */
#include "platform/text/number_mask.h"

#include "platform/data/padded_digits.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace morvane {

/// A number as 0.digits times ten to the power of point. Zero has no digits.
struct TNumberMask::TDigits {
    // The first digit is not 0 and, after Trim, neither is the last, so a number has one form:
    // 12.5 is "125" with point 2, 0.05 is "5" with point -1.
    QVarLengthArray<char, 48> digits;
    int point = 0;
    bool negative = false;

    /// From "-12.5" or "1.25e+01".
    explicit TDigits(std::string_view text) {
        bool inFraction = false;
        for (size_t i = 0; i < text.size(); ++i) {
            const char character = text[i];
            if (character == '-') {
                negative = true;
            } else if (character == '.') {
                inFraction = true;
            } else if (character == 'e') {
                int exponent = 0;
                // std::from_chars takes no plus sign, so reading starts behind the sign, which
                // must be there. "1.25e+01" has point 1 from its mantissa and 2 in the end.
                std::from_chars(text.data() + i + 2, text.end(), exponent);
                point += text[i + 1] == '-' ? -exponent : exponent;
                break;
            } else if (character != '0' || !digits.isEmpty()) {
                digits.append(character);
                point += !inFraction;
            } else {
                point -= inFraction;
            }
        }
        Trim();
    }

    /// The whole number `magnitude` divided by ten to the power of `scale`.
    TDigits(bool isNegative, quint64 magnitude, int scale) : negative(isNegative) {
        // Zero must leave here, as the loops below would never end on it; the sign is kept.
        if (magnitude == 0)
            return;
        // Most numbers scaled up from a double end in many zeros.
        for (; magnitude % 10'000 == 0; magnitude /= 10'000)
            scale -= 4;
        for (; magnitude % 10 == 0; magnitude /= 10)
            --scale;
        char buffer[24];
        const char* const start = WriteDigitsBefore(std::end(buffer), magnitude);
        digits.append(start, std::end(buffer) - start);
        // Stripped zeros have already lowered the scale: 12500 with scale 2 becomes 125 with scale
        // 0, so point is 3 and the value 125.
        point = int(std::end(buffer) - start) - scale;
    }

    /// The shortest digits that read back as `value`, as std::to_chars gives them.
    static TDigits Of(double value) {
        if (std::optional<TDigits> digits = FewDecimals(value))
            return *std::move(digits);
        char buffer[32];
        return TDigits({buffer, std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific).ptr});
    }

    /// The digits of a finite value whose shortest decimal has few digits after the point, the most common kind.
    static std::optional<TDigits> FewDecimals(double value) {
        if (value == 0)
            return TDigits(std::signbit(value), 0, 0);
        const std::optional<TScaledDouble> scaled = ScaleToWhole(std::abs(value));
        if (!scaled)
            return {};
        return TDigits(value < 0, scaled->whole, scaled->scale);
    }

    bool IsZero() const { return digits.isEmpty(); }
    // Positions count from the first stored digit. The whole digit of weight w is at point - w,
    // and decimal place p, counted from 0, at point + p; positions outside the stored digits read
    // as zeros.
    char16_t At(int index) const { return index >= 0 && index < digits.size() ? char16_t(digits[index]) : u'0'; }

    /// Writes At(from) to At(to - 1).
    QChar* Write(QChar* out, int from, int to) const {
        for (; from < to && from < 0; ++from)
            *out++ = u'0';
        for (const int end = std::min(to, int(digits.size())); from < end; ++from)
            *out++ = char16_t(digits[from]);
        for (; from < to; ++from)
            *out++ = u'0';
        return out;
    }

    void Trim() {
        while (!IsZero() && digits.last() == '0')
            digits.removeLast();
        if (IsZero())
            point = 0;
    }

    /// Keeps `count` digits.
    void Round(int count) {
        if (count >= digits.size())
            return;
        // The count can be zero or negative: 0.005 at two places is "5" with point -2, so count is
        // 0 and the 5 itself decides, giving 0.01.
        const bool up = At(count) >= u'5';
        digits.resize(std::max(count, 0));
        if (up) {
            // A carry drops nines, as missing digits read as zeros. When none is left, a new
            // leading digit raises the point: 9.996 at two places goes from "999" to "1" with
            // point 2, which is 10.
            while (!IsZero() && digits.last() == '9')
                digits.removeLast();
            if (IsZero()) {
                digits.append('0');
                ++point;
            }
            ++digits.last();
        }
        Trim();
    }
};

// WritesIntegersPlain reads sections_ and thousandSeparator_, so plainIntegers_ must stay declared
// after them: members are initialised in the order of declaration.
TNumberMask::TNumberMask(const QString& mask, const TLocale& locale)
    : sections_(Compile(mask)), decimalSeparator_(locale.DecimalSeparator),
      thousandSeparator_(locale.ThousandSeparator), plainIntegers_(WritesIntegersPlain()) {}

std::vector<TNumberMask::TSection> TNumberMask::Compile(const QString& mask) {
    std::vector<TSection> sections(1);
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar character = mask[i];
        if (character == u';') {
            sections.emplace_back();
            continue;
        }
        TSection& section = sections.back();
        section.empty = false;
        const QChar following = i + 1 < mask.size() ? mask[i + 1] : QChar();
        if (character == u'"' || character == u'\'') {
            const qsizetype close = mask.indexOf(character, i + 1);
            // A quote without a partner takes the rest of the mask. A ";" inside quotes starts no
            // section, because the loop jumps to the closing quote.
            const qsizetype end = close < 0 ? mask.size() : close;
            section.literals.last() += QStringView(mask).sliced(i + 1, end - i - 1);
            i = end;
        } else if ((character == u'0' || character == u'#') && !section.exponent.isEmpty()) {
            section.exponentZeros += character == u'0';
        } else if (character == u'0' || character == u'#') {
            // Starting a new literal at each digit place keeps literals one longer than the
            // places, with later text collected behind the newest place.
            section.literals.append(QString());
            if (section.hasPoint) {
                ++section.fractionPlaces;
                // The last "0" fixes how many places are shown at least: "0.#0" has two, "0.0#"
                // one.
                if (character == u'0')
                    section.fractionZeros = section.fractionPlaces;
            } else {
                ++section.integerPlaces;
                // Once a "0" has been seen, a "#" to its right counts as a zero too: "0##" gives
                // three, "#,##0" one.
                section.integerZeros += character == u'0' || section.integerZeros > 0;
            }
        } else if (character == u'.' && !section.hasPoint && (following == u'0' || following == u'#')) {
            section.hasPoint = true;
        } else if (character == u',') {
            section.grouped = true;
        } else if (character.toUpper() == u'E' && (following == u'+' || following == u'-')) {
            section.exponent = mask.mid(i++, 2);
        } else {
            section.literals.last() += character;
        }
    }
    for (TSection& section : sections) {
        for (const QString& literal : section.literals)
            section.literalLength += literal.size();
        // A section without digit places has one literal that is both first and last, so the sum
        // counts it twice and the result is false.
        section.innerLiterals =
            section.literalLength > section.literals.first().size() + section.literals.last().size();
    }
    return sections;
}

int TNumberMask::Decimals() const {
    const TSection& section = sections_.front();
    // The places of a mantissa say nothing about the number's own decimals.
    return section.empty || !section.exponent.isEmpty() ? -1 : section.fractionPlaces;
}

bool TNumberMask::WritesIntegersPlain() const {
    if (sections_.size() != 1)
        return false;
    const TSection& section = sections_.front();
    // Exactly one required digit makes 0 appear as "0" and adds no padding; without required
    // decimals no point follows an integer.
    return !section.empty && section.exponent.isEmpty() && !(section.grouped && !thousandSeparator_.isNull()) &&
           section.integerZeros == 1 && section.fractionZeros == 0 &&
           std::ranges::all_of(section.literals, &QString::isEmpty);
}

void TNumberMask::WritePlain(QString& out, qsizetype at, std::string_view ascii) const {
    QChar* target = PlaceUnits(out, at, qsizetype(ascii.size()));
    for (const char character : ascii)
        *target++ = character == '.' ? decimalSeparator_ : QChar(char16_t(character));
}

void TNumberMask::Write(QString& out, qsizetype at, qint64 value) const {
    if (sections_.front().empty || plainIntegers_)
        return WriteInteger(out, at, value);
    TDigits digits(value < 0, value < 0 ? 0 - quint64(value) : quint64(value), 0);
    WriteDigits(out, at, digits);
}

void TNumberMask::Write(QString& out, qsizetype at, double value) const {
    if (sections_.front().empty || !std::isfinite(value)) {
        out.resize(at);
        if (decimalSeparator_ == u'.')
            return AppendDouble(out, value);
        return WritePlain(out, at, TValue(value).ToText().toStdString());
    }
    if (plainIntegers_ && WriteFewDecimals(out, at, value))
        return;
    TDigits digits = TDigits::Of(value);
    WriteDigits(out, at, digits);
}

// Most doubles have fewer places than the mask and need no rounding: their whole part, the separator and the places are
// written straight from the whole number that the double scales to.
bool TNumberMask::WriteFewDecimals(QString& out, qsizetype at, double value) const {
    if (value == 0)
        return false;
    const std::optional<TScaledDouble> scaled = ScaleToWhole(std::abs(value));
    if (!scaled || scaled->scale < 0 || scaled->scale > sections_.front().fractionPlaces)
        return false;
    const int scale = scaled->scale;
    const bool negative = value < 0;
    const quint64 whole = scaled->whole / kWholePowersOfTen[scale];
    const quint64 places = scaled->whole % kWholePowersOfTen[scale];
    const qsizetype length = negative + DecimalDigitCount(whole) + (scale > 0 ? 1 + scale : 0);
    QChar* const start = PlaceUnits(out, at, length);
    QChar* cursor = start + length;
    if (scale > 0) {
        QChar* const first = cursor - scale;
        // The places are filled from the right: 12.05 as 1205 with scale 2 leaves 5 here, and the
        // gap back to first becomes a 0.
        cursor = WriteDigitsBefore(cursor, places);
        std::fill(first, cursor, u'0');
        cursor = first;
        *--cursor = decimalSeparator_;
    }
    WriteDigitsBefore(cursor, whole);
    if (negative)
        *start = u'-';
    return true;
}

void TNumberMask::Write(QString& out, qsizetype at, const TDecimal& value) const {
    if (sections_.front().empty)
        return WritePlain(out, at, value.Ascii());
    TDigits digits(value.Ascii());
    WriteDigits(out, at, digits);
}

// Kinds other than these go through TDecimal. The conversion runs before out is changed, so a
// failing one leaves the old text in place.
void TNumberMask::Write(QString& out, qsizetype at, const TValue& value) const {
    if (const auto* integer = value.GetIf<qint64>())
        Write(out, at, *integer);
    else if (const auto* real = value.GetIf<double>())
        Write(out, at, *real);
    else if (const auto* decimal = value.GetIf<TDecimal>())
        Write(out, at, *decimal);
    else if (!value.IsNull())
        Write(out, at, value.ToDecimal());
    else
        out.resize(at);
}

QString TNumberMask::Format(const TValue& value) const {
    QString text;
    Append(text, value);
    return text;
}

void TNumberMask::WriteDigits(QString& out, qsizetype at, TDigits& digits) const {
    // A zero wants the third section, a negative the second; where that is absent or empty, the
    // first serves.
    const auto choose = [&]() -> const TSection& {
        const size_t wanted = digits.IsZero() ? 2 : digits.negative ? 1 : 0;
        return wanted < sections_.size() && !sections_[wanted].empty ? sections_[wanted] : sections_.front();
    };
    const TSection* section = &choose();
    int exponent = 0;
    if (section->exponent.isEmpty()) {
        digits.Round(digits.point + section->fractionPlaces);
        // Rounding may have made the number zero, so the section is chosen again: -0.004 under
        // "0.00;(0.00);zero" starts in the second section and ends as "zero".
        section = &choose();
    } else if (!digits.IsZero()) {
        // A scientific mask keeps as many significant digits as it has places. The exponent is
        // taken after rounding, as a carry moves the point: 9996 under "0.00E+00" becomes
        // 1.00E+04.
        digits.Round(section->integerPlaces + section->fractionPlaces);
        exponent = digits.point - section->integerPlaces;
        digits.point = section->integerPlaces;
    }
    // Only the first section gets a sign of its own; the second shows negatives by its literals. A
    // number rounded to zero gets none.
    const bool minus = digits.negative && !digits.IsZero() && section == &sections_.front();
    WriteSection(out, at, *section, digits, exponent, minus);
}

QChar* TNumberMask::WriteExponent(QChar* out, const TSection& section, int exponent) const {
    if (section.exponent.isEmpty())
        return out;
    *out++ = section.exponent[0];
    if (exponent < 0 || section.exponent[1] == u'+')
        *out++ = exponent < 0 ? u'-' : u'+';
    return WritePaddedDigits(out, std::abs(exponent), section.exponentZeros);
}

void TNumberMask::WriteSection(QString& out, qsizetype at, const TSection& section, const TDigits& digits, int exponent,
                               bool minus) const {
    const QStringList& literals = section.literals;
    if (literals.size() == 1) {
        QChar* target = PlaceUnits(out, at, minus + literals.first().size());
        if (minus)
            *target++ = u'-';
        WriteUnits(target, literals.first());
        return;
    }

    // Every literal is written once, so the length is known before a unit is.
    const int shown = std::max(digits.point, section.integerZeros);
    const bool grouped = section.grouped && !thousandSeparator_.isNull();
    const int decimals = std::max(int(digits.digits.size()) - digits.point, section.fractionZeros);
    const int fractionShown = decimals > 0 ? std::min(decimals, section.fractionPlaces) : 0;
    QChar exponentText[kMaxPaddedDigits + 2];
    const qsizetype exponentLength = WriteExponent(exponentText, section, exponent) - exponentText;
    // For 1234.5 under "#,##0.00" this is 4 digits, 1 separator, the point and 2 places, 8 units.
    // The writing below must produce exactly this many.
    const qsizetype length = minus + section.literalLength + shown + (grouped && shown > 1 ? (shown - 1) / 3 : 0) +
                             (decimals > 0) + fractionShown + exponentLength;
    QChar* target = PlaceUnits(out, at, length);

    if (minus)
        *target++ = u'-';
    target = WriteUnits(target, literals[0]);
    // Digits beyond the mask's places all go to its first place.
    if (!section.innerLiterals && !grouped) {
        target = digits.Write(target, digits.point - shown, digits.point);
    } else {
        // Weight 1 is the units digit. Literals of places without a digit are still written, while
        // extra digits come before the second place: 12345 under "00-00" gives "123-45".
        for (int weight = std::max(shown, section.integerPlaces); weight > 0; --weight) {
            if (section.innerLiterals && weight < section.integerPlaces)
                target = WriteUnits(target, literals[section.integerPlaces - weight]);
            if (weight > shown)
                continue;
            *target++ = digits.At(digits.point - weight);
            if (grouped && weight > 1 && weight % 3 == 1)
                *target++ = thousandSeparator_;
        }
    }
    if (decimals > 0)
        *target++ = decimalSeparator_;
    if (!section.innerLiterals) {
        target = digits.Write(target, digits.point, digits.point + fractionShown);
    } else {
        for (int place = 0; place < section.fractionPlaces; ++place) {
            // literals[0] is already written, and it is the one before the first decimal when the
            // mask has no whole places.
            if (section.integerPlaces + place > 0)
                target = WriteUnits(target, literals[section.integerPlaces + place]);
            if (place < decimals)
                *target++ = digits.At(digits.point + place);
        }
    }
    target = std::copy(exponentText, exponentText + exponentLength, target);
    WriteUnits(target, literals.last());
}

std::optional<TDecimal> TNumberMask::ParseBare(QStringView text, bool negate) const {
    QVarLengthArray<char, 64> ascii;
    if (negate)
        ascii.append('-');
    // Digits since the last group separator; negative outside a grouped whole part.
    int groupLength = -1;
    bool inWholePart = true;
    for (const QChar character : text) {
        if (character >= u'0' && character <= u'9') {
            groupLength += groupLength >= 0;
            ascii.append(character.toLatin1());
            continue;
        }
        // Any character but a digit ends a group, which must then be three digits long; "1,23.5"
        // fails here.
        if (groupLength >= 0 && groupLength != 3)
            return {};
        groupLength = -1;
        // Where the locale groups by some kind of space, any space counts, so a typed one matches
        // a no-break one.
        const bool separatesGroups =
            character == thousandSeparator_ || (character.isSpace() && thousandSeparator_.isSpace());
        if (character == decimalSeparator_) {
            ascii.append('.');
            inWholePart = false;
        } else if (separatesGroups && !character.isNull()) {
            if (!inWholePart || ascii.isEmpty() || ascii.last() < '0' || ascii.last() > '9')
                return {};
            groupLength = 0;
        } else if (character == u'.') {
            // A point that is neither of the locale's separators would otherwise reach
            // TDecimal::Parse as a decimal point.
            return {};
        } else {
            ascii.append(character.toLatin1());
        }
    }
    if (groupLength >= 0 && groupLength != 3)
        return {};
    return TDecimal::Parse(std::string_view(ascii.data(), size_t(ascii.size())));
}

std::optional<TDecimal> TNumberMask::Parse(QStringView text) const {
    text = text.trimmed();
    if (auto number = ParseBare(text, false))
        return number;
    for (size_t i = 0; i < sections_.size(); ++i) {
        const QStringList& literals = sections_[i].literals;
        const QStringView prefix = QStringView(literals.first()).trimmed();
        const QStringView suffix = QStringView(literals.last()).trimmed();
        if (literals.size() == 1) {
            // A third section of bare text, such as "none", must match as a whole and reads as 0.
            if (i == 2 && !prefix.isEmpty() && text == prefix)
                return TDecimal();
            continue;
        }
        // Writing puts the minus before the first literal, so it is looked for there.
        const bool hasSign = i == 0 && text.startsWith(u'-');
        const QStringView rest = text.sliced(hasSign);
        // The size check keeps prefix and suffix from sharing characters.
        if (rest.size() < prefix.size() + suffix.size() || !rest.startsWith(prefix) || !rest.endsWith(suffix))
            continue;
        // The second section stands for negatives: "(12.00)" under "0.00;(0.00)" reads as -12.
        if (auto number = ParseBare(rest.sliced(prefix.size()).chopped(suffix.size()).trimmed(), hasSign || i == 1))
            return number;
    }
    return {};
}

QString FormatNumber(const QString& mask, const TValue& value, const TLocale& locale) {
    return TNumberMask(mask, locale).Format(value);
}

} // namespace morvane
