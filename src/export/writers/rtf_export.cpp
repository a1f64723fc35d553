#include "export/writers/rtf_export.h"

#include "export/base/export_routines.h"
#include "export/base/text_metrics.h"
#include "export/writers/rtf_document.h"

namespace morvane {
namespace {

constexpr char kCellParagraph[] = "\\pard\\intbl\\li30\\ri30";
constexpr QStringView kCellEnd = u"}\\cell";

QString AlignmentWord(TDocExportColAlign align) {
    return align == ecaCenter ? "\\qc" : align == ecaRight ? "\\qr" : "\\ql";
}

TDocExportColAlign CaptionAlignOf(const TRTFOptions& options, const TDocExportColumn& column) {
    const QString listed = FindListValue(options.CaptionAligns, column.Name).value_or(QString());
    if (!listed.isEmpty())
        return TextToColAlign(listed);
    const TrtfTextAlignment alignment = options.CaptionStyle.Alignment;
    return alignment == talCenter ? ecaCenter : alignment == talRight ? ecaRight : ecaLeft;
}

} // namespace

TDocExportRTF::TDocExportRTF() = default;
TDocExportRTF::~TDocExportRTF() = default;

void TDocExportRTF::BeginExport() {
    TDocExportFormatText::BeginExport();
    cellStarts_.clear();
    const TExportFont& dataFont = Options.DataStyle.Font;
    document_ = std::make_unique<TRTFDocument>(Writer(), QStringList{Options.CaptionStyle.Font.Name, dataFont.Name});
    Writer().WriteLn(document_->GetFontWords(dataFont));
    if (Options.PageOrientation == poLandscape)
        Writer().WriteLines({"\\landscape", "\\paperw16838", "\\paperh11906"});
    else
        Writer().WriteLines({"\\paperw11906", "\\paperh16838"});
    WriteBlock(Header, Options.HeaderStyle, OnGetHeaderStyle, false);
    Writer().WriteLn("\\par");
    WriteRowDefinition();
}

void TDocExportRTF::WriteRowDefinition() {
    constexpr int kTableLeft = 36;
    constexpr int kTwipsPerPixel = 15;
    constexpr int kCellAllowance = 10;
    const int characterWidth = DisplayTextWidth(u"X", Options.CaptionStyle.Font) * kTwipsPerPixel;
    Writer().WriteLn("\\trowd\\trql\\trgaph0\\trleft" + QString::number(kTableLeft));
    qint64 edge = kTableLeft;
    for (const TDocExportColumn& column : Columns()) {
        edge += qint64(characterWidth) * column.Width + kCellAllowance;
        Writer().WriteLn("\\clbrdrl\\brdrth \\clbrdrr\\brdrth \\clbrdrt\\brdrth \\clbrdrb\\brdrth");
        Writer().WriteLn("\\cellx" + QString::number(edge));
    }
}

void TDocExportRTF::WriteBlock(const QStringList& lines, TrtfStyle style,
                               const std::function<void(TrtfStyle&)>& onGetStyle, bool isFooter) {
    if (onGetStyle)
        onGetStyle(style);
    const TRTFStyleWords words = document_->GetStyleWords(style);
    if (lines.isEmpty())
        return;
    const QString start = "{" + words.Alignment + words.Background + (words.Background.isEmpty() ? "" : " ");
    if (isFooter)
        Writer().WriteLines({"\\par", start});
    else
        Writer().Write(start);
    for (const QString& line : lines)
        Writer().WriteLines({"{" + words.Highlight + words.Run + EscapeText(line) + "}", "\\par"});
    Writer().WriteLn("}");
}

void TDocExportRTF::WriteCaptionRow() {
    Writer().WriteLn(document_->GetFontWords(Options.CaptionStyle.Font));
    Writer().WriteLn(GetCaptionRowText() + "\\row");
}

void TDocExportRTF::BeforeExport() {
    Writer().WriteLn(document_->GetFontWords(Options.DataStyle.Font));
}

void TDocExportRTF::WriteDataRow() {
    Writer().WriteLn(GetDataRowText() + "\\row");
}

void TDocExportRTF::EndExport() {
    Writer().WriteLn("\\pard");
    WriteBlock(Footer, Options.FooterStyle, OnGetFooterStyle, true);
    std::exchange(document_, nullptr)->Close();
    TDocExportFormatText::EndExport();
}

QString TDocExportRTF::EscapeText(const QString& text) const {
    return EncodeRTFText(text);
}

QString TDocExportRTF::GetColCaption(const TDocExportColumn& column) {
    TrtfStyle style = Options.CaptionStyle;
    if (OnGetCaptionStyle)
        OnGetCaptionStyle(column.Index, style);
    const TRTFStyleWords words = document_->GetStyleWords(style);
    QString cell = kCellParagraph + words.Background + AlignmentWord(CaptionAlignOf(Options, column));
    return cell.append("{" + words.Highlight + words.Run + EscapeText(column.Caption)).append(kCellEnd);
}

const TrtfStyle& TDocExportRTF::DataStyleOf(const TDocExportColumn& column) const {
    const TrtfStyles& strips = Options.StripStyles;
    if (Options.StripType == stNone || strips.empty())
        return Options.DataStyle;
    return strips[(Options.StripType == stCol ? column.Index : RecordCounter()) % strips.size()];
}

QString TDocExportRTF::DataCellStart(const TrtfStyle& style, const TDocExportColumn& column) {
    const TRTFStyleWords words = document_->GetStyleWords(style);
    return kCellParagraph + words.Background + words.Highlight + AlignmentWord(column.ColAlign) + "{" + words.Run;
}

QString TDocExportRTF::FormatCell(const QString& escaped, const TDocExportColumn& column) {
    const TrtfStyle& style = DataStyleOf(column);
    if (OnGetDataStyle) {
        TrtfStyle changed = style;
        OnGetDataStyle(SkipRecCount + RecordCounter(), column.Index, changed);
        return QString(DataCellStart(changed, column) + escaped).append(kCellEnd);
    }
    QString& start = cellStarts_[{&style, column.ColAlign}];
    if (start.isEmpty())
        start = DataCellStart(style, column);
    return QString(start + escaped).append(kCellEnd);
}

} // namespace morvane
