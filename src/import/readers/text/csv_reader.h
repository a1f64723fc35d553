#pragma once

#include "import/readers/doc_import.h"
#include "import/readers/text/text_scanner.h"

namespace morvane {

/// Reads delimited text. Its column keys are numbers from 1.
class TDocImportCSV : public TPositionalImport {
public:
    /// A null `quote` means that no character quotes.
    TDocImportCSV(const QString& sourceName, TTextChunks text, QChar delimiter, QChar quote);

protected:
    int FindColumn(const QString& key) override;
    bool ReadRecord() override;
    TSourceValue ColumnValue(int column) const override;
    int RecordWidth() const override;
    QString ColumnKey(int column) const override;

private:
    void ReadField();
    void ReadQuotedText();
    void MoveLongField();

    TTextScanner scanner_;
    QChar delimiter_;
    QChar quote_;
    qint64 recordNo_ = 0;
    std::u16string fields_; // the record's fields back to back, but for a long one
    std::vector<size_t> fieldEnds_;
    // The field of the record that is long, which its value may take over.
    int longColumn_ = -1;
    mutable QString longField_;
};

} // namespace morvane
