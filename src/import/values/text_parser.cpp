/*
 * Turns source text into a typed value, or into a null value where the text does not fit the
 * wanted kind. The constructor compiles the format settings into word lists, separators and one
 * set of date rules for each of date, time and timestamp. `Parse` then picks the path by kind:
 * booleans go through the word lists, numbers are respelled in the shared buffer `number_` and
 * converted, and the rest are read as moments by mask, then ISO, then locale, as far as the rules
 * allow.
 */
#include "import/values/text_parser.h"

#include "core/formats/data_formats.h"
#include "core/text/date_text.h"
#include "import/values/ascii_number.h"

namespace morvane {

namespace {

// ASCII digits alone. `QChar::isDigit` also accepts digits of other scripts, which the cast to
// `char` in `NormalizeNumber` would garble.
bool IsDigit(QChar character) {
    return character >= u'0' && character <= u'9';
}

template <typename T>
TValue OrNull(std::optional<T> value) {
    return value ? TValue(std::move(*value)) : TValue();
}

// With a date mask of "dd.mm.yyyy" and no time mask this gives "dd.mm.yyyy hh:nn:ss". Without a
// date mask it is empty, and `CompileRules` skips it.
QString DateWithTimeMask(const TDataFormats& formats) {
    if (formats.DateFormat.isEmpty())
        return {};
    return formats.DateFormat + u' ' + (formats.TimeFormat.isEmpty() ? "hh:nn:ss" : formats.TimeFormat);
}

std::optional<TTimestamp> ParseIso(QStringView text, TValueKind kind) {
    if (kind != TValueKind::Time)
        return TTimestamp::FromIso(text);
    // A time alone is tried first. A full timestamp must contain a colon, or else "2024-05-01"
    // would pass for a time of midnight.
    if (const std::optional<TTime> time = TTime::FromIso(text))
        return TTimestamp{.Time = *time};
    return text.contains(u':') ? TTimestamp::FromIso(text) : std::nullopt;
}

} // namespace

// Blank entries are dropped, so " yes ; ;Y" gives "yes" and "Y", and a stray semicolon does not
// make empty text count as a boolean.
QStringList SplitFormatTexts(const QString& list) {
    QStringList texts;
    for (const QString& text : list.split(u';')) {
        if (!text.trimmed().isEmpty())
            texts << text.trimmed();
    }
    return texts;
}

// The decimal separator falls back on the locale's, but the thousand separator does not: left
// null, it means that grouping is refused. `CompileRules` reads `locale_`, so the class must
// declare that member before the three rule members.
TTextValueParser::TTextValueParser(const TDataFormats& formats, const TLocale& locale)
    : locale_(locale),
      decimalSeparator_(formats.DecimalSeparator.isNull() ? locale.DecimalSeparator : formats.DecimalSeparator),
      thousandSeparator_(formats.ThousandSeparator), trueTexts_(SplitFormatTexts(formats.BooleanTrue)),
      falseTexts_(SplitFormatTexts(formats.BooleanFalse)),
      dateRules_(CompileRules(formats.DateFormat, {formats.DateTimeFormat})),
      timeRules_(CompileRules(formats.TimeFormat, {})),
      timestampRules_(CompileRules(formats.DateTimeFormat, {DateWithTimeMask(formats)})) {}

// Once any mask has said which of day and month comes first, the locale must not get a second guess.
TTextValueParser::TMomentRules TTextValueParser::CompileRules(const QString& ownMask,
                                                              const QStringList& relatedMasks) const {
    // The kind's own mask comes first and so wins over related ones. ISO is allowed when the kind
    // has no mask of its own, the locale when there is no mask whatever. With just a timestamp
    // mask set, a timestamp is read by that mask alone, while a date tries it and then ISO.
    TMomentRules rules;
    for (const QString& mask : QStringList{ownMask} + relatedMasks) {
        if (!mask.isEmpty())
            rules.Masks.push_back(CompileInputMask(mask, locale_));
    }
    rules.AllowsIso = ownMask.isEmpty();
    rules.AllowsLocale = rules.Masks.empty();
    return rules;
}

TValue TTextValueParser::Parse(QStringView text, TValueKind kind) {
    switch (kind) {
    case TValueKind::Boolean: return ParseBoolean(text);
    case TValueKind::Integer:
    case TValueKind::Double:
    case TValueKind::Decimal: return ParseNumber(text, kind);
    default: break;
    }
    // Every kind not named above is read as a moment, and gives a timestamp unless a date or a
    // time was asked for.
    const std::optional<TTimestamp> moment = ParseMoment(text, kind);
    if (moment && kind == TValueKind::Date)
        return moment->Date;
    if (moment && kind == TValueKind::Time)
        return moment->Time;
    return OrNull(moment);
}

TValue TTextValueParser::ParseBoolean(QStringView text) const {
    static const QStringList kAlwaysTrue{"1", "-1", "true"};
    static const QStringList kAlwaysFalse{"0", "false"};
    // The first match wins, and the configured texts stand before the fixed ones: a "0" listed
    // among the true texts gives true.
    for (const auto& [texts, value] :
         {std::pair{&trueTexts_, true}, {&falseTexts_, false}, {&kAlwaysTrue, true}, {&kAlwaysFalse, false}}) {
        if (texts->contains(text, Qt::CaseInsensitive))
            return value;
    }
    return {};
}

TValue TTextValueParser::ParseNumber(QStringView text, TValueKind kind) {
    // Overwrites `number_`, which the conversions below read, so one parser cannot serve two
    // threads at once.
    if (!NormalizeNumber(text))
        return {};
    if (kind == TValueKind::Double)
        return OrNull(ParseAsciiNumber<double>(number_));
    if (kind == TValueKind::Decimal)
        return OrNull(TDecimal::Parse(std::string_view(number_)));
    // The direct way serves plain integers. Text that it refuses, for a decimal point, an exponent
    // or its size, gets a second try as a decimal, and is null if that has no integer to give.
    if (const std::optional<qint64> integer = ParseAsciiNumber<qint64>(number_))
        return *integer;
    const std::optional<TDecimal> decimal = TDecimal::Parse(std::string_view(number_)); // such as "12.00"
    return decimal ? OrNull(decimal->ToInteger()) : TValue();
}

/// Spells the number in `number_` with a point, and without grouping or a leading plus.
bool TTextValueParser::NormalizeNumber(QStringView text) {
    // No character gives more than one, so the text is written in place.
    number_.resize(size_t(text.size()));
    // With a point for grouping and a comma for decimals, "1.234,50" becomes "1234.50". Signs and
    // exponents are copied wherever they stand; it is left to the conversion to refuse a text such
    // as "1-2".
    char* out = number_.data();
    bool isInFraction = false;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar character = text[index];
        if (IsDigit(character) || character == u'-' || character == u'e' || character == u'E') {
            *out++ = static_cast<char>(character.unicode());
        } else if (character == decimalSeparator_) {
            *out++ = '.';
            isInFraction = true;
        } else if (character == u'+') {
            // `std::from_chars` takes no leading plus, so it is dropped. In "+-5" it stays, since
            // "-5" would otherwise pass; the plus in "1e+5" stays as part of the exponent.
            if (index > 0 || text.startsWith(u"+-"))
                *out++ = '+';
        } else {
            // Where the thousand separator is a space, any kind of space serves, so a no-break
            // space in the text matches a plain one in the settings.
            const bool isSeparator =
                character == thousandSeparator_ || (character.isSpace() && thousandSeparator_.isSpace());
            if (!isSeparator || isInFraction || index == 0 || !StartsGroup(text.sliced(index + 1)))
                return false;
        }
    }
    number_.resize(size_t(out - number_.data()));
    return true;
}

