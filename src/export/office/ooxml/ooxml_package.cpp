/*
 * Builds the XML parts that surround the content of a package: content types, relationships and
 * document properties. StartOoxmlPart gives a writer with its root still open; the functions that
 * take a zip fill such a writer, finish it and add it as one part, while StartAppProperties leaves
 * the filling and adding to its caller. Nothing is kept between calls, so part names and
 * relationship ids agree only when the caller passes matching ones.
 */
#include "export/office/ooxml/ooxml_package.h"

#include "platform/files/zip.h"

namespace morvane {
namespace {

// "package.relationships" becomes "application/vnd.openxmlformats-package.relationships+xml".
QString ContentType(const char* type) {
    return QString("application/vnd.openxmlformats-%1+xml").arg(type);
}

} // namespace

QString OoxmlName(const char* path) {
    return QString("http://schemas.openxmlformats.org") + path;
}

TOfficeXml StartOoxmlPart(const char* root, const TXmlAttributes& namespaces) {
    TOfficeXml xml;
    xml.Declaration(true).Start(root, namespaces);
    return xml;
}

void AddRelationships(TZipWriter& zip, const QString& name, const std::vector<TOoxmlRelationship>& relationships) {
    TOfficeXml xml = StartOoxmlPart("Relationships", {{"xmlns", OoxmlName("/package/2006/relationships")}});
    for (const auto& [id, type, target] : relationships) {
        // "styles" ends up below the office document base, while
        // "/package/2006/relationships/metadata/core-properties" is joined to the bare host. The
        // first character is read unchecked, so a type must not be null.
        const QString base = OoxmlName(*type == '/' ? "" : "/officeDocument/2006/relationships/");
        xml.Element("Relationship", {{"Id", id}, {"Type", base + type}, {"Target", target}});
    }
    zip.Add(name, xml.Finish());
}

// Targets are relative to the package root and have no leading slash, unlike the part names in the
// content types.
void AddRootRelationships(TZipWriter& zip, const QString& mainPart) {
    AddRelationships(zip, "_rels/.rels",
                     {{"rId3", "extended-properties", "docProps/app.xml"},
                      {"rId2", "/package/2006/relationships/metadata/core-properties", "docProps/core.xml"},
                      {"rId1", "officeDocument", mainPart}});
}

void AddContentTypes(TZipWriter& zip, const std::vector<TOoxmlContentType>& types) {
    TOfficeXml xml = StartOoxmlPart("Types", {{"xmlns", OoxmlName("/package/2006/content-types")}});
    for (const auto& [partName, type] : types) {
        // A row with a null type, such as {}, writes both defaults and its part name is ignored.
        // The one for "rels" covers the relationship parts, which then need no row of their own.
        if (type) {
            xml.Element("Override", {{"PartName", partName}, {"ContentType", ContentType(type)}});
        } else {
            xml.Element("Default", {{"Extension", "rels"}, {"ContentType", ContentType("package.relationships")}});
            xml.Element("Default", {{"Extension", "xml"}, {"ContentType", "application/xml"}});
        }
    }
    zip.Add("[Content_Types].xml", xml.Finish());
}

TOfficeXml StartAppProperties() {
    return StartOoxmlPart("Properties", {{"xmlns", OoxmlName("/officeDocument/2006/extended-properties")},
                                         {"xmlns:vt", OoxmlName("/officeDocument/2006/docPropsVTypes")}});
}

void AddLeaves(TOfficeXml& xml, const TXmlAttributes& leaves) {
    for (const TXmlAttribute& leaf : leaves)
        xml.Leaf(leaf.Name, leaf.Value);
}

// Both times are written as they come, so they must already be W3CDTF text such as
// "2006-10-02T04:59:59Z".
void AddCoreProperties(TZipWriter& zip, const TXmlAttributes& leaves, const QString& created, const QString& modified) {
    TOfficeXml xml =
        StartOoxmlPart("cp:coreProperties", {{"xmlns:cp", OoxmlName("/package/2006/metadata/core-properties")},
                                             {"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
                                             {"xmlns:dcterms", "http://purl.org/dc/terms/"},
                                             {"xmlns:dcmitype", "http://purl.org/dc/dcmitype/"},
                                             {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"}});
    AddLeaves(xml, leaves);
    xml.Element("dcterms:created", {{"xsi:type", "dcterms:W3CDTF"}}, created);
    xml.Element("dcterms:modified", {{"xsi:type", "dcterms:W3CDTF"}}, modified);
    zip.Add("docProps/core.xml", xml.Finish());
}

} // namespace morvane
