/// The values that were entered for the parameters of a stored routine, kept per editor window.
#pragma once

#include "core/settings/property_storage.h"
#include "core/settings/setting_group.h"
#include "platform/data/value.h"

#include <QDateTime>

namespace morvane {

class TMetaParameter;
class TMetaParameters;

/// One set of values: a "name=value" line per parameter, in the routine's order. "name=" stands for NULL, as it always
/// has, and the name alone for an empty text.
class THistoryItem : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(QStringList Values MEMBER Values)
    // Days since 30 December 1899, the time as the fraction.
    Q_PROPERTY(double Date READ GetDateSerial WRITE SetDateSerial)
public:
    MORVANE_CLASS(THistoryItem, TSettingGroup)

    QStringList Values;
    QDateTime Date;

    double GetDateSerial() const;
    void SetDateSerial(double days);
    /// The value of the line of that name, and whether there is one.
    std::optional<TValue> ValueOf(const QString& historyName) const;
};

class THistoryItems : public TCollection<THistoryItem> {
    Q_OBJECT
    Q_PROPERTY(bool AllowParametersHistory MEMBER AllowParametersHistory)

public:
    bool AllowParametersHistory = true;
};

/// The history of one routine's editor, below its key in the registry. The oldest entry comes first.
class TParametersHistoryStorage : public TRegStoringPersistent {
    Q_OBJECT
    Q_PROPERTY(morvane::TCustomCollection* ParametersHistory READ GetHistory)
public:
    MORVANE_CLASS(TParametersHistoryStorage, TRegStoringPersistent)

    static constexpr int kMaxEntries = 10;

    THistoryItems* GetHistory() { return &history_; }
    const THistoryItems& History() const { return history_; }

    /// Records the values of all parameters, unless all are empty. An entry of the same values, in any letter case,
    /// moves to the newest place; beyond ten entries the oldest go.
    void AddEntry(const TMetaParameters& parameters);
    void DeleteEntry(int index) { history_.Delete(index); }
    void Clear() { history_.Clear(); }

private:
    THistoryItems history_;
};

/// The name under which a parameter's value is recorded: its own, or "UNNAMED_<type>_<position from 1>".
QString HistoryName(const TMetaParameter& parameter, int index);
/// What the history shows as the parameter's column: its name, or "$<position from 1>".
QString HistoryCaption(const TMetaParameter& parameter, int index);
/// Gives the input parameters whose history names match a line the line's value.
void ApplyHistoryEntry(const THistoryItem& entry, TMetaParameters& parameters);

} // namespace morvane
