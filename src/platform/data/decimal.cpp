/*
 * Keeps a decimal as normalized text and answers everything from its characters, so no digit is
 * lost to arithmetic. Parse takes text that is already in normal form as it stands; other text is
 * cut from the front into sign, whole digits, fraction and exponent, and Assemble puts the normal
 * form together. FromDouble goes through Parse too, while Rounded and Trimmed end in Assemble. The
 * reading methods and the comparison rely on that form: no leading zeros, no sign on zero, at
 * least one digit before the point.
 */
#include "platform/data/decimal.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace morvane {
namespace {

// Beyond any double or column, and small enough that a hostile exponent cannot ask for much memory.
constexpr int kMaxExponent = 1000;

bool TakeSign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return negative;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TakeDigits(std::string_view& text) {
    size_t count = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9')
        ++count;
    const std::string_view digits = text.substr(0, count);
    text.remove_prefix(count);
    return digits;
}

// The exponent must be the whole rest of the text: "e+5" gives 5 and "E-3" gives -3, while "e",
// "e5x" and "e1001" give nothing. The limit is checked before the sign is applied, so it holds in
// both directions.
std::optional<int> ParseExponent(std::string_view text) {
    if (!text.starts_with('e') && !text.starts_with('E'))
        return {};
    text.remove_prefix(1);
    const bool negative = TakeSign(text);
    const std::string_view digits = TakeDigits(text);
    int exponent = 0;
    if (!text.empty() || std::from_chars(digits.begin(), digits.end(), exponent).ec != std::errc() ||
        exponent > kMaxExponent)
        return {};
    return negative ? -exponent : exponent;
}

bool AllZeros(std::string_view digits) {
    return std::ranges::all_of(digits, [](char digit) { return digit == '0'; });
}

/// Whether the text is already what Parse makes of it: digits without leading zeros, a fraction of at least one digit
/// if any, a minus only before a number that is not zero. One pass, as every fetched decimal is looked at.
bool IsOwnForm(std::string_view text) {
    const bool negative = text.starts_with('-');
    // The flag doubles as the index of the first digit: 1 after a minus, otherwise 0.
    const size_t first = negative, size = text.size();
    size_t i = first;
    bool nonZero = false;
    for (; i < size && IsDigit(text[i]); ++i)
        nonZero |= text[i] != '0';
    const size_t wholeDigits = i - first;
    if (wholeDigits == 0 || (wholeDigits > 1 && text[first] == '0'))
        return false;
    if (i < size && text[i] == '.') {
        const size_t point = i++;
        for (; i < size && IsDigit(text[i]); ++i)
            nonZero |= text[i] != '0';
        if (i == point + 1)
            return false;
    }
    // "-0.00" fails here, so Parse sends it through Assemble, which drops the sign.
    return i == size && (nonZero || !negative);
}

// For "000" or an empty view the search gives npos, and npos + 1 wraps to 0, so the result is
// empty.
std::string_view WithoutTrailingZeros(std::string_view digits) {
    return digits.substr(0, digits.find_last_not_of('0') + 1);
}

} // namespace

TDecimal::TDecimal(qint64 value) : text_(std::to_string(value)) {}

// Expects bare digits in both parts, and either may be empty. Leading zeros of the whole part go,
// but the fraction keeps its length: a negative "00" and "50" become "-0.50".
TDecimal TDecimal::Assemble(bool negative, std::string_view whole, std::string_view fraction) {
    while (whole.starts_with('0'))
        whole.remove_prefix(1);
    TDecimal result;
    result.text_.clear();
    if (negative && !(whole.empty() && AllZeros(fraction)))
        result.text_ += '-';
    result.text_ += whole.empty() ? "0" : whole;
    if (!fraction.empty())
        (result.text_ += '.') += fraction;
    return result;
}

std::optional<TDecimal> TDecimal::Parse(std::string_view text) {
    // Stored and fetched decimals nearly always come in this form, which is taken as it stands.
    if (IsOwnForm(text)) {
        TDecimal result;
        result.text_.assign(text);
        return result;
    }
    const bool negative = TakeSign(text);
    const std::string_view whole = TakeDigits(text);
    std::string_view fraction;
    if (text.starts_with('.')) {
        text.remove_prefix(1);
        fraction = TakeDigits(text);
    }
    // A lone sign or point has no digits and is refused; "5." and ".5" pass and become "5" and
    // "0.5".
    if (whole.empty() && fraction.empty())
        return {};
    if (text.empty())
        return Assemble(negative, whole, fraction);

    const auto exponent = ParseExponent(text);
    if (!exponent)
        return {};
    // Where the point falls, counted from the first digit. For "12.345e-4" it is 2 - 4 = -2, so
    // two zeros go in front and "0012345" splits at 0 into 0.0012345. For "1.5e3" it is 4, so "15"
    // is filled up to "1500".
    const qint64 point = qint64(whole.size()) + *exponent;
    std::string digits(size_t(std::max<qint64>(-point, 0)), '0');
    (digits += whole) += fraction;
    const size_t split = size_t(std::max<qint64>(point, 0));
    // The maximum keeps resize from cutting digits when the point falls among them, as in
    // "1.234e1".
    digits.resize(std::max(digits.size(), split), '0');
    return Assemble(negative, std::string_view(digits).substr(0, split), std::string_view(digits).substr(split));
}

