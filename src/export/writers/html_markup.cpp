/*
 * Turns page and table options into pieces of HTML: style sheet lines, a cell's style attribute,
 * page numbers and the links between pages. Nothing here writes a file or keeps state; what the
 * caller passes in decides the result, save for one look at the disk for the table's picture.
 * Navigation gets its page file names from HTMLPageFileName and passes them through BuildHTMLLink,
 * which escapes them for the href. The two escape tables return null for a unit that can stay as
 * it is.
 */
#include "export/writers/html_markup.h"

#include "core/text/strings.h"
#include "export/base/export_routines.h"
#include "platform/text/format.h"

#include <QFileInfo>

namespace morvane {
namespace {

// A default flag that is set drops its line, so the browser's own font or size stays in force.
// With both set the list is empty.
QStringList FontLines(const THTMLOptions& page, const QString& indent) {
    QStringList lines;
    if (!page.DefaultOptions.FontName)
        lines << indent + Format("font-family: %s;", page.TextFont.Name);
    if (!page.DefaultOptions.FontSize)
        lines << indent + Format("font-size: %dpt;", page.TextFont.Size);
    return lines;
}

/// What would end the attribute, or be read as a part of a link other than its path.
const char16_t* LinkEscape(char16_t unit) {
    // The percent sign needs an escape of its own, or a file named a%20b would be looked up as "a
    // b". A colon could make the start of the name read as a scheme.
    switch (unit) {
    case u'"': return u"%22";
    case u'#': return u"%23";
    case u'%': return u"%25";
    case u'&': return u"%26";
    case u':': return u"%3A";
    case u'?': return u"%3F";
    default: return nullptr;
    }
}

/// What would end a quoted CSS string, or the style element that holds it.
const char16_t* CSSStringEscape(char16_t unit) {
    switch (unit) {
    case u'"': return u"\\\"";
    case u'\\': return u"\\\\";
    // The blank is part of the escape. It ends the hex digits, so "<a" becomes "\3C a" and the "a"
    // is not taken as one more digit.
    case u'<': return u"\\3C ";
    case u'\n': return u"\\A ";
    case u'\r': return u"\\D ";
    default: return nullptr;
    }
}

} // namespace

QString HTMLColorText(TColor color) {
    return u'#' + ColorToRGBHex(color).toLower();
}

bool HasTableBackgroundFile(const TTableOptions& table) {
    // Asks the disk on each call, so a name whose file is gone counts as no background.
    return QFileInfo(table.BackgroundFileName).isFile();
}

bool HasBorderFrame(const TTableOptions& table) {
    return table.BorderColor != clWhite;
}

QStringList BuildHTMLStyleLines(const THTMLOptions& page, const TTableOptions& table, bool withCaptions) {
    QStringList lines;
    lines << Format("  BODY { background: %s; color: %s;", HTMLColorText(page.BackgroundColor),
                    HTMLColorText(page.TextFont.Color))
          << FontLines(page, QString(9, u' '));
    if (!page.BackgroundFileName.isEmpty())
        lines << Format(R"(background-image: url("%s"))", Escaped(page.BackgroundFileName, CSSStringEscape));
    lines << "  }" << Format("  A:link { color: %s }", HTMLColorText(page.LinkColor))
          << Format("  A:visited { color: %s }", HTMLColorText(page.VLinkColor))
          << Format("  A:active { color: %s }", HTMLColorText(page.ALinkColor));

    const auto addRowClass = [&](const QString& start, TColor background, TColor text, const QString& more = {}) {
        const QString indent(12, u' ');
        lines << start;
        // A row colour would be painted over the table's picture, so it is left out when there is
        // one.
        if (!HasTableBackgroundFile(table))
            lines << indent + Format("background-color: %s;", HTMLColorText(background));
        lines << indent + Format("color: %s;", HTMLColorText(text));
        if (!more.isEmpty())
            lines << indent + more;
        lines << FontLines(page, indent) << "  }";
    };
    if (withCaptions)
        addRowClass("  .ThRows { ", table.HeadersRowBgColor, table.HeadersRowFontColor,
                    "font-weight: bold; text-align: center;");
    addRowClass("  .TrRows {", table.TableBgColor, table.TableFontColor);
    addRowClass("  .TrOdd  {", table.OddRowBgColor, table.TableFontColor);
    if (HasBorderFrame(table))
        lines << Format("  .TrBC { background-color: %s }", HTMLColorText(table.BorderColor));
    return lines;
}

// Adds differences only, so a cell equal to its row gives an empty string. A bold cell of size 10
// in a plain row of size 8 gives "font-size: 10pt; font-weight: bold".
QString BuildHTMLCellStyle(const TCellParams& cell, const TCellParams& row) {
    const TExportFont& font = cell.Font;
    QStringList items;
    if (cell.Background != row.Background)
        items << "background-color: " + HTMLColorText(cell.Background);
    if (!SameText(font.Name, row.Font.Name))
        items << "font-family: " + Escaped(font.Name, MarkupEntity);
    if (font.Size != row.Font.Size)
        items << Format("font-size: %dpt", font.Size);
    if (font.Color != row.Font.Color)
        items << "color: " + HTMLColorText(font.Color);
    // Weight is inherited, so a plain cell in a bold row has to say "normal"; silence would leave
    // it bold.
    if (font.Style.Bold != row.Font.Style.Bold)
        items << Format("font-weight: %s", font.Style.Bold ? "bold" : "normal");
    if (font.Style.Italic != row.Font.Style.Italic)
        items << Format("font-style: %s", font.Style.Italic ? "italic" : "normal");
    if (font.Style.Underline != row.Font.Style.Underline)
        items << Format("text-decoration: %s", font.Style.Underline ? "underline" : "none");
    return items.join("; ");
}

QString BuildHTMLLink(const QString& fileName, const QString& title) {
    // The folder is dropped before escaping: out/a#1.html gives the href a%231.html.
    return Format(R"(<a href="%s">%s</a>)", Escaped(QFileInfo(fileName).fileName(), LinkEscape), title);
}

QString HTMLPageNumber(qint64 page) {
    // Pads to two digits and cuts nothing: 7 gives 07, 123 stays 123.
    return Format("%.2d", page);
}

QString HTMLPageFileName(const QString& fileName, qint64 page) {
    return NumberedFileName(fileName, page, 2);
}

QStringList BuildHTMLNavigation(const TDocExportHTMLNavigation& navigation, const QString& fileName, qint64 page,
                                qint64 pageCount, bool withIndex) {
    QStringList lines = {R"(<Table Border="0" Cellpadding="4" Cellspacing="1">)", "  <tr>"};
    const auto addCell = [&](const QString& content) { lines << "    <td>" + content + "</td>"; };
    const auto addLink = [&](qint64 target, const QString& title) {
        addCell(BuildHTMLLink(HTMLPageFileName(fileName, target), title));
    };
    if (withIndex)
        addCell(BuildHTMLLink(fileName, navigation.IndexLinkTitle));
    addLink(1, navigation.FirstLinkTitle);
    // The ends wrap round. On page 1 of 3 this link leads to page 3, and on page 3 the next link
    // leads to page 1.
    addLink(page == 1 ? pageCount : page - 1, navigation.PriorLinkTitle);
    for (qint64 other = 1; other <= pageCount; ++other) {
        if (other == page)
            addCell("<b>" + HTMLPageNumber(page) + "</b>");
        else
            addLink(other, HTMLPageNumber(other));
    }
    addLink(page == pageCount ? 1 : page + 1, navigation.NextLinkTitle);
    addLink(pageCount, navigation.LastLinkTitle);
    return lines << "  </tr>"
                 << "</Table>";
}

} // namespace morvane
