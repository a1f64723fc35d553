#pragma once

#include "core/objects/notifier.h"
#include "core/objects/persistent.h"
#include "core/storage/storage_item.h"

#include <QStringList>

namespace morvane {

class IStringLocalizer;

/// The values of the CSV options: what a writer or a reader of CSV text reads.
struct TCSVFormat {
    bool QuoteStrings = true;
    /// Character 0 means no quoting.
    QChar QuoteChar = u'"';
    QChar Delimiter = u',';
};

/// The delimiter and the quoting of CSV text, as the pages edit and the templates store them.
class TCSVOptions : public TPersistent, public IStorable {
    Q_OBJECT
    Q_PROPERTY(bool QuoteStrings READ QuoteStrings WRITE SetQuoteStrings)
    Q_PROPERTY(QChar QuoteChar READ QuoteChar WRITE SetQuoteChar)
    Q_PROPERTY(QChar Delimiter READ Delimiter WRITE SetDelimiter)
    MORVANE_CLASS(TCSVOptions, TPersistent)

public:
    TCSVOptions();

    const TCSVFormat& Values() const { return values_; }
    bool QuoteStrings() const { return values_.QuoteStrings; }
    void SetQuoteStrings(bool value) { Change(values_.QuoteStrings, value); }
    QChar QuoteChar() const { return values_.QuoteChar; }
    void SetQuoteChar(QChar value) { Change(values_.QuoteChar, value); }
    QChar Delimiter() const { return values_.Delimiter; }
    void SetDelimiter(QChar value) { Change(values_.Delimiter, value); }

    TMultiNotifier& ChangeNotifier() const { return changeNotifier_; }

    void Assign(const TPersistent& source) override;
    /// Appends only what differs from the defaults.
    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

private:
    template <class T>
    void Change(T& field, T value) {
        if (std::exchange(field, value) != value)
            changeNotifier_.Notify();
    }

    TCSVFormat values_;
    mutable TMultiNotifier changeNotifier_{this};
};

/// The choices that the option pages offer.
QStringList DelimiterChoices();
QStringList QuoteCharChoices();
QStringList GetXMLDataLocationNames(const IStringLocalizer& localizer);

/// A delimiter as those pages show it: "TAB", "SPACE" or the character itself.
QString DelimiterToText(QChar delimiter);
QChar TextToDelimiter(const QString& text);

} // namespace morvane
