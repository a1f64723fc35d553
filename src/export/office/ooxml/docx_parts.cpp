/*
 * Supplies what a Word package needs around the table: the parts whose content is the same for
 * every document, and the opening and the section of the main part. AddFixedDocxParts writes
 * content types, relationships, properties, fonts and settings straight into the zip.
 * StartDocxDocument and AddDocxSection write no zip entry; they work on the XML of
 * word/document.xml, which the writer completes with its rows in between.
 */
#include "export/office/ooxml/docx_parts.h"

#include "export/office/ooxml/ooxml_package.h"
#include "platform/files/zip.h"

namespace morvane {
namespace {

// These attributes are shared by the parts below, so that a prefix stands for the same namespace
// in each of them.
const TXmlAttribute kRelationships{"xmlns:r", OoxmlName("/officeDocument/2006/relationships")};
const TXmlAttribute kWord{"xmlns:w", OoxmlName("/wordprocessingml/2006/main")};
const TXmlAttribute kOffice{"xmlns:o", "urn:schemas-microsoft-com:office:office"};
const TXmlAttribute kMath{"xmlns:m", "http://schemas.microsoft.com/office/omml/2004/12/core"};
const TXmlAttribute kShapes{"xmlns:v", "urn:schemas-microsoft-com:vml"};
const TXmlAttribute kWord10{"xmlns:w10", "urn:schemas-microsoft-com:office:word"};

// Strings that FontTable copies unchanged into a w:font element. Values that are equal for all the
// fonts, such as charset and pitch, are written in FontTable itself.
struct TFontFacts {
    const char *name, *panose, *family, *usb0, *usb1, *usb2, *csb0;
};

constexpr TFontFacts kFonts[] = {
    {"Calibri", "020F0502020204030204", "swiss", "A00002EF", "4000207B", "00000000", "0000009F"},
    {"Times New Roman", "02020603050405020304", "roman", "20002A87", "80000000", "00000008", "000001FF"},
    {"Cambria", "02040503050406030204", "roman", "A00002EF", "4000004B", "00000000", "0000009F"},
};

// Each pair becomes an element of its own whose only attribute is w:val: {"w:defaultTabStop", 708}
// gives w:defaultTabStop with w:val="708".
void AddValues(TOfficeXml& xml, const TXmlAttributes& values) {
    for (const TXmlAttribute& value : values)
        xml.Element(value.Name, {{"w:val", value.Value}});
}

QByteArray FontTable() {
    TOfficeXml xml = StartOoxmlPart("w:fonts", {kRelationships, kWord});
    for (const TFontFacts& font : kFonts) {
        xml.Start("w:font", {{"w:name", font.name}});
        AddValues(
            xml, {{"w:panose1", font.panose}, {"w:charset", "CC"}, {"w:family", font.family}, {"w:pitch", "variable"}});
        xml.Element("w:sig", {{"w:usb0", font.usb0},
                              {"w:usb1", font.usb1},
                              {"w:usb2", font.usb2},
                              {"w:usb3", "00000000"},
                              {"w:csb0", font.csb0},
                              {"w:csb1", "00000000"}})
            .End();
    }
    // Each w:font has been closed in the loop; the root is still open and left to Finish.
    return xml.Finish();
}

QByteArray Settings() {
    TOfficeXml xml = StartOoxmlPart("w:settings", {kOffice,
                                                   kRelationships,
                                                   kMath,
                                                   kShapes,
                                                   kWord10,
                                                   kWord,
                                                   {"xmlns:sl", OoxmlName("/schemaLibrary/2006/2/main")}});
    AddValues(xml, {{"w:defaultTabStop", 708}, {"w:characterSpacingControl", "dontCompress"}});
    // w:compat is complete when Start is called, so w:rsids stands beside it and not inside. The
    // list is walked in order and may repeat a name, as it does with w:rsid.
    AddValues(xml.Element("w:compat").Start("w:rsids"),
              {{"w:rsidRoot", "0072099D"}, {"w:rsid", "0072099D"}, {"w:rsid", "00E86975"}});
    // The End in the argument takes effect before any value is written, so w:themeFontLang comes
    // after w:rsids and not within it.
    AddValues(xml.End(), {{"w:themeFontLang", "ru-RU"}});
    xml.Element("w:clrSchemeMapping", {{"w:bg1", "light1"},
                                       {"w:t1", "dark1"},
                                       {"w:bg2", "light2"},
                                       {"w:t2", "dark2"},
                                       {"w:accent1", "accent1"},
                                       {"w:accent2", "accent2"},
                                       {"w:accent3", "accent3"},
                                       {"w:accent4", "accent4"},
                                       {"w:accent5", "accent5"},
                                       {"w:accent6", "accent6"},
                                       {"w:hyperlink", "hyperlink"},
                                       {"w:followedHyperlink", "followedHyperlink"}});
    xml.Start("w:shapeDefaults").Element("o:shapedefaults", {{"v:ext", "edit"}, {"spidmax", 2050}});
    // Finish is called while o:shapelayout, w:shapeDefaults and the root are open, so nothing can
    // be added after it.
    return xml.Start("o:shapelayout", {{"v:ext", "edit"}})
        .Element("o:idmap", {{"v:ext", "edit"}, {"data", 1}})
        .Finish();
}

// Counts, names and times are constants: they are the same for every document and do not reflect
// the rows that were written.
void AddProperties(TZipWriter& zip) {
    TOfficeXml app = StartAppProperties();
    AddLeaves(app, {{"Template", "Normal.dotm"},
                    {"TotalTime", 1},
                    {"Pages", 1},
                    {"Words", "0"},
                    {"Characters", "0"},
                    {"Application", "Microsoft Office Word"},
                    {"DocSecurity", "0"},
                    {"Lines", 1},
                    {"Paragraphs", 1},
                    {"ScaleCrop", "false"},
                    {"Company", ""},
                    {"LinksUpToDate", "false"},
                    {"CharactersWithSpaces", "0"},
                    {"SharedDoc", "false"},
                    {"HyperlinksChanged", "false"},
                    {"AppVersion", "12.0000"}});
    zip.Add("docProps/app.xml", app.Finish());
    AddCoreProperties(zip,
                      {{"dc:title", ""},
                       {"dc:subject", ""},
                       {"dc:creator", "User"},
                       {"cp:keywords", ""},
                       {"dc:description", ""},
                       {"cp:lastModifiedBy", "User"},
                       {"cp:revision", 1}},
                      "2006-10-09T09:46:00Z", "2006-10-09T09:47:00Z");
}

} // namespace

// A part appears in three places that have to agree: the content types, where its path starts with
// a slash, a relationship that leads to it, and its zip entry. A new part has to be added to each.
// The entry word/document.xml is declared here, but TDocExportDocx::Pack writes it.
void AddFixedDocxParts(TZipWriter& zip) {
    AddContentTypes(zip, {{},
                          {"/word/document.xml", "officedocument.wordprocessingml.document.main"},
                          {"/docProps/app.xml", "officedocument.extended-properties"},
                          {"/word/settings.xml", "officedocument.wordprocessingml.settings"},
                          {"/word/fontTable.xml", "officedocument.wordprocessingml.fontTable"},
                          {"/word/webSettings.xml", "officedocument.wordprocessingml.webSettings"},
                          {"/docProps/core.xml", "package.core-properties"}});
    AddRootRelationships(zip, "word/document.xml");
    AddProperties(zip);
    // Targets are relative to the folder of the main part, so "settings.xml" means
    // word/settings.xml.
    AddRelationships(zip, "word/_rels/document.xml.rels",
                     {{"rId3", "webSettings", "webSettings.xml"},
                      {"rId2", "settings", "settings.xml"},
                      {"rId4", "fontTable", "fontTable.xml"}});
    zip.Add("word/fontTable.xml", FontTable());
    zip.Add("word/settings.xml", Settings());
    TOfficeXml web = StartOoxmlPart("w:webSettings", {kRelationships, kWord});
    zip.Add("word/webSettings.xml", web.Element("w:optimizeForBrowser").Element("w:allowPNG").Finish());
}

// Returns with w:document and w:body open, and the caller has to close both. The rows are spooled
// apart from this and declare no namespaces themselves, so a prefix that their markup uses has to
// be declared here.
TOfficeXml StartDocxDocument() {
    return StartOoxmlPart("w:document", {{"xmlns:ve", OoxmlName("/markup-compatibility/2006")},
                                         kOffice,
                                         {"xmlns:o12", "http://schemas.microsoft.com/office/2004/7/core"},
                                         kRelationships,
                                         kMath,
                                         kShapes,
                                         {"xmlns:wp", OoxmlName("/drawingml/2006/wordprocessingDrawing")},
                                         kWord10,
                                         kWord})
        .Start("w:body");
}

// The section describes the page for the whole body, so it has to be the last element in w:body.
void AddDocxSection(TOfficeXml& xml, TDocExportPageOrientation orientation) {
    // In twentieths of a point: 11906 by 16838 is A4, 210 by 297 mm.
    constexpr int kShortSide = 11906, kLongSide = 16838;
    TXmlAttributes size{{"w:w", kShortSide}, {"w:h", kLongSide}};
    TXmlAttributes margins{{"w:top", 1134}, {"w:right", 850}, {"w:bottom", 1134}, {"w:left", 1701}};
    if (orientation == poLandscape) {
        // Landscape takes swapped sides as well as the attribute. The margins turn with the sheet:
        // the left one of 1701 becomes the top one, and the top one of 1134 the right one.
        size = {{"w:w", kLongSide}, {"w:h", kShortSide}, {"w:orient", "landscape"}};
        margins = {{"w:top", 1701}, {"w:right", 1134}, {"w:bottom", "850 "}, {"w:left", 1134}};
    }
    // Added after the choice, because these distances are the same in both orientations.
    margins.insert(margins.end(), {{"w:header", 708}, {"w:footer", 708}, {"w:gutter", "0"}});
    xml.Start("w:sectPr", {{"w:rsidR", "00584319"}, {"w:rsidSect", "00584319"}}).Element("w:pgSz", size);
    xml.Element("w:pgMar", margins)
        .Element("w:cols", {{"w:space", 708}})
        .Element("w:docGrid", {{"w:linePitch", 360}})
        .End(false);
}

} // namespace morvane
