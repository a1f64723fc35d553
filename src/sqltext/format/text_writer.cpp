/*
 * Appends to one string, and tracks where its last line starts and whether that line holds text.
 */
#include "sqltext/format/text_writer.h"

namespace morvane {

void TTextWriter::NewLineIndent(int level) {
    constexpr QStringView kIndentUnit = u"  ";
    text_ += u"\r\n";
    // Taken before the indent is added, so indentation counts towards the limit.
    lineStart_ = text_.size();
    lineIsBlank_ = true;
    for (int i = 0; i < level; ++i)
        text_ += kIndentUnit;
}

void TTextWriter::EnsureSpace() {
    if (NeedsSpace())
        text_ += u' ';
}

bool TTextWriter::Overflows(QStringView text) const {
    // At a limit of 80, a line of 70 takes 10 more characters but not 11; at 0 the first test
    // fails for every text.
    return text.size() < lineLimit_ && text_.size() - lineStart_ + text.size() > lineLimit_;
}

void TTextWriter::Append(QStringView text) {
    text_ += text;
    lineIsBlank_ = lineIsBlank_ && text.trimmed().isEmpty();
}

} // namespace morvane
