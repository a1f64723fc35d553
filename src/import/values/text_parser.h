#pragma once

#include "platform/data/value.h"
#include "platform/text/date_mask.h"

namespace morvane {

class TDataFormats;

/// Reads numbers, dates and Booleans from text by a set of data formats, which it compiles once.
class TTextValueParser {
public:
    TTextValueParser(const TDataFormats& formats, const TLocale& locale);

    /// The value of that kind which the text spells; NULL when it spells none.
    TValue Parse(QStringView text, TValueKind kind);

private:
    /// How a date, a time or a timestamp is read.
    struct TMomentRules {
        std::vector<TDateMask> Masks;
        bool AllowsIso = true;
        bool AllowsLocale = true;
    };

    TMomentRules CompileRules(const QString& ownMask, const QStringList& relatedMasks) const;
    TValue ParseBoolean(QStringView text) const;
    TValue ParseNumber(QStringView text, TValueKind kind);
    bool NormalizeNumber(QStringView text);
    bool StartsGroup(QStringView digits) const;
    std::optional<TTimestamp> ParseMoment(QStringView text, TValueKind kind) const;
    std::optional<TTimestamp> ParseByLocale(QStringView text, TValueKind kind) const;

    TLocale locale_;
    QChar decimalSeparator_;
    QChar thousandSeparator_;
    QStringList trueTexts_;
    QStringList falseTexts_;
    TMomentRules dateRules_;
    TMomentRules timeRules_;
    TMomentRules timestampRules_;
    std::string number_;
};

/// The texts of a list such as "yes;y;1", without the empty ones.
QStringList SplitFormatTexts(const QString& list);

} // namespace morvane
