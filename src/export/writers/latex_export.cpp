/*
 * Writes a LaTeX document around one tabular environment: BeginExport emits the preamble, the
 * header lines and the column layout, each row then closes itself with a rule, and EndExport ends
 * the table before the footer. The code page that OutputCodePage picks comes back through the
 * writer into the inputenc line, so the declared encoding follows the one in use.
 */
#include "export/writers/latex_export.h"

#include "export/base/export_routines.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

constexpr QStringView kCellSeparator = u" & ";

const char16_t* Escape(char16_t unit) {
    switch (unit) {
    case u'#': return u"\\#";
    case u'$': return u"\\$";
    case u'%': return u"\\%";
    case u'&': return u"\\&";
    case u'_': return u"\\_";
    case u'{': return u"\\{";
    case u'}': return u"\\}";
    // The empty braces end the command's name. Without them a letter that follows would join it,
    // and a blank would be swallowed.
    case u'^': return u"\\textasciicircum{}";
    case u'~': return u"\\textasciitilde{}";
    case u'\\': return u"\\textbackslash{}";
    // The two comparison signs are set in math mode, because older text fonts show other
    // characters in their place.
    case u'<': return u"$<$";
    case u'>': return u"$>$";
    default: return nullptr;
    }
}

QString InputEncodingName(int codePage) {
    switch (codePage) {
    case kCodePageUtf8: return "utf8";
    case 10000: return "applemac";
    case 10007: return "maccyr";
    case 10029: return "macce";
    // Windows and DOS pages follow one pattern: 1251 gives cp1251.
    default: return "cp" + QString::number(codePage);
    }
}

} // namespace

int TDocExportLaTeX::OutputCodePage() const {
    if (Encoding == weAnsi)
        return std::max(Options.CodePage, kCodePageAnsi);
    // TeX reads bytes, so UTF-8 is the only form of Unicode that it takes.
    return Encoding >= weUTF8 ? kCodePageUtf8 : WriterCodePage(Encoding);
}

void TDocExportLaTeX::BeginExport() {
    TDocExportFormatText::BeginExport();
    WritePreamble();
    Writer().WriteLn("\\begin{document}");
    if (Options.Languages.contains("russian", Qt::CaseInsensitive))
        Writer().WriteLn("\\Rus");
    Writer().EmptyLine();
    Writer().WriteLines(Header);

    // One letter and one bar for each column: a number and then a text give "|r|l|".
    QString columns = "|";
    for (const TDocExportColumn& column : Columns())
        columns += column.IsNumeric() ? "r|" : "l|";
    Writer().WriteLines({"\\par\\bigskip", "\\begin{tabular}{" + columns + "}", "\\hline"});
}

void TDocExportLaTeX::WritePreamble() {
    const bool isModern = Options.LaTeXVersion == LaTeX2e;
    const QString parameters = Options.DocumentParams.isEmpty() ? QString() : "[" + Options.DocumentParams + "]";
    Writer().WriteLn(Format("\\document%s%s{%s}", isModern ? "class" : "style", parameters,
                            Options.DocumentStyle == dsBook ? "book" : "article"));
    if (!isModern)
        return;
    Writer().WriteLn(Format("\\usepackage[%s]{inputenc}", InputEncodingName(Writer().CodePage())));
    Writer().WriteLn(Format("\\usepackage[%s]{babel}", Options.Languages));
    if (!Preambula.isEmpty()) {
        Writer().WriteLines(Preambula);
        Writer().EmptyLine();
    }
}

void TDocExportLaTeX::WriteCaptionRow() {
    WriteTableRow(GetCaptionRowText(kCellSeparator));
}

void TDocExportLaTeX::WriteDataRow() {
    WriteTableRow(GetDataRowText(kCellSeparator));
}

void TDocExportLaTeX::WriteTableRow(const QString& cells) {
    Writer().Write(cells);
    // The double backslash ends the row, and it has to come before \hline, which is valid only
    // between rows.
    Writer().Write(u"\r\n\\\\\r\n\\hline\r\n");
}

void TDocExportLaTeX::EndExport() {
    Writer().WriteLines({"\\end{tabular}", ""});
    Writer().WriteLines(Footer);
    Writer().WriteLn("\\end{document}");
    TDocExportFormatText::EndExport();
}

QString TDocExportLaTeX::EscapeText(const QString& text) const {
    return Escaped(text, Escape);
}

} // namespace morvane
