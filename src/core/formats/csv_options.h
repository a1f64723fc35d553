#pragma once

#include "core/objects/notifier.h"
#include "core/objects/persistent.h"
#include "core/storage/storage_item.h"

#include <QStringList>

namespace morvane {

class IStringLocalizer;

/// The delimiter and the quoting of CSV text.
class TCSVOptions : public TPersistent, public IStorable {
    Q_OBJECT
    Q_PROPERTY(bool QuoteStrings READ QuoteStrings WRITE SetQuoteStrings)
    Q_PROPERTY(QChar QuoteChar READ QuoteChar WRITE SetQuoteChar)
    Q_PROPERTY(QChar Delimiter READ Delimiter WRITE SetDelimiter)
    MORVANE_CLASS(TCSVOptions, TPersistent)

public:
    TCSVOptions();

    bool QuoteStrings() const { return quoteStrings_; }
    void SetQuoteStrings(bool value) { Change(quoteStrings_, value); }
    QChar QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(QChar value) { Change(quoteChar_, value); }
    QChar Delimiter() const { return delimiter_; }
    void SetDelimiter(QChar value) { Change(delimiter_, value); }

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

    bool quoteStrings_ = true;
    QChar quoteChar_;
    QChar delimiter_;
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
