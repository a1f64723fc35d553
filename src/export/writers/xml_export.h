/// Writes the records as an XML data packet, or as a table document with an optional schema.
#pragma once

#include "export/base/doc_export_text.h"
#include "export/base/xml_losses.h"
#include "export/options/export_options.h"

namespace morvane {

enum TDocExportXMLType { xtDatapacket2, xtAccess };

class TDocExportXML : public TDocExportText {
public:
    TXMLOptions Options;
    TDocExportXMLType DocumentType = xtDatapacket2;
    bool ExportXSDSchema = false;

    /// The file's name without folder and extension.
    QString GetTableName() const;

protected:
    void BeginExport() override;
    void WriteCaptionRow() override;
    void BeforeExport() override;
    void WriteDataRow() override;
    void AfterExport() override;
    /// For attribute values.
    QString EscapeText(const QString& text) const override;
    QString GetColCaption(const TDocExportColumn& column) override;

private:
    bool IsPacket() const { return DocumentType == xtDatapacket2; }
    bool UsesAttributes() const { return IsPacket() && Options.DataLocation == tlAttributes; }
    void WriteDeclaration();
    void BuildNames();
    QString RootStartTag() const;
    void WriteXSDSchema() const;
    void AppendValue(QString& out, QStringView text, bool inAttribute) const;

    QStringList attributeNames_;
    QStringList elementNames_;
    QString rowName_;
    /// Set when the declared encoding is not that of the bytes: then only ASCII reads the same in both.
    bool asciiOnly_ = false;
    QString line_;
    TXmlLosses losses_;
};

} // namespace morvane
