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
    TTextScanner scanner_;
    std::vector<TFixedWidthRange> ranges_;
    std::u16string rawLine_;
    QString line_;
};

} // namespace morvane