std::optional<TDecimal> TDecimal::Parse(QStringView text) {
    QVarLengthArray<char, 64> ascii(text.size());
    // A character outside Latin-1 becomes a zero byte, which no step of Parse accepts, so the text
    // is refused.
    std::ranges::transform(text, ascii.begin(), [](QChar character) { return character.toLatin1(); });
    return Parse(std::string_view(ascii.data(), size_t(ascii.size())));
}

std::optional<TDecimal> TDecimal::FromDouble(double value) {
    if (!std::isfinite(value))
        return {};
    // The longest shortest form, such as "-1.7976931348623157e+308", has 24 characters, so the
    // buffer always suffices.
    char buffer[32];
    const char* end = std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific).ptr;
    return Parse(std::string_view(buffer, end));
}

std::string_view TDecimal::Whole() const {
    const std::string_view digits = Ascii().substr(IsNegative());
    return digits.substr(0, digits.find('.'));
}

std::string_view TDecimal::Fraction() const {
    const size_t point = text_.find('.');
    return point == std::string::npos ? std::string_view() : Ascii().substr(point + 1);
}

double TDecimal::ToDouble() const {
    double value = 0;
    // When the number is out of range, value stays 0, which suits one too close to zero. Digits
    // before the point mean that it was too large instead, and it becomes an infinity.
    if (std::from_chars(Ascii().begin(), Ascii().end(), value).ec != std::errc() && IntegerDigits() > 0)
        return IsNegative() ? -HUGE_VAL : HUGE_VAL;
    return value;
}

std::optional<qint64> TDecimal::ToInteger() const {
    qint64 value = 0;
    // from_chars stops at the point, so without the look at the fraction "1.5" would pass as 1.
    // "12.00" gives 12.
    if (!AllZeros(Fraction()) || std::from_chars(Ascii().begin(), Ascii().end(), value).ec != std::errc())
        return {};
    return value;
}

bool TDecimal::IsZero() const {
    return text_.front() == '0' && AllZeros(Fraction());
}

int TDecimal::Scale() const {
    return int(Fraction().size());
}

int TDecimal::IntegerDigits() const {
    return Whole() == "0" ? 0 : int(Whole().size());
}

int TDecimal::SignificantDigits() const {
    const size_t first = text_.find_first_not_of("-0.");
    if (first == std::string::npos)
        return 0;
    // Runs from the first to the last nonzero digit, zeros between them included: "100.50" yields
    // "100.5", five characters less the point, so 4. "1200" yields 2.
    const std::string_view digits = Ascii().substr(first, text_.find_last_not_of("0.") + 1 - first);
    return int(digits.size()) - (digits.find('.') != std::string_view::npos);
}

TDecimal TDecimal::Rounded(int scale) const {
    const size_t wanted = size_t(std::max(scale, 0));
    const std::string_view fraction = Fraction();
    if (fraction.size() == wanted)
        return *this;

    // The leading zero takes the carry of 9.99.
    std::string digits = "0";
    digits += Whole();
    const size_t point = digits.size();
    (digits += fraction.substr(0, wanted)).resize(point + wanted, '0');
    // Only the first dropped digit decides, and the sign plays no part, so -2.5 becomes -3.
    // Rounding 9.99 to one digit turns "099" into "100", which splits into "10" and "0". The loop
    // stops at the leading zero at the latest.
    if (fraction.size() > wanted && fraction[wanted] >= '5') {
        auto digit = digits.rbegin();
        for (; *digit == '9'; ++digit)
            *digit = '0';
        ++*digit;
    }
    return Assemble(IsNegative(), std::string_view(digits).substr(0, point), std::string_view(digits).substr(point));
}

TDecimal TDecimal::Trimmed() const {
    return Assemble(IsNegative(), Whole(), WithoutTrailingZeros(Fraction()));
}

std::weak_ordering TDecimal::operator<=>(const TDecimal& other) const {
    if (IsNegative() != other.IsNegative())
        return other.IsNegative() <=> IsNegative();
    const auto magnitude = [](const TDecimal& number) {
        // Without leading zeros a longer whole part is the larger number, and at equal length text
        // order is numeric order. Fractions compare from the left, so "5" rightly beats "45";
        // their trailing zeros are cut to make 1.50 equal 1.5.
        return std::tuple(number.Whole().size(), number.Whole(), WithoutTrailingZeros(number.Fraction()));
    };
    // Of two negative numbers the one with the larger magnitude is less, hence the swapped sides.
    return IsNegative() ? magnitude(other) <=> magnitude(*this) : magnitude(*this) <=> magnitude(other);
}

} // namespace morvane
