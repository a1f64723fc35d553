/// Digits with zeros in front, as dates, times and exponents write them.
#pragma once

#include <QChar>
#include <iterator>

namespace morvane {

/// Appends a number that is not negative, with zeros in front up to `width` digits, to a QString or a buffer of QChar.
template <class TText>
void AppendPaddedDigits(TText& out, int number, int width) {
    QChar digits[12];
    QChar* const end = std::end(digits);
    QChar* first = end;
    do {
        *--first = char16_t(u'0' + number % 10);
        number /= 10;
    } while ((number > 0 || end - first < width) && first != digits);
    out.append(first, end - first);
}

} // namespace morvane
