#pragma once

#include "import/options/source_columns.h"
#include "import/readers/doc_import.h"
#include "import/readers/text/text_scanner.h"

namespace morvane {

/// Reads text whose columns are ranges of character positions. Its column keys are "offset;width".
class TDocImportTXT : public TDocImport {
public:
    TDocImportTXT(const QString& sourceName, TTextChunks text);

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
};

} // namespace morvane