// "1,5" must not pass as 15. Before the last group, some locales count in pairs.
bool TTextValueParser::StartsGroup(QStringView digits) const {
    // In "12,34,567" the pair 34 passes because another separator follows it, and 567 because it
    // has three digits. "1,2345" fails with four.
    const qsizetype size = std::find_if_not(digits.begin(), digits.end(), IsDigit) - digits.begin();
    return !thousandSeparator_.isNull() &&
           (size == 3 || (size == 2 && digits.sliced(size).startsWith(thousandSeparator_)));
}

std::optional<TTimestamp> TTextValueParser::ParseMoment(QStringView text, TValueKind kind) const {
    const TMomentRules& rules = kind == TValueKind::Date   ? dateRules_
                                : kind == TValueKind::Time ? timeRules_
                                                           : timestampRules_;
    for (const TDateMask& mask : rules.Masks) {
        if (const std::optional<TTimestamp> moment = mask.Parse(text))
            return moment;
    }
    if (const std::optional<TTimestamp> moment = rules.AllowsIso ? ParseIso(text, kind) : std::nullopt)
        return moment;
    return rules.AllowsLocale ? ParseByLocale(text, kind) : std::nullopt;
}

// The locale also reads a date or a time alone. Neither may stand in for the other as day 0 or midnight.
std::optional<TTimestamp> TTextValueParser::ParseByLocale(QStringView text, TValueKind kind) const {
    const std::optional<TTimestamp> moment = ParseLocaleDateTime(text, locale_);
    if (!moment)
        return std::nullopt;
    // A default date may mean that the text had none, or that it spells that very date; finding
    // its year in the text settles for the latter.
    const bool hasDate = moment->Date != TDate() || text.contains(QString::number(TDate().Year));
    // Midnight is told from a missing time in the same way, by a colon. Text without a date must
    // have been a time.
    const bool hasTime = !hasDate || moment->Time != TTime() || text.contains(u':');
    // A timestamp asks just for the date, so a date alone is accepted for it, but not for a time.
    return (kind == TValueKind::Time ? hasTime : hasDate) ? moment : std::nullopt;
}

} // namespace morvane
