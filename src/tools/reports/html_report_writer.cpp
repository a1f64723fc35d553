/*
 * Renders a report document as linked HTML pages with one shared stylesheet. BuildPages composes
 * the stylesheet in css_ before handing over to the base class. WritePage then points out_ at the
 * page's Output buffer, and the tag and element methods append UTF-8 to it through Put. BeginPage
 * settles the file path that SavePage later writes the buffer to, and Finish writes css_ as
 * style.css in the output folder. Text and link addresses pass through EscapeHtml on their way
 * into the markup, so callers hand over raw text.
 */
#include "tools/reports/html_report_writer.h"

#include "editor/control/text_export.h"
#include "platform/files/file.h"
#include "platform/text/format.h"

#include <QDir>

namespace morvane {
namespace {

// Indexed directly by the alignment value, so the order must match the enum, with eaBottom as the
// last entry. Entry 0 is empty and yields no name.
const char* const kAlignNames[] = {"", "left", "top", "center", "right", "bottom"};

QString AlignName(quint8 align) {
    return align <= eaBottom ? kAlignNames[align] : "";
}

// Styles other than solid and dotted give an empty name. A CSS border shorthand without a style
// draws no line, even when it carries a width.
QString BorderStyleName(quint8 style) {
    return style == bsSolid ? "solid" : style == bsDotted ? "dotted" : "";
}

QString Dimension(qint32 value, quint8 unit) {
    return QString::number(value) + UnitName(unit);
}

// Creates missing parent folders too, and succeeds when the folder already exists, so it can be
// called again for each page or picture. A failure throws EFileError.
void MakeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw EFileError(QString("Cannot create the folder \"%1\"").arg(path));
}

} // namespace

