/*
 * Takes apart and builds the texts that name source columns: key=caption entries, plain names and
 * fixed-width ranges. Whether an entry has a caption is decided in one place, on which both the
 * key and the caption functions rely.
 */
#include "import/options/source_columns.h"

#include <QRegularExpression>

namespace morvane {

namespace {

constexpr qsizetype kTabStop = 8;

// Only column letters and numbers carry a caption: a query's column may well be named "total=net".
qsizetype KeyLength(const QString& entry) {
    // "B=Price" has a key of length 1; "total=net" has none, because its first part is in lower
    // case.
    static const QRegularExpression kKey(QStringLiteral("^([A-Z]{1,3}|[0-9]+)="));
    const QRegularExpressionMatch match = kKey.match(entry);
    return match.hasMatch() ? match.capturedLength(1) : -1;
}

} // namespace

QString MakeSourceColumn(const QString& key, const QString& caption) {
    return caption.isEmpty() ? key : QString(key + u'=' + caption);
}

QString SourceColumnKey(const QString& entry) {
    const qsizetype length = KeyLength(entry);
    return length < 0 ? entry : entry.left(length);
}

QString SourceColumnCaption(const QString& entry) {
    // A plain name has length -1, so the cut starts at 0 and keeps it whole; "12=City" is cut at
    // 3, past the equals sign.
    return entry.mid(KeyLength(entry) + 1);
}

int IndexOfName(const QStringList& names, const QString& name) {
    // The exact pass covers the whole list first, so "id" in a list of "ID" and "id" gives 1, not
    // 0.
    for (const auto sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int index = 0; index < names.size(); ++index) {
            if (names[index].compare(name, sensitivity) == 0)
                return index;
        }
    }
    return -1;
}

TFixedWidthRange ParseFixedWidthMapValue(const QString& mapValue) {
    // Only one closing ";" is dropped: "5;10;" gives two numbers, but "5;" leaves one and is
    // rejected.
    const QStringList numbers = (mapValue.endsWith(u';') ? mapValue.chopped(1) : mapValue).split(u';');
    if (numbers.size() != 2)
        return {};
    bool hasOffset = false;
    bool hasWidth = false;
    const TFixedWidthRange range{numbers[0].toInt(&hasOffset), numbers[1].toInt(&hasWidth)};
    return hasOffset && hasWidth ? range : TFixedWidthRange{};
}

QString FormatFixedWidthMapValue(TFixedWidthRange range) {
    return QStringLiteral("%1;%2").arg(range.Offset).arg(range.Width);
}

QString ExpandTabs(const QString& line) {
    if (!line.contains(u'\t'))
        return line;
    QString expanded;
    for (const QChar character : line) {
        if (character == u'\t')
            expanded.resize((expanded.size() / kTabStop + 1) * kTabStop, u' ');
        else
            expanded += character;
    }
    return expanded;
}

} // namespace morvane
