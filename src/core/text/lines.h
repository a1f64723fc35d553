#pragma once

#include <QStringList>

namespace morvane {

/// Routines on texts of several lines. Generated text has CR LF; CR, LF and CR LF are all read as line breaks.
inline const QString kLineBreak = QStringLiteral("\r\n");

/// A break at the very end adds no empty line.
QStringList SplitLines(const QString& text);
/// Every line followed by CR LF.
QString LinesToText(const QStringList& lines);
QString FirstLine(const QString& text);
/// The line that holds the offset-th character, each line counting with its CR LF.
int LineIndexOfOffset(const QStringList& lines, qsizetype offset);

/// Removes blanks, line breaks and other control characters from both ends.
QString TrimLineBreaks(QStringView text);
inline QString TrimLineBreaks(const QString& text) {
    return TrimLineBreaks(QStringView(text));
}
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);
/// Trims the text and makes every break CR LF.
QString NormalizeLineBreaks(const QString& text);

QString PrefixLines(const QString& text, const QString& prefix, bool includeFirst = true, bool trimLines = false);
/// Two blanks per level.
QString IndentText(const QString& text, int level = 1);

} // namespace morvane
