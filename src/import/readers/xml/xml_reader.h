#pragma once

#include "import/readers/doc_import.h"
#include "import/readers/xml/xml_rows.h"

#include <unordered_map>

namespace morvane {

/// Reads the elements that an XPath selects as records. Its column keys are the names of their attributes or children.
class TDocImportXML : public TDocImport {
public:
    TDocImportXML(const QString& fileName, const QString& xpath, TXMLDataLocation location);

protected:
    QStringList ListColumns(bool hasHeaders) override;
    int FindColumn(const QString& key) override;
    bool ReadRecord() override;
    TSourceValue ColumnValue(int column) const override;

private:
    bool LearnNamesOfNextRow();

    std::unique_ptr<IXmlRows> rows_;
    QStringList names_;
    std::unordered_map<std::string, int> columnOfName_;
    bool hasRows_ = false;
    bool rewound_ = false;
    std::vector<QString> values_;
};

} // namespace morvane
