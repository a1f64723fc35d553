#pragma once

#include <QString>

namespace morvane {

/// A text as a string literal of a programming language, for the editor's copy commands.
QString QuoteAsCppString(const QString& text);
QString QuoteAsJavaString(const QString& text);
QString QuoteAsCSharpString(const QString& text);
QString QuoteAsDelphiString(const QString& text);

/// A line of the editor's completion list: the first text, then the second in bold in the next column.
QString FormatBoldColumnItem(const QString& first, const QString& second);

} // namespace morvane
