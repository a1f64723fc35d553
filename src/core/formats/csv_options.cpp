#include "core/formats/csv_options.h"

#include "core/localization/localizer.h"
#include "core/settings/setting_group.h"
#include "core/text/conversions.h"
#include "platform/text/locale.h"

namespace morvane {
namespace {

constexpr QChar kDefaultQuote = u'"';
constexpr std::pair<char16_t, QStringView> kNamedDelimiters[] = {{u'\t', u"TAB"}, {u' ', u"SPACE"}};

QChar DefaultDelimiter() {
    return TLocale::System().ListSeparator;
}

} // namespace

TCSVOptions::TCSVOptions() : values_{.QuoteChar = kDefaultQuote, .Delimiter = DefaultDelimiter()} {}

void TCSVOptions::Assign(const TPersistent& source) {
    if (dynamic_cast<const TCSVOptions*>(&source))
        AssignProperties(*this, source);
    else
        Inherited::Assign(source);
}

void TCSVOptions::Store(TStorageItem& item) const {
    TPropertySuite& properties = item.Properties();
    if (!values_.QuoteStrings)
        properties.AddBool("quote_strings", false);
    properties.AddIfDifferent("quote_char", CharToText(values_.QuoteChar), kDefaultQuote);
    properties.AddIfDifferent("delimiter", CharToText(values_.Delimiter), CharToText(DefaultDelimiter()));
}

void TCSVOptions::Restore(const TStorageItem& item) {
    const TPropertySuite& properties = item.Properties();
    SetQuoteStrings(properties.ReadBool("quote_strings", true));
    SetQuoteChar(TextToChar(properties.ReadString("quote_char", kDefaultQuote)));
    SetDelimiter(TextToChar(properties.ReadString("delimiter", DefaultDelimiter())));
}

QStringList DelimiterChoices() {
    return {",", "'", ";", "TAB", "SPACE"};
}

QStringList QuoteCharChoices() {
    return {"'", "\""};
}

QStringList GetXMLDataLocationNames(const IStringLocalizer& localizer) {
    return {localizer.GetString("langAttributes", "Attributes"), localizer.GetString("langSubNodes", "Subnodes")};
}

QString DelimiterToText(QChar delimiter) {
    for (const auto& [character, name] : kNamedDelimiters) {
        if (delimiter == character)
            return name.toString();
    }
    return delimiter.isNull() ? QString() : QString(delimiter);
}

QChar TextToDelimiter(const QString& text) {
    for (const auto& [character, name] : kNamedDelimiters) {
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return character;
    }
    return TextToChar(text);
}

} // namespace morvane
