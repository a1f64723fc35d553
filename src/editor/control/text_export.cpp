/*
 * Turns text into RTF, an HTML page or an HTML fragment, and prints it by way of the page.
 * Colorize lets a temporary control and styler cut the text into runs of one role. ElementIndex
 * then leads from the role to the highlighter's element, whose place selects the RTF colours and
 * whose name gives the CSS class. The fragment and the style sheet meet only in those class names,
 * so both must take them from CSSClass.
 */
#include "editor/control/text_export.h"

#include "editor/control/syntax_styler.h"
#include "editor/control/text_control.h"
#include "platform/errors.h"
#include "widgets/guard.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace morvane {
namespace {

/// A control of its own knows no links, and leaves the editor on the screen alone. A plain text is one run in the
/// default style.
std::vector<TStyledRun> Colorize(const QString& text, const TCustomHighlighter& highlighter, const QFont& font) {
    // An empty text leaves every export by this exception. Print gets here through ToHTML, before
    // it opens a dialog.
    if (text.isEmpty())
        throw EAbort();
    if (highlighter.GetKind() == hkPlainText)
        return {{text, TTextRole::Default}};
    TTextControl control;
    TSyntaxStyler styler(control);
    // The styler must have its lexer before GetRuns, which styles the text and reads the roles
    // back.
    styler.Apply(highlighter, font, true);
    control.SetText(text);
    return styler.GetRuns();
}

qsizetype ElementIndex(const TCustomHighlighter& highlighter, TTextRole role) {
    const auto& elements = highlighter.Elements();
    const auto found = std::ranges::find(elements, role, &THighlighterElement::Role);
    // A role without an element falls back to the first one, so callers that index Elements() with
    // the result need at least one element.
    return found == elements.end() ? 0 : found - elements.begin();
}

QString CSSClass(const THighlighterElement& element) {
    // An element named "Data Type" gets the class "code-data-type".
    return "code-" + element.Name.toLower().replace(u' ', u'-');
}

QString CSSColor(TColor color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color)).name();
}

QByteArray RTFColor(TColor color) {
    return QString("\\red%1\\green%2\\blue%3;").arg(RedOf(color)).arg(GreenOf(color)).arg(BlueOf(color)).toLatin1();
}

QByteArray RTFText(const QString& text) {
    QByteArray escaped;
    for (const QChar c : text) {
        // Other control characters match no branch and are dropped, CR among them, so CR LF makes
        // a single \par.
        if (c == u'\n')
            escaped += "\\par\r\n";
        else if (c == u'\t')
            escaped += "\\tab ";
        else if (c == u'\\' || c == u'{' || c == u'}')
            escaped.append('\\').append(c.toLatin1());
        else if (c.unicode() > 127)
            escaped += "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
        else if (c >= u' ')
            escaped += c.toLatin1();
    }
    return escaped;
}

// The result has no closing space; ToRTF adds it, or the first letters of the text would be read
// as part of the last control word.
QByteArray RTFStyle(const TTextAttribute& attribute) {
    return QByteArray(attribute.Bold ? "\\b" : "") + (attribute.Italic ? "\\i" : "") +
           (attribute.Underline ? "\\ul" : "") + (attribute.StrikeOut ? "\\strike" : "");
}

} // namespace

QByteArray TTextExporter::ToRTF(const QString& text) const {
    QByteArray document = "{\\rtf1\\ansi\\uc1\\deff0{\\fonttbl{\\f0\\fmodern " + RTFText(font_.family()) + ";}}\r\n";
    // Each element has two entries, its foreground and its background, after the automatic colour.
    document += "{\\colortbl;";
    for (const THighlighterElement& element : highlighter_.Elements()) {
        const TTextAttribute attribute = highlighter_.Resolve(element.Role);
        document += RTFColor(attribute.Foreground) + RTFColor(attribute.Background);
    }
    // \fs counts half points, so a font of 10 points is written as \fs20.
    document += "}\r\n\\f0\\fs" + QByteArray::number(font_.pointSize() * 2) + ' ';
    for (const TStyledRun& run : Colorize(text, highlighter_, font_)) {
        // Entry 0 is the automatic colour. Element 0 therefore has entries 1 and 2, and element 3
        // has 7 and 8. This holds only while the table above is filled in the order of Elements().
        const qsizetype entry = ElementIndex(highlighter_, run.Role) * 2 + 1;
        // The braces confine colour and style to the run, so nothing has to be switched off after
        // it.
        document += "{\\cf" + QByteArray::number(entry) + "\\chcbpat" + QByteArray::number(entry + 1) +
                    RTFStyle(highlighter_.GetAttribute(run.Role)) + ' ' + RTFText(run.Text) + '}';
    }
    return document + "\\par\r\n}";
}

QByteArray TTextExporter::ToHTML(const QString& text) const {
    // One call of arg fills in all three texts. With a call for each, a "%3" inside an earlier
    // text would be taken for a place to fill.
    return QString("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"UTF-8\">\r\n<title>%1</title>\r\n"
                   "<style>\r\n%2</style>\r\n</head>\r\n<body>\r\n%3\r\n</body>\r\n</html>\r\n")
        .arg(highlighter_.GetName(), GetStyleSheet(), ToHTMLFragment(text))
        .toUtf8();
}

QString TTextExporter::ToHTMLFragment(const QString& text) const {
    QString html = QString("<pre style=\"font-family: '%1', monospace; font-size: %2pt; white-space: pre-wrap\">")
                       .arg(font_.family().toHtmlEscaped(), QString::number(font_.pointSize()));
    for (const TStyledRun& run : Colorize(text, highlighter_, font_)) {
        const THighlighterElement& element = highlighter_.Elements()[ElementIndex(highlighter_, run.Role)];
        // The span names only a class, so the fragment has no colours unless its page also holds
        // GetStyleSheet.
        html += "<span class=\"" + CSSClass(element) + "\">" + run.Text.toHtmlEscaped() + "</span>";
    }
    return html + "</pre>";
}

QString TTextExporter::GetStyleSheet() const {
    QString sheet;
    for (const THighlighterElement& element : highlighter_.Elements()) {
        const TTextAttribute attribute = highlighter_.Resolve(element.Role);
        // The sheet gives one decoration for each class, and an element both underlined and struck
        // out is shown underlined.
        const QString decoration = attribute.Underline ? "underline" : attribute.StrikeOut ? "line-through" : "none";
        sheet +=
            QString(
                ".%1 { color: %2; background-color: %3; font-weight: %4; font-style: %5; text-decoration: %6; }\r\n")
                .arg(CSSClass(element), CSSColor(attribute.Foreground), CSSColor(attribute.Background),
                     QString(attribute.Bold ? "bold" : "normal"), QString(attribute.Italic ? "italic" : "normal"),
                     decoration);
    }
    return sheet;
}

void TTextExporter::Print(QWidget* owner, const QString& text, bool preview) const {
    QTextDocument document;
    // Qt's reader of HTML breaks a line at CR and again at LF, where a browser sees one break.
    document.setHtml(QString::fromUtf8(ToHTML(text)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QPrinter printer(QPrinter::HighResolution);
    if (preview) {
        QPrintPreviewDialog dialog(&printer, owner);
        // The dialog may ask for painting repeatedly, as when the page setup changes, and the
        // document is laid out for its printer each time. The lambda's reference to it holds
        // because exec returns only after the dialog has closed.
        Connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                [&](QPrinter* target) { document.print(target); });
        dialog.exec();
    } else if (QPrintDialog(&printer, owner).exec() == QDialog::Accepted) {
        document.print(&printer);
    }
}

} // namespace morvane
