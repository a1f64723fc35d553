/*
 * Keeps the CSV options and moves them to and from storage and the texts of the option pages.
 * Store and Restore share one list of bindings, so a key cannot differ between writing and
 * reading. Only what differs from the defaults is written, and a restore fills the gaps with the
 * same defaults.
 */
#include "core/formats/csv_options.h"

#include "core/localization/localizer.h"
#include "core/settings/setting_group.h"
#include "core/storage/storage_binder.h"
#include "core/text/conversions.h"
#include "platform/text/locale.h"

namespace morvane {
namespace {

constexpr QChar kDefaultQuote = u'"';
// Searched in both directions, by DelimiterToText and TextToDelimiter, so a pair added here works
// both ways.
constexpr std::pair<char16_t, QStringView> kNamedDelimiters[] = {{u'\t', u"TAB"}, {u' ', u"SPACE"}};

// Used by the constructor as well as the bindings, which keeps an untouched delimiter out of the
// storage.
QChar DefaultDelimiter() {
    return TLocale::System().ListSeparator;
}

/// A character kept in the form of CharToText, and written only where it differs from `fallback`.
void BindCharText(auto item, const QString& key, auto& options, auto get, auto set, QChar fallback) {
    // Decided at compile time, because Store passes const options, for which the setter call would
    // not compile.
    if constexpr (decltype(item)::Restoring) {
        QChar value;
        // Read into a local first, so that the value reaches the options through their setter,
        // which notifies if it changed.
        item.Bind(key, value, fallback);
        set(options, value);
    } else {
        // The value and the fallback are compared in the same text form in which the value is
        // written.
        item.BindUnless(key, CharToText(get(options)), CharToText(fallback));
    }
}

// `item` is a TOptionStorer or a TOptionRestorer.
void BindCSVOptions(auto item, auto& options) {
    item.BindAccessUnless(
        "quote_strings", options, [](auto& self) { return self.QuoteStrings(); },
        [](auto& self, auto on) { self.SetQuoteStrings(on); }, true, true);
    BindCharText(
        item, "quote_char", options, [](auto& self) { return self.QuoteChar(); },
        [](auto& self, auto quote) { self.SetQuoteChar(quote); }, kDefaultQuote);
    BindCharText(
        item, "delimiter", options, [](auto& self) { return self.Delimiter(); },
        [](auto& self, auto delimiter) { self.SetDelimiter(delimiter); }, DefaultDelimiter());
}

} // namespace

// Fills the values directly, without a notification. QuoteStrings keeps its initial true.
TCSVOptions::TCSVOptions() : values_{.QuoteChar = kDefaultQuote, .Delimiter = DefaultDelimiter()} {}

void TCSVOptions::Assign(const TPersistent& source) {
    // A source of another class is left to the inherited method.
    if (dynamic_cast<const TCSVOptions*>(&source))
        AssignProperties(*this, source);
    else
        Inherited::Assign(source);
}

void TCSVOptions::Store(TStorageItem& item) const {
    BindCSVOptions(TOptionStorer(item), *this);
}

void TCSVOptions::Restore(const TStorageItem& item) {
    BindCSVOptions(TOptionRestorer(item), *this);
}

QStringList DelimiterChoices() {
    // The two words are the names that TextToDelimiter turns back into characters.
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
    // A null character gives an empty text rather than a string that holds character 0.
    return delimiter.isNull() ? QString() : QString(delimiter);
}

QChar TextToDelimiter(const QString& text) {
    for (const auto& [character, name] : kNamedDelimiters) {
        // Names are tried first and in any case, so "tab" gives the tab character. Other text is
        // left to TextToChar.
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return character;
    }
    return TextToChar(text);
}

} // namespace morvane
