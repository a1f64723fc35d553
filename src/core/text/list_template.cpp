#include "core/text/list_template.h"

#include "core/text/lines.h"
#include "core/text/strings.h"
#include "platform/errors.h"

namespace morvane {

QString TSTParser::Execute(const QString& lineTemplate, int count, const TValueSource& valueOf,
                           const QString& separator) const {
    QStringList lines(count);
    for (QString rest = lineTemplate; !rest.isEmpty();) {
        const bool hasField = rest.contains(u'{');
        const QString literal = CutToken(rest, "{");
        for (QString& line : lines)
            line += literal;
        if (!hasField)
            break;
        MORVANE_ASSERT(rest.contains(u'}'));
        const QString field = CutToken(rest, "}");
        const bool aligned = rest.startsWith(u">>");
        rest.remove(0, aligned ? 2 : 0);
        AppendField(lines, field, aligned, valueOf);
    }

    QString result;
    for (int index = 0; index < count; ++index) {
        if (!IsEmptyText(lines[index]))
            AddWithDelimiter(result, index + 1 < count ? TrimRight(lines[index]) : lines[index], separator);
    }
    return result;
}

void TSTParser::AppendField(QStringList& lines, const QString& field, bool aligned, const TValueSource& valueOf) const {
    std::vector<std::pair<int, QString>> values;
    qsizetype width = 0;
    for (int index = 0; index < lines.size(); ++index) {
        if (Filter && !Filter(index))
            continue;
        QString value = valueOf(index, field);
        if (Transform)
            Transform(field, value);
        width = std::max(width, value.size());
        values.emplace_back(index, value);
    }
    for (const auto& [index, value] : values)
        lines[index] += aligned ? value.leftJustified(width) : value;
}

} // namespace morvane
