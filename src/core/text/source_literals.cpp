#include "core/text/source_literals.h"

#include "core/text/lines.h"
#include "core/text/strings.h"

namespace morvane {
namespace {

/// Closes the literal at every line break, and opens a new one on the next line.
QString SplitAtLineBreaks(QString literal, const QString& lineEnd, const QString& lineStart) {
    return literal.replace(kLineBreak, "\n").replace(u'\n', lineEnd + kLineBreak + lineStart);
}

} // namespace

QString QuoteAsCppString(const QString& text) {
    const QString escaped = QString(text).replace(u'\\', R"(\\)").replace(u'"', R"(\")");
    return SplitAtLineBreaks(u'"' + escaped + u'"', R"(" + "\n" + )", "\"");
}

QString QuoteAsJavaString(const QString& text) {
    return QuoteAsCppString(text);
}

QString QuoteAsCSharpString(const QString& text) {
    return SplitAtLineBreaks(u'@' + WideQuoteText(text, u'"'), "\" + Environment.NewLine + ", "@\"");
}

QString QuoteAsDelphiString(const QString& text) {
    return SplitAtLineBreaks(QuoteText(text), "' + #13#10 + ", "'");
}

QString FormatBoldColumnItem(const QString& first, const QString& second) {
    return first + R"(\column{}\style{+B} )" + second + R"(\style{-B})";
}

} // namespace morvane
