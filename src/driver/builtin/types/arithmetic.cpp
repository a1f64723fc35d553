/*
 * Calculates with two cells in the type asked for and orders decimal texts. Calculate picks one of
 * three ways by that type: checked 64-bit integers, doubles, or decimals of any scale. Decimals
 * become lists of digits in Scaled, are worked on as on paper, and return through Unscaled, which
 * also puts the point back. Signs are handled apart from the digits, which never stand for a
 * negative number. Overflow and division by zero are thrown, never returned.
 */
#include "driver/builtin/types/arithmetic.h"

#include "driver/builtin/errors.h"
#include "driver/builtin/types/cast.h"

#include <cmath>

namespace morvane::builtin {
namespace {

constexpr size_t kMostDigits = 400;

/// A whole number that is not negative, least significant digit first, without leading zeros.
using TDigits = std::vector<signed char>;

[[noreturn]] void FailOverflow() {
    Fail(kErrorOverflow, "The result of a calculation is out of range");
}

void RequireDivisor(bool isZero) {
    if (isZero)
        Fail(kErrorDivisionByZero, "Division by zero");
}

void DropLeadingZeros(TDigits& digits) {
    while (!digits.empty() && digits.back() == 0)
        digits.pop_back();
}

/// The digits of |number| * 10^scale, where `scale` is at least the number's own.
TDigits Scaled(const TDecimal& number, int scale) {
    // The missing places come first as zeros: 1.5 at scale 3 becomes 0, 0, 5, 1, which is 1500.
    // Zero ends as an empty list.
    TDigits digits(scale - number.Scale(), 0);
    for (auto c = number.Ascii().rbegin(); c != number.Ascii().rend(); ++c)
        if (*c != '.' && *c != '-')
            digits.push_back(static_cast<signed char>(*c - '0'));
    DropLeadingZeros(digits);
    if (digits.size() > kMostDigits)
        FailOverflow();
    return digits;
}

TDecimal Unscaled(bool negative, TDigits digits, int scale) {
    // Pads with zeros so that a digit stands before the point: the single digit 5 at scale 2
    // becomes "0.05".
    digits.resize(std::max<size_t>(digits.size(), scale + 1));
    std::string text = negative ? "-" : "";
    for (size_t i = digits.size(); i-- > 0;) {
        text += char('0' + digits[i]);
        if (int(i) == scale && scale > 0)
            text += '.';
    }
    const std::optional<TDecimal> number = TDecimal::Parse(text);
    if (!number)
        FailOverflow();
    return *number;
}

bool IsLess(const TDigits& left, const TDigits& right) {
    // Right only without leading zeros, when the longer list is the larger number.
    if (left.size() != right.size())
        return left.size() < right.size();
    return std::lexicographical_compare(left.rbegin(), left.rend(), right.rbegin(), right.rend());
}

/// sum += term * factor * 10^shift. A negative factor must not make the sum negative.
void AddMultiple(TDigits& sum, const TDigits& term, int factor, size_t shift = 0) {
    // The two extra places take the last carry; those left unused are dropped at the end.
    sum.resize(std::max(sum.size(), term.size() + shift) + 2);
    int carry = 0;
    for (size_t i = shift; i < sum.size(); ++i) {
        const int total = sum[i] + carry + (i - shift < term.size() ? term[i - shift] * factor : 0);
        // A negative total borrows 1 from the next place: 3 - 5 is -2, which leaves 8. One borrow
        // is enough only for a factor of -1, where the total never falls below -10.
        carry = total < 0 ? -1 : total / 10;
        sum[i] = static_cast<signed char>(total - carry * 10);
    }
    DropLeadingZeros(sum);
}

/// The quotient and the remainder.
std::pair<TDigits, TDigits> Divide(const TDigits& dividend, const TDigits& divisor) {
    RequireDivisor(divisor.empty());
    TDigits quotient(dividend.size(), 0), rest;
    for (size_t i = dividend.size(); i-- > 0;) {
        // Long division: the insert multiplies the rest by 10 and adds the next digit. For 17 / 5
        // the rest is 1, then 17, from which 5 goes three times, leaving 2.
        rest.insert(rest.begin(), dividend[i]);
        // A 0 inserted into an empty rest would be a leading zero, which IsLess does not allow
        // for.
        for (DropLeadingZeros(rest); !IsLess(rest, divisor); ++quotient[i])
            AddMultiple(rest, divisor, -1);
    }
    return {quotient, rest};
}

TDecimal Sum(const TDecimal& left, const TDecimal& right, bool subtract) {
    const int scale = std::max(left.Scale(), right.Scale());
    TDigits larger = Scaled(left, scale), smaller = Scaled(right, scale);
    // A subtraction is an addition with the right sign turned round.
    const bool rightIsNegative = right.IsNegative() != subtract;
    // The larger magnitude goes first, so the difference cannot fall below zero, and it gives the
    // result its sign. 1.5 - 2.25 becomes 225 - 150 = 75 with the sign of -2.25, so -0.75.
    const bool swapped = IsLess(larger, smaller);
    if (swapped)
        larger.swap(smaller);
    AddMultiple(larger, smaller, left.IsNegative() == rightIsNegative ? 1 : -1);
    return Unscaled(swapped ? rightIsNegative : left.IsNegative(), larger, scale);
}

TDecimal Product(const TDecimal& left, const TDecimal& right) {
    const TDigits term = Scaled(left, left.Scale()), factors = Scaled(right, right.Scale());
    TDigits product;
    for (size_t i = 0; i < factors.size(); ++i)
        AddMultiple(product, term, factors[i], i);
    // The scales add up: 1.5 * 0.25 is 15 * 25 = 375 at scale 3, so 0.375.
    return Unscaled(left.IsNegative() != right.IsNegative(), product, left.Scale() + right.Scale());
}

TDecimal CalculateDecimal(char operation, const TDecimal& left, const TDecimal& right, int quotientScale) {
    const int scale = std::max(left.Scale(), right.Scale());
    switch (operation) {
    case '*': return Product(left, right);
    case '/': {
        // Works out one digit more than asked for, for Rounded to decide by. 2 / 3 at scale 2
        // divides 2000 by 3, giving 666, so 0.666 is what gets rounded.
        const TDigits quotient = Divide(Scaled(left, scale + quotientScale + 1), Scaled(right, scale)).first;
        return Unscaled(left.IsNegative() != right.IsNegative(), quotient, quotientScale + 1).Rounded(quotientScale);
    }
    // The remainder takes the sign of the left side, as it does for whole numbers: -7 % 3 is -1.
    case '%': return Unscaled(left.IsNegative(), Divide(Scaled(left, scale), Scaled(right, scale)).second, scale);
    default: return Sum(left, right, operation == '-');
    }
}

qint64 CalculateWhole(char operation, qint64 left, qint64 right) {
    qint64 result = 0;
    bool overflowed = false;
    switch (operation) {
    case '+': overflowed = __builtin_add_overflow(left, right, &result); break;
    case '-': overflowed = __builtin_sub_overflow(left, right, &result); break;
    case '*': overflowed = __builtin_mul_overflow(left, right, &result); break;
    default:
        RequireDivisor(right == 0);
        // The smallest number divided by -1 does not fit, and the machine's division may trap on
        // it, for the remainder too. The checked subtraction from 0 reports it as an overflow.
        if (right == -1)
            return operation == '%' ? 0 : CalculateWhole('-', 0, left);
        return operation == '%' ? left % right : left / right;
    }
    if (overflowed)
        FailOverflow();
    return result;
}

double CalculateApproximate(char operation, double left, double right) {
    switch (operation) {
    case '+': return left + right;
    case '-': return left - right;
    case '*': return left * right;
    default: RequireDivisor(right == 0); return operation == '%' ? std::fmod(left, right) : left / right;
    }
}

int CompareMagnitudes(std::string_view left, std::string_view right) {
    const size_t leftWhole = std::min(left.find('.'), left.size()),
                 rightWhole = std::min(right.find('.'), right.size());
    // Without leading zeros, more digits before the point mean a larger number: "12.5" beats
    // "9.75". With equal counts the points line up, and comparing characters is enough.
    if (leftWhole != rightWhole)
        return leftWhole < rightWhole ? -1 : 1;
    const size_t shared = std::min(left.size(), right.size());
    if (const int order = left.substr(0, shared).compare(right.substr(0, shared)))
        return order < 0 ? -1 : 1;
    // A longer text is larger only if its tail holds a digit other than 0: "1.5" equals "1.500"
    // but is less than "1.501".
    const auto hasMore = [shared](std::string_view text) { return text.find_first_not_of(".0", shared) != text.npos; };
    return int(hasMore(left)) - int(hasMore(right));
}

} // namespace

TCell Calculate(char operation, const TCell& left, const TCell& right, const TSqlType& type, std::string& buffer) {
    if (left.IsNull() || right.IsNull())
        return {};
    if (type.IsWhole())
        return TCell::OfInteger(CalculateWhole(operation, IntegerOf(left, type), IntegerOf(right, type)));
    if (type.IsApproximate()) {
        const double result = CalculateApproximate(operation, DoubleOf(left, type), DoubleOf(right, type));
        // Infinity counts as an overflow, as from 1e308 * 10.
        if (!std::isfinite(result))
            FailOverflow();
        return TCell::OfDouble(result);
    }
    const TDecimal result = CalculateDecimal(operation, DecimalOf(left, type), DecimalOf(right, type), type.Scale);
    // The buffer is written only after the result is complete, so the operands may borrow from it,
    // as the running value in AddToSum does. The cell returned borrows from it as well.
    return TCell::OfText(buffer = result.Ascii());
}

int CompareDecimalTexts(std::string_view left, std::string_view right) {
    const bool negative = left.starts_with('-');
    if (negative != right.starts_with('-'))
        return negative ? -1 : 1;
    // Among negative numbers the larger magnitude comes first, hence the swap. Both texts then
    // begin with "-", which shifts them equally.
    return negative ? CompareMagnitudes(right, left) : CompareMagnitudes(left, right);
}

} // namespace morvane::builtin