// Works character by character, so the ampersands it inserts are not escaped again within one
// call. A second call on the result would do so, turning &amp; into &amp;amp;, so escape once,
// when writing. Apostrophes pass unchanged, which means attribute values built with this must
// stand in double quotes.
QString EscapeHtml(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Six upper-case hex digits without the leading '#', which callers add: red 255, green 128, blue 0
// gives FF8000.
QString HtmlColor(TColor color) {
    return QString::asprintf("%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
}

// Builds the body of a CSS rule. Font name and size are written for each style, while colours,
// alignment, borders and margins appear only where they differ from DefaultStyle. For example,
// with a default left margin of 0, a style with margins 0, 0, 0 and 4 gets a margin-left
// declaration and no other margin.
QString THTMLReportWriter::StyleDeclarations(const TElementStyle& style) const {
    const TElementStyle& base = DefaultStyle;
    QString text = "font-family: " + style.Font.Name + ";";
    text = QString("%1 font-size: %2%3;").arg(text).arg(style.Font.Size).arg(UnitName(style.FontSizeUnit));
    if (style.Font.Bold)
        text += "font-weight: bold;";
    if (style.Font.Italic)
        text += "font-style: italic;";
    if (style.Font.Underline && style.Font.StrikeOut)
        text += "text-decoration: none;";
    else {
        if (style.Font.Underline)
            text += "text-decoration: underline;";
        if (style.Font.StrikeOut)
            text += "text-decoration: line-through;";
    }
    // "Color not selected" leaves the colour to the page, which is what it says; spelt out it would be white.
    if (style.Font.Color != base.Font.Color && style.Font.Color != clNone)
        text += " color: #" + HtmlColor(style.Font.Color) + ";";
    // Unlike the font colour, a background of clNone is spelt out when the default has a
    // background, so that the difference still shows as transparent.
    if (style.BackColor != base.BackColor)
        text += style.BackColor == clNone ? QString(" background-color: transparent;")
                                          : " background-color: #" + HtmlColor(style.BackColor) + ";";
    // One alignment value covers both directions: left, center and right become text-align, the
    // others vertical-align.
    if (style.Align != base.Align) {
        const bool horizontal = style.Align == eaLeft || style.Align == eaCenter || style.Align == eaRight;
        text += QString(horizontal ? " text-align: %1;" : " vertical-align: %1;").arg(AlignName(style.Align));
    }
    const TElementBorder& border = style.Border;
    const std::pair<const char*, qint32> sides[] = {
        {"top", border.Top}, {"bottom", border.Bottom}, {"left", border.Left}, {"right", border.Right}};
    // Compared with sides by index, so both must keep the order top, bottom, left, right. Just the
    // widths are compared: a side as wide as the default's writes nothing, whatever its colour or
    // line style.
    const qint32 baseSides[] = {base.Border.Top, base.Border.Bottom, base.Border.Left, base.Border.Right};
    for (int side = 0; side < 4; ++side) {
        if (sides[side].second != baseSides[side])
            text +=
                QString(" border-%1: %2%3 %4;")
                    .arg(sides[side].first, border.Color == clNone ? QString() : '#' + HtmlColor(border.Color) + ' ',
                         Dimension(sides[side].second, border.Unit), BorderStyleName(border.Style));
    }
    const TElementMargin& margin = style.Margin;
    const std::pair<const char*, qint32> margins[] = {
        {"top", margin.Top}, {"right", margin.Right}, {"bottom", margin.Bottom}, {"left", margin.Left}};
    // Same pairing by index as for the borders, but in the order top, right, bottom, left.
    const qint32 baseMargins[] = {base.Margin.Top, base.Margin.Right, base.Margin.Bottom, base.Margin.Left};
    for (int side = 0; side < 4; ++side) {
        if (margins[side].second != baseMargins[side])
            text += QString(" margin-%1: %2;").arg(margins[side].first, Dimension(margins[side].second, margin.Unit));
    }
    return text;
}

void THTMLReportWriter::BuildPages() {
    css_.clear();
    // Link styles are left out here because they become rules on the anchor states below, not
    // classes.
    for (const auto& style : Document->Styles) {
        if (!style->IsLinkStyle)
            css_ += QString(".%1 {%2}\r\n").arg(style->Name, StyleDeclarations(*style)).toUtf8();
    }
    // Comes from the same Highlighter that WriteText uses for formatted fragments, so the rules
    // and the fragments go together.
    css_ += TTextExporter(Highlighter, QFont()).GetStyleSheet().toUtf8();
    // The order matters: these selectors weigh the same in CSS, so the later rule wins. With
    // a:hover last, its colour also shows on visited links.
    const std::pair<const char*, const char*> links[] = {
        {"Link", "a:link"}, {"LinkVisited", "a:visited"}, {"LinkNover", "a:hover"}};
    for (const auto& [name, selector] : links) {
        if (const TElementStyle* style = Document->Styles.Find(name); style && style->Font.Color != clNone)
            css_ += QString("%1 {color: #%2;}\r\n").arg(selector, HtmlColor(style->Font.Color)).toUtf8();
    }
    TReportWriter::BuildPages();
}

// Appends to the buffer that out_ points at. WritePage must have set it before any method that
// writes markup runs.
void THTMLReportWriter::Put(const QString& text) {
    out_->append(text.toUtf8());
}

void THTMLReportWriter::OpenTag(const QString& name, bool blank) {
    Put('<' + name + (blank ? " " : ""));
}

// Ends a tag begun with OpenTag, once its attributes are written. Pass noBreak where a line break
// would become part of the element's content, as in a table cell; otherwise LineBreaks decides.
void THTMLReportWriter::CloseOpenTag(bool noBreak) {
    Put(noBreak || !LineBreaks ? ">" : ">\r\n");
}

void THTMLReportWriter::Tag(const QString& name, bool noBreak) {
    Put('<' + name + (noBreak || !LineBreaks ? ">" : ">\r\n"));
}

// Clearing the buffer first lets a page be written again without doubling its content. out_ has to
// be switched before the base method runs, or the markup would land in the previous page.
void THTMLReportWriter::WritePage(TReportPage& page) {
    page.Output.clear();
    out_ = &page.Output;
    TReportWriter::WritePage(page);
}

// Besides writing the head, this stores the full file path in page.Text, which SavePage relies on.
// A page with a folder gets that folder created and reaches the stylesheet one level up; a page
// without one sits beside style.css.
void THTMLReportWriter::BeginPage(TReportPage& page) {
    const QString fileName = page.Name + PageExtension;
    QString stylesheet;
    if (!page.Folder.isEmpty()) {
        const QString folder = OutputFolder() + page.Folder;
        MakeFolder(folder);
        page.Text = folder + '/' + fileName;
        stylesheet = "href=\"../style.css\" type=text/css rel=stylesheet";
    } else {
        page.Text = OutputFolder() + fileName;
        stylesheet = "href=\"style.css\" type=text/css rel=stylesheet";
    }
    Tag("html");
    Tag("head");
    Tag("title", true);
    Put(EscapeHtml(page.Title));
    Tag("/title");
    OpenTag("meta");
    // The pages are UTF-8, which stands for the system's code page here, and each says so.
    Put(" content=\"text/html; charset=utf-8\" http-equiv=Content-Type");
    CloseOpenTag();
    OpenTag("link", true);
    Put(stylesheet);
    CloseOpenTag();
    Tag("/head");
    OpenTag("body", true);
    WriteAttributes(page);
    CloseOpenTag();
}

void THTMLReportWriter::EndPage(TReportPage&) {
    Tag("/body");
    Tag("/html");
}

// Needs the path that BeginPage left in page.Text and the finished markup in page.Output.
void THTMLReportWriter::SavePage(TReportPage& page) {
    TOutputFile file(page.Text);
    file.Write(page.Output);
    file.Close();
}

void THTMLReportWriter::Finish() {
    TOutputFile file(OutputFolder() + "style.css");
    file.Write(css_);
    file.Close();
    TReportWriter::Finish();
}

// Goes between OpenTag and the closing bracket. An element without a style takes the class of
// DefaultStyle, if that has a name. Sizes equal to kNotSet and alignments outside eaLeft to
// eaBottom write no attribute.
void THTMLReportWriter::WriteAttributes(TReportElement& element) {
    TElementStyle* style = element.Style ? element.Style : &DefaultStyle;
    if (!style->Name.isEmpty()) {
        Put(" class=\"" + style->Name + '"');
        // The list receives a copy, so the element's own style object is not handed over.
        if (element.Style && !Document->Styles.Contains(*style))
            Document->Styles.AddStyle(std::make_unique<TElementStyle>(*style));
    }
    if (element.Size.Height != kNotSet)
        Put(" height=\"" + Dimension(element.Size.Height, element.Size.HeightUnit) + "\" ");
    if (element.Size.Width != kNotSet)
        Put(" width=\"" + Dimension(element.Size.Width, element.Size.WidthUnit) + "\" ");
    if (element.Align >= eaLeft && element.Align <= eaBottom)
        Put(QString(" align=\"%1\"").arg(AlignName(element.Align)));
}

void THTMLReportWriter::BeforeElement(TReportElement& element) {
    if (!element.Link)
        return;
    Put("<a href=\"" + EscapeHtml(LinkAddress(element, *element.Link)) + "\">");
}

// Tests the same Link as BeforeElement, so the anchor opened there is closed here; the link must
// not change in between.
void THTMLReportWriter::AfterElement(TReportElement& element) {
    if (element.Link)
        Put("</a>");
}

// A web page's Name is already the whole address. Otherwise the path is relative to the page
// holding the element. With the extension ".html", a target "v1" in folder "Views" gives
// "Views/v1.html" from the root page, "../Views/v1.html" from a page in "Tables", and plain
// "v1.html" from a page in "Views" itself.
QString THTMLReportWriter::LinkAddress(const TReportElement& element, const TReportPage& target) const {
    if (dynamic_cast<const TWebPage*>(&target))
        return target.Name;
    const TReportPage* holder = element.GetPage();
    QString up, folder;
    if (holder && holder->IsRoot)
        folder = target.Folder;
    else if (holder && holder->Folder != target.Folder) {
        up = "../";
        folder = target.Folder;
    }
    if (!folder.isEmpty())
        folder += '/';
    return up + folder + target.Name + PageExtension;
}

// With Formatted set, non-empty text goes through the highlighter, in the style's font or at 10
// points without a style. Plain text gets a font element only when its style differs, which keeps
// ordinary text free of extra markup.
void THTMLReportWriter::WriteText(TReportElement& element) {
    if (Formatted && !element.Text.isEmpty()) {
        QFont font(element.Style ? element.Style->Font.Name : QString());
        font.setPointSize(element.Style ? element.Style->Font.Size : 10);
        QString html;
        try {
            html = TTextExporter(Highlighter, font).ToHTMLFragment(element.Text);
        } catch (const EAbort&) {
            html = "<pre>" + EscapeHtml(element.Text) + "</pre>";
        }
        Put(html);
        return;
    }
    if (element.Style && StyleDiffers(*element.Style)) {
        OpenTag("font ");
        WriteAttributes(element);
        Put(">" + EscapeHtml(element.Text) + "</font>");
    } else
        Put(EscapeHtml(element.Text));
}

void THTMLReportWriter::WriteNewLine(TReportElement&) {
    Tag("br");
}

// Browsers collapse a run of ordinary spaces into one, hence the non-breaking ones. A count of
// zero writes nothing.
void THTMLReportWriter::WriteSpaces(TReportSpaces& spaces) {
    for (int index = 0; index < spaces.Count; ++index)
        Put("&nbsp;");
}

void THTMLReportWriter::StartFormatted(TReportElement& element) {
    OpenTag("div");
    WriteAttributes(element);
    CloseOpenTag();
}

void THTMLReportWriter::EndFormatted(TReportElement&) {
    Tag("/div");
}

void THTMLReportWriter::WriteContentBlock(TReportContentBlock& block) {
    OpenTag("div");
    WriteAttributes(block);
    CloseOpenTag();
    for (const auto& element : block.Elements)
        WriteElement(*element);
    Tag("/div");
}

// Saves the image under Images in the output folder and links to it by the name SaveToFolder
// returns, so the picture must be saved before its src is written. The root page refers to Images
// directly, other pages through the parent folder.
void THTMLReportWriter::WritePicture(TReportPicture& picture) {
    OpenTag("img");
    const QString folder = OutputFolder() + "Images/";
    MakeFolder(folder);
    const QString fileName = picture.SaveToFolder(folder);
    WriteAttributes(picture);
    const TReportPage* holder = picture.GetPage();
    const QString up = holder && holder->IsRoot ? "" : "../";
    Put(QString(" alt=\"%1\" src=\"%2Images/%3\" border=\"0\">").arg(EscapeHtml(picture.Text), up, fileName));
}

void THTMLReportWriter::WriteTextArea(TReportTextArea& area) {
    OpenTag("textarea", true);
    WriteAttributes(area);
    // The declarations stand bare: in braces a browser drops them, and the box keeps its default size.
    Put(QString(" readonly style=\"overflow: auto; height: %1; width: %2;\"")
            .arg(Dimension(area.Size.Height, area.Size.HeightUnit), Dimension(area.Size.Width, area.Size.WidthUnit)));
    CloseOpenTag(true);
    // Escaping keeps a closing textarea tag inside the text from ending the box early.
    Put(EscapeHtml(area.Text));
    Tag("/textarea");
}

// Column headings are written as escaped text, while cells may hold any elements, each passed to
// WriteElement. OnTableStart reports the row count before the first row and OnRowDone follows each
// row, so a listener can measure progress; the headings fire no OnRowDone.
void THTMLReportWriter::WriteTable(TReportTable& table) {
    OpenTag("table", true);
    WriteAttributes(table);
    Put(QString("cellspacing=\"%1\" cellpadding=\"%2\" border=\"%3\"")
            .arg(table.CellSpacing)
            .arg(table.CellPadding)
            .arg(table.BorderWidth));
    CloseOpenTag();
    for (const auto& column : table.Columns) {
        OpenTag("th");
        WriteAttributes(*column);
        CloseOpenTag(true);
        Put(EscapeHtml(column->Text));
        Tag("/th");
    }
    Fire(Events.OnTableStart, table.RowCount());
    for (const auto& row : table.Elements) {
        OpenTag("tr");
        WriteAttributes(*row);
        CloseOpenTag();
        // The casts are unchecked: a table's Elements must hold only rows, and a row's Elements
        // only cells.
        for (const auto& cell : static_cast<TReportTableRow&>(*row).Elements) {
            OpenTag("td");
            WriteAttributes(*cell);
            CloseOpenTag(true);
            for (const auto& element : static_cast<TReportTableCell&>(*cell).Elements)
                WriteElement(*element);
            Tag("/td");
        }
        Tag("/tr");
        Fire(Events.OnRowDone);
    }
    Tag("/table");
}

} // namespace morvane
