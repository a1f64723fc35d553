#include "tools/sql/parameter_history.h"

#include "core/text/strings.h"
#include "metadata/routines/parameter.h"
#include "platform/data/date_time.h"
#include "platform/system/clock.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

QStringList HistoryLines(const TMetaParameters& parameters) {
    QStringList lines;
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const TMetaParameter& parameter = *parameters.GetItem(i);
        lines << HistoryName(parameter, i) + u'=' + HistoryValue(parameter);
    }
    return lines;
}

} // namespace

double THistoryItem::GetDateSerial() const {
    return TTimestamp::FromQt(Date).Serial();
}

void THistoryItem::SetDateSerial(double days) {
    const std::optional<TTimestamp> moment = TTimestamp::FromSerial(days);
    Date = moment ? moment->ToQt() : QDateTime();
}

std::optional<QString> THistoryItem::ValueOf(const QString& historyName) const {
    for (const QString& line : Values) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).compare(historyName, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return std::nullopt;
}

void TParametersHistoryStorage::AddEntry(const TMetaParameters& parameters) {
    const QStringList lines = HistoryLines(parameters);
    const bool anyValue = std::ranges::any_of(lines, [](const QString& line) { return !line.endsWith(u'='); });
    if (!anyValue)
        return;
    const QString text = ToCommaText(lines);
    for (int i = history_.GetCount() - 1; i >= 0; --i) {
        if (ToCommaText(history_.GetItem(i)->Values).compare(text, Qt::CaseInsensitive) == 0)
            history_.Delete(i);
    }
    THistoryItem& entry = *history_.Add();
    entry.Values = lines;
    entry.Date = Now();
    while (history_.GetCount() > kMaxEntries)
        history_.Delete(0);
}

QString HistoryName(const TMetaParameter& parameter, int index) {
    return parameter.GetName().isEmpty() ? Format("UNNAMED_%s_%d", parameter.GetDataTypeName(), index + 1)
                                         : parameter.GetName();
}

QString HistoryCaption(const TMetaParameter& parameter, int index) {
    return parameter.GetName().isEmpty() ? Format("$%d", index + 1) : parameter.GetName();
}

QString HistoryValue(const TMetaParameter& parameter) {
    return parameter.GetValue().IsNull() ? QString() : parameter.GetValue().ToText();
}

void ApplyHistoryEntry(const THistoryItem& entry, TMetaParameters& parameters) {
    for (int i = 0; i < parameters.GetCount(); ++i) {
        TMetaParameter& parameter = *parameters.GetItem(i);
        if (!parameter.IsInputParameter())
            continue;
        if (const std::optional<QString> value = entry.ValueOf(HistoryName(parameter, i)))
            parameter.SetValue(value->isEmpty() ? TValue() : TValue(*value));
    }
}

} // namespace morvane
