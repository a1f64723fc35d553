/*
 * Builds an OpenDocument package for a text document or a spreadsheet, with kind_ telling the two
 * apart. StartTable and AddParagraph append XML to the body as the content comes in. Pack then
 * closes the body and writes the entries of the zip: the media type, the manifest, the metadata,
 * two empty files, the styles and last the content, which joins the automatic styles with the
 * finished body. Nothing can be added to the body after Pack has begun.
 */
#include "export/office/odf/odf_document.h"

#include "platform/system/clock.h"

namespace morvane {
namespace {

// Oasis("text") gives "urn:oasis:names:tc:opendocument:xmlns:text:1.0".
QString Oasis(const char* name) {
    return QString("urn:oasis:names:tc:opendocument:xmlns:%1:1.0").arg(name);
}

// This attribute and the five after it are named because both RootAttributes and Metadata use
// them.
const TXmlAttribute kOffice{"xmlns:office", Oasis("office")};
const TXmlAttribute kLink{"xmlns:xlink", "http://www.w3.org/1999/xlink"};
const TXmlAttribute kDublinCore{"xmlns:dc", "http://purl.org/dc/elements/1.1/"};
const TXmlAttribute kMeta{"xmlns:meta", Oasis("meta")};
const TXmlAttribute kOpenOffice{"xmlns:ooo", "http://openoffice.org/2004/office"};
const TXmlAttribute kVersion{"office:version", "1.0"};

// A prefix used in the styles or the content has to be declared here, since an XML reader that
// knows namespaces rejects an undeclared one.
TXmlAttributes RootAttributes() {
    return {kOffice,
            {"xmlns:style", Oasis("style")},
            {"xmlns:text", Oasis("text")},
            {"xmlns:table", Oasis("table")},
            {"xmlns:draw", Oasis("drawing")},
            {"xmlns:fo", Oasis("xsl-fo-compatible")},
            kLink,
            kDublinCore,
            kMeta,
            {"xmlns:number", Oasis("datastyle")},
            {"xmlns:svg", Oasis("svg-compatible")},
            {"xmlns:chart", Oasis("chart")},
            {"xmlns:dr3d", Oasis("dr3d")},
            {"xmlns:math", "http://www.w3.org/1998/Math/MathML"},
            {"xmlns:form", Oasis("form")},
            {"xmlns:script", Oasis("script")},
            kOpenOffice,
            {"xmlns:ooow", "http://openoffice.org/2004/writer"},
            {"xmlns:oooc", "http://openoffice.org/2004/calc"},
            {"xmlns:dom", "http://www.w3.org/2001/xml-events"},
            {"xmlns:xforms", "http://www.w3.org/2002/xforms"},
            {"xmlns:xsd", "http://www.w3.org/2001/XMLSchema"},
            {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
            kVersion};
}

QByteArray Metadata() {
    // Read once, so that the creation date and the date of the last change are equal.
    const QString now = Now().toString("yyyy-MM-ddTHH:mm:ss");
    TOfficeXml xml;
    xml.Declaration(false).Start("office:document-meta", {kOffice, kLink, kDublinCore, kMeta, kOpenOffice, kVersion});
    xml.Start("office:meta").Element("meta:generator").Leaf("meta:creation-date", now).Leaf("dc:date", now);
    xml.Leaf("dc:language", "en-EN").Leaf("meta:editing-cycles", "0").Element("meta:editing-duration");
    for (int number = 1; number <= 4; ++number)
        xml.Element("meta:user-defined", {{"meta:name", "Info " + QString::number(number)}});
    return xml.Element("meta:document-statistic").Finish();
}

// Manifest lists these and Pack adds them without content. Sharing the list keeps the two in step.
constexpr const char* kEmptyEntries[] = {"Configurations2/accelerator/current.xml", "Thumbnails/thumbnail.png"};

QByteArray Manifest(const QString& mediaType) {
    TOfficeXml xml;
    const auto add = [&](const QString& type, const char* path) {
        xml.Element("manifest:file-entry", {{"manifest:media-type", type}, {"manifest:full-path", path}});
    };
    xml.Declaration(false).Start("manifest:manifest", {{"xmlns:manifest", Oasis("manifest")}});
    // The path "/" stands for the package itself, and its type has to agree with the mimetype
    // entry, so Pack passes the same value to both.
    add(mediaType, "/");
    add("application/vnd.sun.xml.ui.configuration", "Configurations2/");
    // The XML parts that Pack writes. A further part needs its entry here as well.
    for (const char* path : {"content.xml", "styles.xml", "meta.xml"})
        add("text/xml", path);
    for (const char* path : kEmptyEntries)
        add({}, path);
    return xml.Finish();
}

} // namespace

// Leaves the table element open for the rows. It declares one column for each exported column, all
// of the same style.
void TDocExportODF::StartTable(const TXmlAttributes& attributes) {
    Body().Start("table:table", attributes);
    for (int column = 0; column < Columns().Count(); ++column)
        Body().Element("table:table-column", {{"table:style-name", "DefaultColumnStyle"}});
}

void TDocExportODF::AddParagraph(QStringView text, const QString& styleName) {
    TOfficeXml& xml = Body().Raw("<text:p");
    if (!styleName.isEmpty())
        xml.Raw(" text:style-name=\"").Text(styleName).Raw("\"");
    // An empty text still yields a paragraph, as an element without content.
    if (text.isEmpty()) {
        xml.Raw("/>");
        return;
    }
    // Readers collapse a run of blanks into one and drop blanks at the ends, unless they are spelt as text:s.
    const auto addText = [&](QStringView piece) {
        // Each turn writes the text up to the next blank, then the whole run of blanks. For "a  b
        // " that is a, a text:s with a count of 2, b, and a single text:s for the blank at the
        // end.
        for (qsizetype start = 0; start < piece.size();) {
            const qsizetype blank = piece.indexOf(u' ', start);
            xml.Text(piece.sliced(start, (blank < 0 ? piece.size() : blank) - start));
            if (blank < 0)
                break;
            start = blank;
            while (start < piece.size() && piece[start] == u' ')
                ++start;
            // A lone blank stays plain only with a character of the same piece on both sides. At
            // the start or end of a piece it is spelt out, so that it is not dropped.
            if (const qsizetype count = start - blank; count == 1 && blank > 0 && start < piece.size())
                xml.Raw(" ");
            else if (count == 1)
                xml.Raw("<text:s/>");
            else
                xml.Raw("<text:s text:c=\"").Number(count).Raw("\"/>");
        }
    };
    // The lines of a spreadsheet's cell are paragraphs.
    const char* const lineBreak = kind_ == TKind::Text ? "<text:line-break/>" : "</text:p><text:p>";
    xml.Raw(">");
    ForEachTextPiece(text, addText, [&](bool isTab) { xml.Raw(isTab ? "<text:tab/>" : lineBreak); });
    xml.Raw("</text:p>");
}

// Returns the XML with the root element still open: End closes only the font declarations, and
// Pack adds the styles and the rest.
TOfficeXml TDocExportODF::StartDocument(const char* root) const {
    TOfficeXml xml;
    xml.Declaration(false).Start(root, RootAttributes());
    // True for office:document-content and false for office:document-styles.
    if (QByteArrayView(root).endsWith("content"))
        xml.Element("office:scripts");
    xml.Start("office:font-face-decls");
    // Several styles may share a font, but each font is declared once.
    QSet<QString> declared;
    for (const auto& [name, style] : Options().NamedStyles()) {
        const QString& font = style.Font.Name;
        if (!declared.contains(font))
            xml.Element("style:font-face",
                        {{"style:name", font}, {"svg:font-family", font}, {"style:font-pitch", "variable"}});
        declared += font;
    }
    return xml.End();
}

void TDocExportODF::Pack(TZipWriter& zip) {
    EndBody();
    const bool isText = kind_ == TKind::Text;
    const QByteArray mediaType = QByteArray("application/vnd.oasis.opendocument.") + (isText ? "text" : "spreadsheet");
    // Programs tell the kind of file by this entry, at a fixed place and not compressed.
    zip.Add("mimetype", mediaType, TZipMethod::Store);
    zip.Add("META-INF/manifest.xml", Manifest(mediaType));
    zip.Add("meta.xml", Metadata());
    for (const char* path : kEmptyEntries)
        zip.Add(path, QByteArray(), TZipMethod::Store);

    TOfficeXml styles = StartDocument("office:document-styles");
    // The flag tells the two calls of AddStyles apart: false for the common styles, true for the
    // automatic ones of the content.
    AddStyles(styles.Start("office:styles"), false);
    zip.Add("styles.xml", styles.End().Element("office:automatic-styles").Finish());

    TOfficeXml content = StartDocument("office:document-content");
    AddStyles(content.Start("office:automatic-styles"), true);
    // The content is handed over unfinished, opened down to office:text or office:spreadsheet,
    // which is where the body belongs.
    body_->Pack(zip, "content.xml",
                content.End().Start("office:body").Start(isText ? "office:text" : "office:spreadsheet"));
}

} // namespace morvane
