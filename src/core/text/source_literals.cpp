#include "core/text/source_literals.h"

#include "core/text/lines.h"
#include "core/text/strings.h"

namespace morvane {
namespace {

/// Closes the literal at every line break, and opens a new one on the next line. A file keeps its own breaks in the
/// editor, and a lone CR inside a literal would end it as surely as a LF.
QString SplitAtLineBreaks(QString literal, const QString& lineEnd, const QString& lineStart) {
    return literal.replace(kLineBreak, "\n").replace(u'\r', u'\n').replace(u'\n', lineEnd + kLineBreak + lineStart);
}

QString EscapeForCFamily(const QString& text) {
    return QString(text).replace(u'\\', R"(\\)").replace(u'"', R"(\")");
}

} // namespace

// C++ joins adjacent literals by itself; a "+" between two of them would not compile.
QString QuoteAsCppString(const QString& text) {
    return SplitAtLineBreaks(u'"' + EscapeForCFamily(text) + u'"', R"(" "\n")", "\"");
}

QString QuoteAsJavaString(const QString& text) {
    return SplitAtLineBreaks(u'"' + EscapeForCFamily(text) + u'"', R"(" + "\n" + )", "\"");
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
