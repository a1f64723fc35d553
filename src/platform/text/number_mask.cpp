#include "platform/text/number_mask.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace morvane {

/// A number as 0.digits times ten to the power of point. Zero has no digits.
struct TNumberMask::TDigits {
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

    bool IsZero() const { return digits.isEmpty(); }
    char16_t At(int index) const { return index >= 0 && index < digits.size() ? char16_t(digits[index]) : u'0'; }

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
        const bool up = At(count) >= u'5';
        digits.resize(std::max(count, 0));
        if (up) {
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
            const qsizetype end = close < 0 ? mask.size() : close;
            section.literals.last() += QStringView(mask).sliced(i + 1, end - i - 1);
            i = end;
        } else if ((character == u'0' || character == u'#') && !section.exponent.isEmpty()) {
            section.exponentZeros += character == u'0';
        } else if (character == u'0' || character == u'#') {
            section.literals.append(QString());
            if (section.hasPoint) {
                ++section.fractionPlaces;
                if (character == u'0')
                    section.fractionZeros = section.fractionPlaces;
            } else {
                ++section.integerPlaces;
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
    return !section.empty && section.exponent.isEmpty() && !(section.grouped && !thousandSeparator_.isNull()) &&
           section.integerZeros == 1 && section.fractionZeros == 0 &&
           std::ranges::all_of(section.literals, &QString::isEmpty);
}

void TNumberMask::AppendPlain(QString& out, std::string_view ascii) const {
    const qsizetype start = out.size();
    out.resize(start + qsizetype(ascii.size()));
    QChar* target = out.data() + start;
    for (const char character : ascii)
        *target++ = character == '.' ? decimalSeparator_ : QChar(char16_t(character));
}

void TNumberMask::Append(QString& out, qint64 value) const {
    if (sections_.front().empty || plainIntegers_)
        return AppendInteger(out, value);
    char buffer[24];
    TDigits digits({buffer, std::to_chars(buffer, std::end(buffer), value).ptr});
    AppendDigits(out, digits);
}

void TNumberMask::Append(QString& out, double value) const {
    if (sections_.front().empty || !std::isfinite(value)) {
        if (decimalSeparator_ == u'.')
            return AppendDouble(out, value);
        return AppendPlain(out, TValue(value).ToText().toStdString());
    }
    char buffer[32];
    TDigits digits({buffer, std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific).ptr});
    AppendDigits(out, digits);
}

void TNumberMask::Append(QString& out, const TDecimal& value) const {
    if (sections_.front().empty)
        return AppendPlain(out, value.Ascii());
    TDigits digits(value.Ascii());
    AppendDigits(out, digits);
}

void TNumberMask::Append(QString& out, const TValue& value) const {
    if (const auto* integer = value.GetIf<qint64>())
        Append(out, *integer);
    else if (const auto* real = value.GetIf<double>())
        Append(out, *real);
    else if (const auto* decimal = value.GetIf<TDecimal>())
        Append(out, *decimal);
    else if (!value.IsNull())
        Append(out, value.ToDecimal());
}

QString TNumberMask::Format(const TValue& value) const {
    QString text;
    Append(text, value);
    return text;
}

void TNumberMask::AppendDigits(QString& out, TDigits& digits) const {
    const auto choose = [&]() -> const TSection& {
        const size_t wanted = digits.IsZero() ? 2 : digits.negative ? 1 : 0;
        return wanted < sections_.size() && !sections_[wanted].empty ? sections_[wanted] : sections_.front();
    };
    const TSection* section = &choose();
    int exponent = 0;
    if (section->exponent.isEmpty()) {
        digits.Round(digits.point + section->fractionPlaces);
        section = &choose();
    } else if (!digits.IsZero()) {
        digits.Round(section->integerPlaces + section->fractionPlaces);
        exponent = digits.point - section->integerPlaces;
        digits.point = section->integerPlaces;
    }
    if (digits.negative && !digits.IsZero() && section == &sections_.front())
        out += u'-';
    AppendSection(out, *section, digits, exponent);
}

void TNumberMask::AppendSection(QString& out, const TSection& section, const TDigits& digits, int exponent) const {
    const QStringList& literals = section.literals;
    if (literals.size() == 1) {
        out += literals.first();
        return;
    }

    QVarLengthArray<QChar, 96> text;
    // Most places of a mask have no literal, and QVarLengthArray's append costs something even for none.
    const auto addLiteral = [&](int place) {
        if (const QString& literal = literals[place]; !literal.isEmpty())
            text.append(literal.constData(), literal.size());
    };
    addLiteral(0);
    // Digits beyond the mask's places all go to its first place.
    const int shown = std::max(digits.point, section.integerZeros);
    const bool grouped = section.grouped && !thousandSeparator_.isNull();
    for (int weight = std::max(shown, section.integerPlaces); weight > 0; --weight) {
        if (weight < section.integerPlaces)
            addLiteral(section.integerPlaces - weight);
        if (weight > shown)
            continue;
        text.append(digits.At(digits.point - weight));
        if (grouped && weight > 1 && weight % 3 == 1)
            text.append(thousandSeparator_);
    }

    const int decimals = std::max(int(digits.digits.size()) - digits.point, section.fractionZeros);
    if (decimals > 0)
        text.append(decimalSeparator_);
    for (int place = 0; place < section.fractionPlaces; ++place) {
        if (section.integerPlaces + place > 0)
            addLiteral(section.integerPlaces + place);
        if (place < decimals)
            text.append(digits.At(digits.point + place));
    }
    out.append(text.constData(), text.size());

    if (!section.exponent.isEmpty()) {
        out += section.exponent[0];
        if (exponent < 0 || section.exponent[1] == u'+')
            out += exponent < 0 ? u'-' : u'+';
        AppendPadded(out, std::abs(exponent), section.exponentZeros);
    }
    if (!literals.last().isEmpty())
        out += literals.last();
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
        if (groupLength >= 0 && groupLength != 3)
            return {};
        groupLength = -1;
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
            if (i == 2 && !prefix.isEmpty() && text == prefix)
                return TDecimal();
            continue;
        }
        const bool hasSign = i == 0 && text.startsWith(u'-');
        const QStringView rest = text.sliced(hasSign);
        if (rest.size() < prefix.size() + suffix.size() || !rest.startsWith(prefix) || !rest.endsWith(suffix))
            continue;
        if (auto number = ParseBare(rest.sliced(prefix.size()).chopped(suffix.size()).trimmed(), hasSign || i == 1))
            return number;
    }
    return {};
}

QString FormatNumber(const QString& mask, const TValue& value, const TLocale& locale) {
    return TNumberMask(mask, locale).Format(value);
}

} // namespace morvane
