/*
 * Streams rows into HTML tables, opening a page when its first row arrives and closing it when a
 * further row finds it full or the rows end. With page files the writer's stream is switched to
 * each page in turn and back to the main stream, which then takes the index if one is wanted. The
 * number of pages is known only at the end, so navigation bars are put in by rewriting the closed
 * page files at positions noted while they were written. A rowsOnPage_ of zero means that no page
 * is open.
 */
#include "export/writers/html_export.h"

#include "core/text/lines.h"
#include "core/text/strings.h"
#include "export/base/export_routines.h"
#include "export/writers/html_markup.h"
#include "platform/text/format.h"

#include <QDir>
#include <QFileInfo>

namespace morvane {
namespace {

QStringView AlignAttribute(TDocExportColAlign align) {
    return align == ecaCenter ? u" align=Center" : align == ecaRight ? u" align=Right" : u" align=Left";
}

/// Copies up to a position of the source.
void CopyUpTo(QIODevice& source, qint64 end, QIODevice& target) {
    constexpr qint64 kBlockSize = 64 * 1024;
    QByteArray block;
    // The end is an absolute position while copying starts where the source stands, so successive
    // calls carry on from each other.
    while (source.pos() < end) {
        block.resize(std::min(kBlockSize, end - source.pos()));
        MORVANE_ASSERT(ReadBytes(source, block.data(), block.size()) == block.size());
        WriteBytes(target, block);
    }
}

} // namespace

TDocExportHTML::TDocExportHTML() {
    Header = Footer = {"<br>"};
}

void TDocExportHTML::SetHTMLTemplate(THTMLTemplate value) {
    template_ = value;
    ApplyHTMLTemplate(value, HTMLOptions, TableOptions);
}

QString TDocExportHTML::PageFileName(qint64 page) const {
    return HTMLPageFileName(FileName, page);
}

QString TDocExportHTML::GetShowFileName() const {
    // Page files without an index leave nothing to show under FileName itself, so the first page
    // stands for the export.
    return !pages_.empty() && !GenerateIndex ? PageFileName(1) : FileName;
}

void TDocExportHTML::BeginExport() {
    TDocExportFormatText::BeginExport();
    Writer().UseCharacterReferences();
    // Page files take over the writer's stream; ClosePageFile needs this one to switch back.
    mainStream_ = &Writer().Stream();
    styleLines_ = BuildHTMLStyleLines(HTMLOptions, TableOptions, AllowCaptions);
    cssLink_.clear();
    pages_.clear();
    rowsOnPage_ = 0;
}

void TDocExportHTML::WriteDataRow() {
    // A full page is closed only when another row comes, so 200 rows at 100 a page give two pages
    // and no empty third.
    if (UsesPages() && rowsOnPage_ == MaxRecords)
        FinishPage();
    if (rowsOnPage_ == 0)
        StartPage();
    // Counted before the cells are built, because FormatCell also tells odd rows from even ones by
    // it. The count restarts on each page, so every page begins with an odd row.
    ++rowsOnPage_;

    // The tag is left open here, since the text from FormatCell starts with the attributes and the
    // closing bracket.
    const QStringView cellStart = rowsOnPage_ % 2 == 1 ? u"    <td class=\"TrOdd\"" : u"    <td class=\"TrRows\"";
    line_.resize(0);
    line_.append(QStringView(u"  <tr>\r\n"));
    for (const TDocExportCol& cell : Row())
        line_.append(cellStart).append(GetCellText(cell)).append(QStringView(u"</td>\r\n"));
    Writer().Write(line_.append(QStringView(u"  </tr>\r\n")));
}

void TDocExportHTML::AfterExport() {
    if (rowsOnPage_ > 0)
        return FinishPage();
    // No row has come. The index, if there is one, is then all that is left to write.
    if (!(UsesPages() && GenerateIndex)) {
        WritePageHead(FileName);
        WritePageEnd();
    }
}

void TDocExportHTML::EndExport() {
    // A run that failed midway can leave a page file open. The index also needs the writer back on
    // the main stream.
    ClosePageFile();
    if (UsesPages() && !Failed()) {
        if (GenerateIndex)
            WriteIndex();
        if (pages_.size() > 1 && (Navigation.OnTop || Navigation.OnBottom)) {
            for (qint64 page = 1; page <= qint64(pages_.size()); ++page)
                InsertNavigation(page);
        }
    }
    TDocExportFormatText::EndExport();
}

void TDocExportHTML::StartPage() {
    if (UsesPages()) {
        pageFile_ = std::make_unique<TOutputFile>(PageFileName(qint64(pages_.size()) + 1));
        // The entry must exist before WritePageHead notes a position in it, but is added after the
        // page number is worked out from the old size.
        pages_.emplace_back();
        Writer().SetStream(*pageFile_);
    }
    WritePageHead(pageFile_ ? pageFile_->Path() : FileName);
    WriteTableStart();
}

void TDocExportHTML::FinishPage() {
    WriteTableEnd();
    WritePageEnd();
    ClosePageFile();
    rowsOnPage_ = 0;
}

void TDocExportHTML::ClosePageFile() {
    // The writer is switched away before the page file is closed and destroyed, so it keeps no
    // hold on a dead stream. With no page file open, nothing more happens.
    Writer().SetStream(*mainStream_);
    if (const std::unique_ptr<TOutputFile> file = std::move(pageFile_))
        file->Close();
}

void TDocExportHTML::WritePageHead(const QString& fileName) {
    Writer().WriteLines({"<HTML>", "<HEAD>"});
    if (IsUnicodeCodePage(Writer().CodePage()))
        Writer().WriteLn(Format(R"(<META http-equiv="content-type" content="text/html; charset=%s">)",
                                CharsetName(Writer().CodePage())));
    Writer().WriteLn(" <Title>" + Title + "</Title>");
    WriteCSSFile(fileName);
    WriteStyle();
    Writer().WriteLines({"</HEAD>", "<BODY>"});
    // The top bar will go here, between the BODY tag and the header lines.
    if (pageFile_)
        pages_.back().TopPos = pageFile_->pos();
    Writer().WriteLines(Header);
}

void TDocExportHTML::WriteCSSFile(const QString& pageFileName) {
    // A link that is already set means an earlier page of this run has dealt with the style sheet.
    if (UsingCSS != usExternal || !cssLink_.isEmpty())
        return;
    const QFileInfo page(pageFileName);
    const QString own = WithExtension(page.fileName(), ".css");
    // Set before the check for an existing file, so that pages also link a sheet that is kept. The
    // link names the final place, while the sheet is written beside the page.
    cssLink_ = CSSFileName.isEmpty() ? WithExtension(QFileInfo(FinalPath(pageFileName)).absoluteFilePath(), ".css")
                                     : CSSFileName;
    const QString path = page.dir().filePath(CSSFileName.isEmpty() ? own : CSSFileName);
    if (!OverwriteCSSFile && QFile::exists(FinalPath(path)))
        return;
    TOutputFile file(path);
    file.Write(EncodeText(LinesToText(styleLines_), Encoding == weUTF8 ? kCodePageUtf8 : kCodePageAnsi));
    file.Close();
}

void TDocExportHTML::WriteStyle() {
    // The link is filled in by WriteCSSFile, which therefore has to run first.
    if (UsingCSS == usExternal)
        Writer().WriteLn(Format(R"( <link rel="stylesheet" type="text/css" href="%s">)", cssLink_));
    else
        Writer().WriteLines(QStringList{R"(<Style type="text/css">)"} << styleLines_ << "</STYLE>");
}

void TDocExportHTML::WriteTableStart() {
    // The frame is an outer table with a single cell; WriteTableEnd closes it after the inner
    // table.
    if (HasBorderFrame(TableOptions))
        Writer().WriteLines({R"(<Table cellspacing=0 cellpadding=0 class="TrBC">)", "<tr><td>"});
    const QString background =
        HasTableBackgroundFile(TableOptions)
            ? Format(R"( Background="%s")", Escaped(TableOptions.BackgroundFileName, MarkupEntity))
            : "";
    Writer().WriteLn(Format(R"(<Table Border="%d" Cellpadding="%d" Cellspacing="%d"%s>)", TableOptions.Border,
                            TableOptions.CellPadding, TableOptions.CellSpacing, background));
    if (BoolAsCheckBox)
        Writer().WriteLn("<Form>");
    if (!AllowCaptions)
        return;
    Writer().WriteLn("  <tr>");
    for (const TDocExportColumn& column : Columns())
        Writer().WriteLn(Format(R"(    <td class="ThRows">%s</td>)", GetColCaption(column)));
    Writer().WriteLn("  </tr>");
}

void TDocExportHTML::WriteTableEnd() {
    if (BoolAsCheckBox)
        Writer().WriteLn("</Form>");
    Writer().WriteLn("</Table>");
    if (HasBorderFrame(TableOptions))
        Writer().WriteLines({"</td></tr>", "</Table>"});
}

void TDocExportHTML::WritePageEnd() {
    Writer().WriteLines(Footer);
    // Noted after the footer lines, so the bottom bar comes below them and still inside the body.
    if (pageFile_)
        pages_.back().BottomPos = pageFile_->pos();
    Writer().WriteLines({"</BODY>", "</HTML>"});
}

void TDocExportHTML::WriteIndex() {
    Writer().WriteLines({"<HTML>", "<HEAD>"});
    WriteCSSFile(FileName);
    WriteStyle();
    Writer().WriteLines({"</HEAD>", "<BODY>", "<UI>"});
    for (qint64 page = 1; page <= qint64(pages_.size()); ++page) {
        // Links carry the bare file name, so they hold as long as the index and the pages share a
        // folder.
        const QString target = QFileInfo(PageFileName(page)).fileName();
        const QString& stem = Navigation.IndexLinkTemplate;
        const QString title = stem.isEmpty() ? Escaped(target, MarkupEntity) : stem + HTMLPageNumber(page);
        Writer().WriteLines({"<LI>", BuildHTMLLink(target, title)});
    }
    Writer().WriteLines({"</UI>", "</BODY>", "</HTML>"});
}

void TDocExportHTML::InsertNavigation(qint64 page) {
    const QString bar =
        LinesToText(BuildHTMLNavigation(Navigation, FileName, page, qint64(pages_.size()), GenerateIndex));
    const THTMLPageOption& positions = pages_[page - 1];
    const std::unique_ptr<QFile> plain = OpenInputFile(PageFileName(page));
    TOutputFile completed(PageFileName(page), TWriteMode::Replace);
    // Both positions refer to the plain file, so the bar added at the top does not shift the
    // second one. With positions 400 and 9000, bytes 0 to 400 are copied, then the top bar, bytes
    // 400 to 9000, the bottom bar and the rest.
    CopyUpTo(*plain, positions.TopPos, completed);
    if (Navigation.OnTop)
        completed.Write(Writer().Encode(bar + "<br>\r\n"));
    CopyUpTo(*plain, positions.BottomPos, completed);
    if (Navigation.OnBottom)
        completed.Write(Writer().Encode("<br>\r\n" + bar));
    CopyStream(*plain, completed);
    completed.Close();
}

QString TDocExportHTML::EscapeText(const QString& text) const {
    // Spaces become non-breaking even when InterpretTags is off, so "a b" gives "a&#160;b"; markup
    // characters are replaced only when it is on.
    QString escaped = Escaped(text, [this](char16_t unit) {
        return unit == u' ' ? u"&#160;" : InterpretTags ? MarkupEntity(unit) : nullptr;
    });
    // Done after the escaping, which would otherwise turn the inserted tags into text.
    return InterpretTags && escaped.contains(u'\r') ? escaped.replace("\r\n", "<br>") : escaped;
}

QString TDocExportHTML::CellContent(const QString& escaped, const TDocExportColumn& column) const {
    if (BoolAsCheckBox && column.ColType == ectBoolean) {
        // The cell's text arrives escaped, so the configured word is escaped too; otherwise a word
        // with a space in it would never match.
        if (SameText(escaped, EscapeText(Formats.BooleanFalse)))
            return R"(<Input type="checkbox"/>)";
        if (SameText(escaped, EscapeText(Formats.BooleanTrue)))
            return R"(<Input type="checkbox" checked=""/>)";
    }
    return escaped.isEmpty() ? QStringLiteral("&nbsp") : escaped;
}

QString TDocExportHTML::FormatCell(const QString& escaped, const TDocExportColumn& column) {
    const QString content = CellContent(escaped, column);
    if (!OnGetCellParams)
        return AlignAttribute(column.ColAlign).toString().append(u'>').append(content);

    // The handler changes a copy, so BuildHTMLCellStyle receives the row's own settings alongside
    // what the handler left.
    const TCellParams row{column.ColAlign, HTMLOptions.TextFont,
                          rowsOnPage_ % 2 == 1 ? TableOptions.OddRowBgColor : TableOptions.TableBgColor};
    TCellParams cell = row;
    OnGetCellParams(RecordCounter(), column.Index, content, cell);
    const QString style = BuildHTMLCellStyle(cell, row);
    return AlignAttribute(cell.Align).toString() + (style.isEmpty() ? "" : " style=\"" + style + u'"') + u'>' + content;
}

} // namespace morvane
