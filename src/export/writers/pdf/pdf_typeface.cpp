#include "export/writers/pdf/pdf_typeface.h"

#include "export/base/text_metrics.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

constexpr int kCodePageMacRoman = 10000;
constexpr int kCodePageWestern = 1252;

TFontFamily FamilyOf(TPDFFontName font) {
    if (font <= poHelveticaBoldOblique)
        return TFontFamily::Helvetica;
    if (font <= poCourierBoldOblique)
        return TFontFamily::Courier;
    return font <= poSymbol ? TFontFamily::Times : TFontFamily::ZapfDingbats;
}

/// The bytes must be those of the encoding that the font declares, or a viewer shows other characters.
int CodePageOf(const TPDFFont& font) {
    return font.FontEncoding == poMacRomanEncoding ? kCodePageMacRoman : kCodePageWestern;
}

/// Pieces of equal length, the last with the rest.
QList<QByteArray> CutEvenly(const QByteArray& text, qsizetype count) {
    QList<QByteArray> pieces;
    const qsizetype length = text.size() / count;
    for (qsizetype index = 0; index < count; ++index)
        pieces.append(text.mid(index * length, index + 1 < count ? length : -1));
    return pieces;
}

QList<QByteArray> CutToWidth(const QByteArray& text, const TPDFTypeface& face, int width) {
    QList<QByteArray> pieces(1);
    double used = 0;
    for (const char code : text) {
        if (used + face.CharWidth(code) > width && !pieces.back().isEmpty()) {
            pieces.emplace_back();
            used = 0;
        }
        pieces.back().append(code);
        used += face.CharWidth(code);
    }
    return pieces;
}

QList<QByteArray> BreakLine(const QByteArray& line, const TPDFTypeface& face, int width, int slack) {
    const int needed = face.TextWidth(line);
    if (width <= 0 || needed <= width)
        return {line};
    const QList<QByteArray> pieces = CutEvenly(line, std::min<qsizetype>((needed + width - 1) / width, line.size()));
    const auto fits = [&](const QByteArray& piece) { return face.TextWidth(piece) <= width + slack; };
    return std::ranges::all_of(pieces, fits) ? pieces : CutToWidth(line, face, width);
}

} // namespace

TPDFTypeface::TPDFTypeface(const QByteArray& resourceName, const TPDFFont& font, double rowSpacing)
    : resourceName_(resourceName), font_(font), rowSpacing_(rowSpacing), encoder_(CodePageOf(font)) {
    for (int code = 0; code < int(widths_.size()); ++code) {
        const QChar character = char16_t(code);
        widths_[code] = font.UseUserFont ? int(RelativeTextWidth({&character, 1}, font.UserFont))
                                         : StandardCharWidth(FamilyOf(font.BaseFont), quint8(code));
        widthSum_ += widths_[code];
    }
}

int TPDFTypeface::TextWidth(QByteArrayView text) const {
    qint64 width = 0;
    for (const char code : text)
        width += code == 0 ? 0 : widths_[quint8(code)];
    return int(width * Size() / 1000);
}

QByteArray TPDFTypeface::Dictionary() const {
    if (font_.UseUserFont)
        return UserFontDictionary();
    return Format(
               "<< /Type /Font\r/Subtype /Type1\r/Name /%s\r/BaseFont /%s\r/Encoding /%s\r/FirstChar 0\r/LastChar 255\r>>",
               resourceName_.constData(), GetPDFFontName(font_.BaseFont), GetPDFEncodingName(font_.FontEncoding))
        .toLatin1();
}

QByteArray TPDFTypeface::UserFontDictionary() const {
    const TExportFontStyle& style = font_.UserFont.Style;
    QByteArray name = font_.UserFont.Name.toUtf8().replace(' ', "").toPercentEncoding({}, {}, '#');
    if (style.Bold || style.Italic)
        name += QByteArray(",") + (style.Bold ? "Bold" : "") + (style.Italic ? "Italic" : "");
    QString widths;
    for (const int width : widths_)
        widths += QString::number(width) + u' ';
    return Format(
               "<< /Type /Font\r/Subtype /TrueType\r/Name /%s\r/BaseFont /%s\r/Encoding /%s\r/FirstChar 0\r/LastChar 255\r"
               "/Widths [%s]\r/FontDescriptor <</Type /FontDescriptor /Flags 32 /FontBBox [0 0 0 0]>>\r>>",
               resourceName_.constData(), name.constData(), GetPDFEncodingName(font_.FontEncoding), widths)
        .toLatin1();
}

QList<QByteArray> BreakPDFText(const QByteArray& text, const TPDFTypeface& face, int width, int slack) {
    QList<QByteArray> lines;
    for (const QByteArray& line : text.split('\n'))
        lines += BreakLine(line, face, width, slack);
    return lines;
}

} // namespace morvane
