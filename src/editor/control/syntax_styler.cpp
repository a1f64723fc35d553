/*
 * Colours text in one of two ways, by the kind of the highlighter: the control asks for SQL
 * through SCN_STYLENEEDED and StyleUpTo answers, while other known kinds go to a Scintilla lexer.
 * Apply sends the lexer, font and colours to the control and fills roles_, which maps style
 * numbers to roles. RoleAt and GetRuns read the styles back from the control through that map, so
 * before Apply they find nothing but Default. For SQL the style numbers are the lexeme values
 * themselves, which lets the style of a line break carry an open comment or string to the next
 * line.
 */
#include "editor/control/syntax_styler.h"

#include "editor/control/text_control.h"
#include "widgets/guard.h"
#include "widgets/palettes.h"

#include <QFontInfo>
#include <Qsci/qscilexerbash.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerproperties.h>

namespace morvane {
namespace {

using Sci = QsciScintillaBase;
using enum TTextRole;

struct TLanguage {
    int Lexer = Sci::SCLEX_NULL;
    /// The lexer's style numbers for each role.
    QList<std::pair<TTextRole, QList<int>>> Styles;
    /// Only asked for its keyword lists.
    std::shared_ptr<QsciLexer> Keywords;
};

TLanguage SQLLanguage() {
    // StyleLine writes token kinds as style bytes, so the numbers here must be the lexeme values
    // of the scanner. A lexeme that is not listed, such as lxSpace, has no entry in roles_ and
    // counts as Default.
    return {Sci::SCLEX_CONTAINER,
            {{Comment, {lxBlockComment, lxLineComment}},
             {Text, {lxString}},
             {Number, {lxNumber}},
             {Keyword, {lxKeyword}},
             {DataType, {lxDataType}},
             {Identifier, {lxIdentifier, lxQuotedName}},
             {Symbol, {lxSymbol}},
             {Link, {lxLink}}}};
}

TLanguage XMLLanguage() {
    using L = QsciLexerHTML;
    return {Sci::SCLEX_XML,
            {{Text, {L::Default, L::CDATA}},
             {Comment, {L::HTMLComment}},
             {Symbol, {L::OtherInTag, L::XMLTagEnd, L::Entity}},
             {Element, {L::Tag, L::UnknownTag}},
             {Attribute, {L::Attribute, L::UnknownAttribute}},
             {AttributeValue, {L::HTMLDoubleQuotedString, L::HTMLSingleQuotedString, L::HTMLNumber, L::HTMLValue}},
             {Instruction, {L::XMLStart, L::XMLEnd, L::SGMLDefault, L::SGMLCommand}}}};
}

/// The lexer for HTML also knows the PHP within it.
TLanguage HTMLLanguage() {
    using L = QsciLexerHTML;
    return {
        Sci::SCLEX_HTML,
        {{Comment, {L::HTMLComment, L::PHPComment, L::PHPCommentLine}},
         {Symbol, {L::Tag, L::XMLTagEnd, L::PHPStart, L::PHPOperator}},
         {Text,
          {L::HTMLDoubleQuotedString, L::HTMLSingleQuotedString, L::PHPDoubleQuotedString, L::PHPSingleQuotedString}},
         {Keyword, {L::PHPKeyword}},
         {Number, {L::PHPNumber}},
         {Identifier, {L::PHPDefault}},
         {Variable, {L::PHPVariable, L::PHPDoubleQuotedVariable}}},
        std::make_shared<L>()};
}

// The style names come from the C++ lexer, which the Java and JavaScript lexers derive from, so
// one table serves both; only the keyword lists differ by L.
template <std::derived_from<QsciLexerCPP> L>
TLanguage CurlyBraceLanguage() {
    return {Sci::SCLEX_CPP,
            {{Comment, {L::Comment, L::CommentLine, L::CommentDoc, L::CommentLineDoc}},
             {Symbol, {L::Operator}},
             {Text, {L::DoubleQuotedString, L::SingleQuotedString}},
             {Keyword, {L::Keyword}}},
            std::make_shared<L>()};
}

template <class L>
TLanguage ScriptLanguage(int lexer) {
    return {lexer,
            {{Comment, {L::Comment}}, {Symbol, {L::Operator}}, {Text, {L::DoubleQuotedString, L::SingleQuotedString}}},
            std::make_shared<L>()};
}

TLanguage INILanguage() {
    using L = QsciLexerProperties;
    return {Sci::SCLEX_PROPERTIES, {{Comment, {L::Comment}}, {Symbol, {L::Assignment}}, {Keyword, {L::Section}}}};
}

// A kind without a case gets an empty language: the null lexer, no styles and no keywords, just as
// when colouring is disabled.
TLanguage LanguageOf(THighlighterKind kind) {
    switch (kind) {
    case hkSQL: return SQLLanguage();
    case hkXML: return XMLLanguage();
    case hkHTML:
    case hkPHP: return HTMLLanguage();
    case hkJava: return CurlyBraceLanguage<QsciLexerJava>();
    case hkJScript: return CurlyBraceLanguage<QsciLexerJavaScript>();
    case hkCSS: return ScriptLanguage<QsciLexerCSS>(Sci::SCLEX_CSS);
    case hkUnixShellScript: return ScriptLanguage<QsciLexerBash>(Sci::SCLEX_BASH);
    case hkINI: return INILanguage();
    default: return {};
    }
}

void SetKeywords(TTextControl& control, const QsciLexer& source) {
    constexpr int kKeywordSets = 9;
    for (int set = 0; set < kKeywordSets; ++set) {
        // QsciLexer counts its keyword sets from 1 and the control from 0, so keywords(1) fills
        // set 0. A null pointer means that the lexer has no such set.
        if (const char* words = source.keywords(set + 1))
            control.SendText(Sci::SCI_SETKEYWORDS, set, words);
    }
}

} // namespace

// Only a foreground that is not negative, on a negative background that resolves to a lightness
// below 128, is ever changed. Any other pair keeps its colour, even when it is hard to read.
QColor ReadableColor(TColor foreground, TColor background) {
    constexpr int kReadableLightness = 195;
    const QColor color = ToQColor(foreground);
    const bool onDarkTheme = background < 0 && ToQColor(background).lightness() < 128;
    if (foreground < 0 || !onDarkTheme || color.lightness() >= kReadableLightness)
        return color;
    // The hue stays, while the saturation drops by a quarter: pure blue, with hue 240 and
    // saturation 255, becomes hue 240, saturation 191 and lightness 195.
    return QColor::fromHsl(color.hslHue(), color.hslSaturation() * 3 / 4, kReadableLightness);
}

TSyntaxStyler::TSyntaxStyler(TTextControl& control) : control_(control) {
    Connect(&control, &Sci::SCN_STYLENEEDED, this, [this](int offset) { StyleUpTo(offset); });
}

void TSyntaxStyler::Apply(const TCustomHighlighter& highlighter, const QFont& font, bool enabled) {
    const TLanguage language = enabled ? LanguageOf(highlighter.GetKind()) : TLanguage();
    scanner_ = TSQLScanner(highlighter.Words);
    control_.Send(Sci::SCI_SETLEXER, language.Lexer);
    if (language.Keywords)
        SetKeywords(control_, *language.Keywords);

    // QFontInfo names the family that the system really uses for the font, which may differ from
    // the one requested.
    control_.SendText(Sci::SCI_STYLESETFONT, Sci::STYLE_DEFAULT, QFontInfo(font).family().toUtf8().constData());
    control_.Send(Sci::SCI_STYLESETSIZE, Sci::STYLE_DEFAULT, font.pointSize());
    SetStyle(Sci::STYLE_DEFAULT, highlighter.Resolve(Default));
    // Copies the default style to all other styles. The default must therefore be complete before
    // this call, and the styles of the language must follow it, or they would be wiped out.
    control_.Send(Sci::SCI_STYLECLEARALL);
    roles_.clear();
    for (const auto& [role, styles] : language.Styles) {
        // This is a copy, so the bold added below does not reach the highlighter.
        TTextAttribute attribute = highlighter.Resolve(role);
        // The keywords of a language without an attribute for them still stand out.
        attribute.Bold |= role == Keyword && &highlighter.GetAttribute(role) == &highlighter.GetAttribute(Default);
        for (const int style : styles) {
            roles_.insert(style, role);
            SetStyle(style, attribute);
        }
    }
    // The text may still carry style numbers of the previous lexer, so it has to be styled again
    // from the start.
    Invalidate();
}

void TSyntaxStyler::SetStyle(int style, const TTextAttribute& attribute) {
    // The background is passed as it was given, not resolved, because ReadableColor looks at its
    // sign.
    control_.Send(Sci::SCI_STYLESETFORE, style, FromQColor(ReadableColor(attribute.Foreground, attribute.Background)));
    control_.Send(Sci::SCI_STYLESETBACK, style, FromQColor(ToQColor(attribute.Background)));
    control_.Send(Sci::SCI_STYLESETBOLD, style, attribute.Bold);
    control_.Send(Sci::SCI_STYLESETITALIC, style, attribute.Italic);
    control_.Send(Sci::SCI_STYLESETUNDERLINE, style, attribute.Underline);
}

void TSyntaxStyler::Invalidate() {
    // Moves the end of the styled text back to 0. The old style bytes stay in place until the
    // repaint, or GetRuns, asks for new ones.
    control_.Send(Sci::SCI_STARTSTYLING, 0);
    control_.viewport()->update();
}

TTextRole TSyntaxStyler::RoleAt(int offset) const {
    // The mask keeps the style within 0 to 255, so one that arrived as -1 would be looked up as
    // 255.
    return roles_.value(control_.Send(Sci::SCI_GETSTYLEAT, offset) & 0xFF, Default);
}

std::vector<TStyledRun> TSyntaxStyler::GetRuns() const {
    // Styles the whole text at once, since normally only what has been shown is styled. For SQL
    // this call leads to StyleUpTo.
    control_.Send(Sci::SCI_COLOURISE, 0, -1);
    std::vector<TStyledRun> runs;
    for (int start = 0, end = 0, length = control_.GetByteLength(); start < length; start = end) {
        const TTextRole role = RoleAt(start);
        // The first pass compares the start with itself, so each run takes at least one byte and
        // the outer loop moves on. Neighbouring styles with one role merge: a block comment
        // directly followed by a line comment is a single run.
        while (end < length && RoleAt(end) == role)
            ++end;
        runs.push_back({control_.GetRangeText({start, end}), role});
    }
    return runs;
}

// A line break has the style of what its line leaves open, which is all that the next line needs to know.
TSQLLexeme TSyntaxStyler::GetOpenLexeme(int line) const {
    // The first line has nothing before it, and the style numbers of another lexer are not
    // lexemes.
    if (line == 0 || control_.Send(Sci::SCI_GETLEXER) != Sci::SCLEX_CONTAINER)
        return lxSpace;
    // Reads the last byte of the previous line's break, so that line must have been styled
    // already.
    return TSQLLexeme(control_.Send(Sci::SCI_GETSTYLEAT, control_.GetLineRange(line).Start - 1));
}

void TSyntaxStyler::StyleUpTo(int offset) {
    // The scanner works on whole lines, so styling goes back to the start of the line that holds
    // the first unstyled byte. If styling ended at 25 in a line that starts at 20, it resumes at
    // 20, and the line before it is complete enough for GetOpenLexeme.
    const int firstLine = control_.LineOfOffset(control_.Send(Sci::SCI_GETENDSTYLED));
    const int start = control_.GetLineRange(firstLine).Start;
    TSQLLexeme open = GetOpenLexeme(firstLine);
    QByteArray styles;
    for (int line = firstLine, lastLine = control_.LineOfOffset(offset); line <= lastLine; ++line)
        StyleLine(line, open, styles);
    // SCI_SETSTYLINGEX writes from the position set here, one style for each byte of text, so the
    // buffer must match the lines byte for byte.
    control_.Send(Sci::SCI_STARTSTYLING, start);
    control_.SendText(Sci::SCI_SETSTYLINGEX, styles.size(), styles.constData());
}

void TSyntaxStyler::StyleLine(int line, TSQLLexeme& open, QByteArray& styles) const {
    // SCI_LINELENGTH counts the line break, which GetLine leaves out.
    const qsizetype end = styles.size() + control_.Send(Sci::SCI_LINELENGTH, line);
    const QString text = control_.GetLine(line);
    for (const TScannedToken& token : scanner_.ScanLine(text, open)) {
        const bool isLink = token.IsWord() && IsLink && IsLink(token.Name());
        // Styles count bytes, not characters: an "é" in a token is one UTF-16 unit but needs two
        // style bytes.
        styles.append(TTextControl::ByteLength(token.Text), char(isLink ? lxLink : token.Kind));
    }
    // Fills what the tokens did not cover, the line break included, with the open lexeme. A line
    // "a" with CR LF has three bytes: one from its token and two from here.
    styles.resize(end, char(open));
}

} // namespace morvane
