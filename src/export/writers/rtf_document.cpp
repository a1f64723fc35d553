#include "export/writers/rtf_document.h"

#include "export/writers/row_spool.h"
#include "platform/data/value.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

QString FontStyleWords(const TExportFontStyle& style) {
    return QString(style.Bold ? "\\b" : "") + (style.Italic ? "\\i" : "") + (style.Underline ? "\\ul" : "") +
           (style.StrikeOut ? "\\strike" : "");
}

QString EncodeFontName(const QString& name) {
    QString encoded;
    for (const QChar& unit : name) {
        const bool isPlain = unit >= u' ' && unit <= u'~' && !QStringView(u"\\{};").contains(unit);
        encoded += isPlain ? QString(unit) : EncodeRTFText({&unit, 1});
    }
    return encoded;
}

} // namespace

QString EncodeRTFText(QStringView text) {
    constexpr qsizetype kUsualEscapeLength = 6;
    QString encoded;
    encoded.reserve(text.size() * kUsualEscapeLength);
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar unit = text[index];
        if (unit == u'\\') {
            encoded.append(QStringView(u"\\\\"));
        } else if (unit == u'\r' && text.sliced(index).startsWith(u"\r\n")) {
            encoded.append(QStringView(u"\\par "));
            ++index;
        } else if (unit == u'\r' || unit == u'\n') {
            encoded.append(QStringView(u"\\line "));
        } else {
            AppendInteger(encoded.append(QStringView(u"\\u")), unit.unicode());
            encoded.append(u'?');
        }
    }
    return encoded;
}

TRTFDocument::TRTFDocument(TDocExportWriter& writer, const QStringList& fontNames)
    : writer_(writer), target_(writer.Stream()), fontNames_(fontNames) {
    writer_.SetStream(*body_);
}

QString TRTFDocument::GetFontWords(const TExportFont& font) {
    qsizetype number = 0;
    while (number < fontNames_.size() && fontNames_[number].compare(font.Name, Qt::CaseInsensitive) != 0)
        ++number;
    if (number == fontNames_.size())
        fontNames_.append(font.Name);
    return Format("\\f%d\\fs%d", number, 2 * WrittenFontSize(font.Size));
}

QString TRTFDocument::GetColorWord(const QString& word, TColor color) {
    const TColor rgb = ColorToRGB(color);
    if (!colors_.contains(rgb))
        colors_.append(rgb);
    return word + QString::number(colors_.indexOf(rgb));
}

TRTFStyleWords TRTFDocument::GetStyleWords(const TrtfStyle& style) {
    static const QStringList kAlignments = {"\\ql", "\\qr", "\\qc", "\\qj"};
    TRTFStyleWords words{.Alignment = kAlignments.value(style.Alignment)};
    if (style.AllowHighlight)
        words.Highlight = GetColorWord("\\highlight", style.HighlightColor);
    if (style.AllowBackground)
        words.Background = GetColorWord("\\cbpat", style.BackgroundColor);
    words.Run =
        GetFontWords(style.Font) + GetColorWord("\\cf", style.Font.Color) + FontStyleWords(style.Font.Style) + u' ';
    return words;
}

void TRTFDocument::Close() {
    QString fonts;
    for (qsizetype number = 0; number < fontNames_.size(); ++number)
        fonts += Format("{\\f%d\\fnil %s;}", number, EncodeFontName(fontNames_[number]));
    QString colors;
    for (const TColor color : std::as_const(colors_))
        colors += Format("\\red%d\\green%d\\blue%d;", RedOf(color), GreenOf(color), BlueOf(color));

    writer_.SetStream(target_);
    writer_.WriteLines({"{\\rtf1\\ansi\\deff0\\deftab720", "{\\fonttbl" + fonts + "}", "{\\colortbl" + colors + "}"});
    CopySpool(*body_, target_);
    writer_.Write(u"}");
}

} // namespace morvane
