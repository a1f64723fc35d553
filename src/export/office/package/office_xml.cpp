#include "export/office/package/office_xml.h"

#include "export/base/export_routines.h"
#include "platform/files/file.h"
#include "platform/text/code_page.h"

#include <charconv>

namespace morvane {
namespace {

constexpr qsizetype kBlockSize = 64 * 1024;

/// Readers turn a raw CR into LF, and in attributes every white space into a blank.
const char16_t* Replacement(char16_t unit, bool inAttribute) {
    if (unit > u'>' && unit < 0xFFFE)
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
    if (std::exchange(startTagOpen_, false))
        buffer_ += '>';
}

void TOfficeXml::AppendEscaped(QStringView text, bool inAttribute) {
    TTextEncoder encoder(kCodePageUtf8);
    const auto replacement = [inAttribute](char16_t unit) { return Replacement(unit, inAttribute); };
    if (std::any_of(text.utf16(), text.utf16() + text.size(), replacement))
        encoder.Append(buffer_, Escaped(text, replacement));
    else
        encoder.Append(buffer_, text);
}

TOfficeXml& TOfficeXml::Start(const char* name, const TXmlAttributes& attributes) {
    Raw("<").Raw(name);
    for (const TXmlAttribute& attribute : attributes) {
        Raw(" ").Raw(attribute.Name).Raw("=\"").AppendEscaped(attribute.Value, true);
        buffer_ += '"';
    }
    open_.push_back(name);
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
    if (!text.isEmpty())
        Text(text);
    return End();
}

TOfficeXml& TOfficeXml::Raw(QByteArrayView markup) {
    CloseStartTag();
    buffer_.append(markup);
    return *this;
}

TOfficeXml& TOfficeXml::Number(qint64 number) {
    char digits[24];
    return Raw({digits, std::to_chars(digits, std::end(digits), number).ptr});
}

TOfficeXml& TOfficeXml::Text(QStringView text) {
    CloseStartTag();
    AppendEscaped(text, false);
    return *this;
}

void TOfficeXml::Flush(bool force) {
    if (force || buffer_.size() >= kBlockSize) {
        WriteBytes(*stream_, buffer_);
        buffer_.resize(0);
    }
}

QByteArray TOfficeXml::Take() {
    CloseStartTag();
    return std::exchange(buffer_, {});
}

QByteArray TOfficeXml::Finish() {
    while (!open_.empty())
        End();
    return Take();
}

} // namespace morvane
