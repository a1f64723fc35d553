#include "core/text/lines.h"

#include "core/text/strings.h"

namespace morvane {
namespace {

QStringView WithoutLeadingBlanks(QStringView text) {
    while (!text.isEmpty() && text.front() <= u' ')
        text = text.sliced(1);
    return text;
}

QStringView WithoutTrailingBlanks(QStringView text) {
    while (!text.isEmpty() && text.back() <= u' ')
        text.chop(1);
    return text;
}

} // namespace

QStringList SplitLines(const QString& text) {
    QStringList lines;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines.append(text.sliced(start, end - start));
        start = end + (QStringView(text).sliced(end).startsWith(kLineBreak) ? 2 : 1);
    }
    return lines;
}

QString LinesToText(const QStringList& lines) {
    return lines.isEmpty() ? QString() : lines.join(kLineBreak) + kLineBreak;
}

QString FirstLine(const QString& text) {
    return text.left(FirstDelimiterPos(u"\r\n", text));
}

int LineIndexOfOffset(const QStringList& lines, qsizetype offset) {
    if (offset <= 0)
        return 0;
    int index = 0;
    for (; index < lines.size() && offset > 0; ++index)
        offset -= lines[index].size() + kLineBreak.size();
    return index - 1;
}

QString TrimLineBreaks(QStringView text) {
    return WithoutLeadingBlanks(WithoutTrailingBlanks(text)).toString();
}

QString TrimLeft(const QString& text) {
    return WithoutLeadingBlanks(text).toString();
}

QString TrimRight(const QString& text) {
    return WithoutTrailingBlanks(text).toString();
}

QString NormalizeLineBreaks(const QString& text) {
    return SplitLines(TrimLineBreaks(text)).join(kLineBreak);
}

QString PrefixLines(const QString& text, const QString& prefix, bool includeFirst, bool trimLines) {
    QStringList lines = SplitLines(text);
    for (qsizetype index = includeFirst ? 0 : 1; index < lines.size(); ++index)
        lines[index] = prefix + (trimLines ? TrimLeft(lines[index]) : lines[index]);
    return lines.join(kLineBreak);
}

QString IndentText(const QString& text, int level) {
    return level > 0 ? PrefixLines(text, QString(2 * level, u' ')) : text;
}

} // namespace morvane
