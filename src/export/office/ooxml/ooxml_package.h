/// The parts that a workbook and a text document of Office Open XML have in common.
#pragma once

#include "export/office/package/office_xml.h"

namespace morvane {

class TZipWriter;

/// A namespace or relationship type, by its path below the standard's base.
QString OoxmlName(const char* path);
/// A part with its declaration and the start of its root.
TOfficeXml StartOoxmlPart(const char* root, const TXmlAttributes& namespaces);

struct TOoxmlRelationship {
    const char* Id;
    /// Below "/officeDocument/2006/relationships/", unless it begins with "/".
    const char* Type;
    QString Target;
};

void AddRelationships(TZipWriter& zip, const QString& name, const std::vector<TOoxmlRelationship>& relationships);
void AddRootRelationships(TZipWriter& zip, const QString& mainPart);

struct TOoxmlContentType {
    /// Without a name the row stands for the defaults by extension.
    QString PartName;
    /// Between "application/vnd.openxmlformats-" and "+xml".
    const char* Type = nullptr;
};

void AddContentTypes(TZipWriter& zip, const std::vector<TOoxmlContentType>& types);

TOfficeXml StartAppProperties();
/// Adds elements that hold nothing but the attribute's value as their text.
void AddLeaves(TOfficeXml& xml, const TXmlAttributes& leaves);
void AddCoreProperties(TZipWriter& zip, const TXmlAttributes& leaves, const QString& created, const QString& modified);

} // namespace morvane
