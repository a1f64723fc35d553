/*
 * Builds markup in one growing buffer, whose first used_ bytes count. What is written goes through
 * Room, which closes a start tag still open, and Commit, which moves the end. Start leaves its tag
 * open so that End can still make the element an empty one. Flush moves the gathered bytes to the
 * stream, while Take and Finish hand them to the caller.
 */
#include "export/office/package/office_xml.h"

#include "export/base/export_routines.h"
#include "platform/files/file.h"
#include "platform/text/code_page.h"

#include <charconv>

namespace morvane {
namespace {

constexpr qsizetype kBlockSize = 64 * 1024, kSmallestBuffer = 256;

/// Every character from ">" to U+FFFD stands as it is.
constexpr bool MayNeedReplacement(char16_t unit) {
    return unit <= u'>' || unit >= 0xFFFE;
}

/// Readers turn a raw CR into LF, and in attributes every white space into a blank.
inline const char16_t* Replacement(char16_t unit, bool inAttribute) {
    if (!MayNeedReplacement(unit))
        return nullptr;
    if (unit == u'\r')
        return u"&#13;";
    if (inAttribute && (unit == u'\n' || unit == u'\t'))
        return unit == u'\n' ? u"&#10;" : u"&#9;";
    return IsForbiddenInXml(unit) ? u"\uFFFD" : MarkupEntity(unit);
}

} // namespace

TOfficeXml& TOfficeXml::Declaration(bool standalone) {
    return Raw(R"(<?xml version="1.0" encoding="UTF-8" )").Raw(standalone ? R"(standalone="yes" )" : "").Raw("?>\r\n");
}

void TOfficeXml::CloseStartTag() {
    // The flag falls before the write, because Raw calls Room, which would otherwise come back
    // here without end.
    if (std::exchange(startTagOpen_, false))
        Raw(">");
}

void TOfficeXml::Grow(qsizetype count) {
    buffer_.resize(std::max({used_ + count, 2 * buffer_.size(), kSmallestBuffer}));
}

void TOfficeXml::AppendEscaped(QStringView text, bool inAttribute) {
    // "&quot;" is the longest that a unit can become.
    constexpr qsizetype kMostBytesPerUnit = 6;
    // Room is taken once for the worst case, so the loop needs no checks: 10 units reserve 60
    // bytes, and Commit keeps only those used.
    char* out = Room(text.size() * kMostBytesPerUnit);
    for (const char16_t *next = text.utf16(), *end = next + text.size(); next != end;) {
        const char16_t unit = *next++;
        if (unit < 0x80 && !MayNeedReplacement(unit)) {
            *out++ = char(unit);
        } else if (const char16_t* replacement = Replacement(unit, inAttribute)) {
            for (; *replacement; ++replacement)
                out = PutUtf8(out, *replacement);
        } else if (!QChar::isSurrogate(unit)) {
            out = PutUtf8(out, unit);
        } else if (QChar::isHighSurrogate(unit) && next != end && QChar::isLowSurrogate(*next)) {
            // Both halves are consumed here: D83D and DE00 become the four bytes of U+1F600. A
            // half without its partner falls through to U+FFFD.
            out = PutUtf8(out, QChar::surrogateToUcs4(unit, *next++));
        } else {
            out = PutUtf8(out, QChar::ReplacementCharacter);
        }
    }
    Commit(out);
}

TOfficeXml& TOfficeXml::Start(const char* name, const TXmlAttributes& attributes) {
    Raw("<").Raw(name);
    for (const TXmlAttribute& attribute : attributes) {
        Raw(" ").Raw(attribute.Name).Raw("=\"").AppendEscaped(attribute.Value, true);
        Raw("\"");
    }
    // Only the pointer is kept, so the name must live until its End.
    open_.push_back(name);
    // Set last, since the writes above go through Room, which would put the ">" before the first
    // attribute.
    startTagOpen_ = true;
    return *this;
}

TOfficeXml& TOfficeXml::End(bool lineEnd) {
    MORVANE_ASSERT(!open_.empty());
    if (std::exchange(startTagOpen_, false))
        Raw("/>");
    else
        Raw("</").Raw(open_.back()).Raw(">");
    open_.pop_back();
    return lineEnd ? Raw("\r\n") : *this;
}

TOfficeXml& TOfficeXml::Element(const char* name, const TXmlAttributes& attributes, QStringView text) {
    Start(name, attributes);
    // Text closes the start tag even for an empty text, and End could then no longer write an
    // empty element.
    if (!text.isEmpty())
        Text(text);
    return End();
}

TOfficeXml& TOfficeXml::Raw(QByteArrayView markup) {
    Commit(std::copy_n(markup.data(), markup.size(), Room(markup.size())));
    return *this;
}

TOfficeXml& TOfficeXml::Number(qint64 number) {
    // The longest qint64, with its sign, takes 20 characters.
    char digits[24];
    return Raw({digits, std::to_chars(digits, std::end(digits), number).ptr});
}

TOfficeXml& TOfficeXml::Text(QStringView text) {
    CloseStartTag();
    AppendEscaped(text, false);
    return *this;
}

void TOfficeXml::Flush(bool force) {
    if (force || used_ >= kBlockSize) {
        WriteBytes(*stream_, {buffer_.constData(), used_});
        used_ = 0;
    }
}

QByteArray TOfficeXml::Take() {
    CloseStartTag();
    // The unused room is cut off, and the next write starts with an empty buffer.
    buffer_.resize(std::exchange(used_, 0));
    return std::exchange(buffer_, {});
}

QByteArray TOfficeXml::Finish() {
    while (!open_.empty())
        End();
    return Take();
}

} // namespace morvane
