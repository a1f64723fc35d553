#pragma once

#include "import/options/source_columns.h"
#include "import/readers/doc_import.h"
#include "import/readers/text/text_scanner.h"

namespace morvane {

/// Reads text whose columns are ranges of character positions. Its column keys are "offset;width".
class TDocImportTXT : public TDocImport {
public:
    /// `replaced` is where the text's decoding replaced bytes, if anywhere.
    TDocImportTXT(const QString& sourceName, TTextChunks text, std::shared_ptr<TReplacedPlaces> replaced = nullptr);

protected:
    QStringList ListColumns(bool hasHeaders) override;
    int FindColumn(const QString& key) override;
    bool ReadRecord() override;
    TSourceValue ColumnValue(int column) const override;

private:
    QStringView Range(int column) const;
    void CutLongValue();

    TTextScanner scanner_;
    std::vector<TFixedWidthRange> ranges_;
    mutable QString line_;
    // Of a line with a long value: the column that the line has been cut down to, and the values of the others.
    int longColumn_ = -1;
    std::vector<QString> shortValues_;
    std::shared_ptr<TReplacedPlaces> replaced_;
    /// The line holds a replaced character: the values that hold a U+FFFD may be where it stands.
    bool lineReplaced_ = false;
};

} // namespace morvane
