/*
 * Turns parameter values into text lines and back, and keeps a short list of such sets. AddEntry
 * writes a set through HistoryLine, and ValueOf reads one value back by name. Both sides must take
 * the name from HistoryName with the same index, or an unnamed parameter would not find its line.
 */
#include "tools/sql/parameter_history.h"

#include "core/text/strings.h"
#include "metadata/routines/parameter.h"
#include "platform/data/date_time.h"
#include "platform/system/clock.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

// For a parameter X, NULL gives "X=", an empty text gives "X" and 5 gives "X=5". ValueOf relies on
// these three forms.
QString HistoryLine(const TMetaParameter& parameter, int index) {
    const TValue& value = parameter.GetValue();
    const QString name = HistoryName(parameter, index);
    if (value.IsNull())
        return name + u'=';
    const QString text = value.ToText();
    return text.isEmpty() ? name : name + u'=' + text;
}

} // namespace

double THistoryItem::GetDateSerial() const {
    return TTimestamp::FromQt(Date).Serial();
}

void THistoryItem::SetDateSerial(double days) {
    const std::optional<TTimestamp> moment = TTimestamp::FromSerial(days);
    // A number that is no valid moment gives an invalid date and no error.
    Date = moment ? moment->ToQt() : QDateTime();
}

std::optional<TValue> THistoryItem::ValueOf(const QString& historyName) const {
    for (const QString& line : Values) {
        // Only the first equals sign divides the line, so "X=a=b" gives the value "a=b".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 && line.compare(historyName, Qt::CaseInsensitive) == 0)
            return TValue(QString());
        if (equals >= 0 && line.left(equals).compare(historyName, Qt::CaseInsensitive) == 0) {
            const QString text = line.mid(equals + 1);
            return text.isEmpty() ? TValue() : TValue(text);
        }
    }
    // No line is not the same as NULL: callers leave the parameter alone here, but set it for an
    // empty TValue.
    return std::nullopt;
}

void TParametersHistoryStorage::AddEntry(const TMetaParameters& parameters) {
    QStringList lines;
    bool anyValue = false;
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const TMetaParameter& parameter = *parameters.GetItem(i);
        lines << HistoryLine(parameter, i);
        anyValue = anyValue || !parameter.GetValue().ToText().isEmpty();
    }
    if (!anyValue)
        return;
    const QString text = ToCommaText(lines);
    // Runs from the end so that a deletion does not move entries still to be compared. Removing
    // the equal entry before adding keeps the set once, with the new date.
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
    // Index 1 with the type name INTEGER gives UNNAMED_INTEGER_2.
    return parameter.GetName().isEmpty() ? Format("UNNAMED_%s_%d", parameter.GetDataTypeName(), index + 1)
                                         : parameter.GetName();
}

QString HistoryCaption(const TMetaParameter& parameter, int index) {
    return parameter.GetName().isEmpty() ? Format("$%d", index + 1) : parameter.GetName();
}

void ApplyHistoryEntry(const THistoryItem& entry, TMetaParameters& parameters) {
    for (int i = 0; i < parameters.GetCount(); ++i) {
        TMetaParameter& parameter = *parameters.GetItem(i);
        if (!parameter.IsInputParameter())
            continue;
        if (const std::optional<TValue> value = entry.ValueOf(HistoryName(parameter, i)))
            parameter.SetValue(*value);
    }
}

} // namespace morvane
