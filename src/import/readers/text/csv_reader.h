#pragma once

#include "import/readers/doc_import.h"
#include "import/readers/text/text_scanner.h"

namespace morvane {

/// Reads delimited text. Its column keys are numbers from 1.
class TDocImportCSV : public TPositionalImport {
public:
    /// A null `quote` means that no character quotes.
    /// `replaced` is where the text's decoding replaced bytes, if anywhere.
    TDocImportCSV(const QString& sourceName, TTextChunks text, QChar delimiter, QChar quote,
                  std::shared_ptr<TReplacedPlaces> replaced = nullptr);

protected:
    int FindColumn(const QString& key) override;
    bool ReadRecord() override;
    TSourceValue ColumnValue(int column) const override;
    int RecordWidth() const override;
    QString ColumnKey(int column) const override;

private:
    auto IsFieldEnd() const {
        return [delimiter = delimiter_](QChar next) {
            return next == delimiter || (next.unicode() <= u'\r' && IsLineBreak(next));
        };
    }
    /// As IsFieldEnd, eight characters at a time.
    auto FindFieldEnd() const {
        return [delimiter = delimiter_.unicode()](const char16_t* from, const char16_t* to) {
            return FindAnyOf(from, to, delimiter, u'\n', u'\r');
        };
    }
    auto IsQuote() const {
        return [quote = quote_](QChar next) { return next == quote; };
    }

    void ReadField();
    void ReadQuotedText();
    [[noreturn]] void FailOpenQuote() const;
    void ReadLongField(bool inQuotes);
    template <typename TText>
    void ReadRest(TText& text, bool inQuotes);

    TTextScanner scanner_;
    QChar delimiter_;
    QChar quote_;
    qint64 recordNo_ = 0;
    std::u16string fields_; // the record's fields back to back, but for a long one
    std::vector<size_t> fieldEnds_;
    std::shared_ptr<TReplacedPlaces> replaced_;
    /// The fields of the record that hold a replaced character; rarely any.
    std::vector<int> replacedFields_;
    // The field of the record that is long, which its value may take over.
    int longColumn_ = -1;
    mutable QString longField_;
};

} // namespace morvane
