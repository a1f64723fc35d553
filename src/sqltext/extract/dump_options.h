#pragma once

#include "core/settings/setting_group.h"

namespace morvane {

/// One option of a SQL dump, as the settings keep it.
class TDumpOption : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(int OptionID MEMBER OptionID)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString Value MEMBER Value)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(bool Checked MEMBER Checked)
public:
    MORVANE_CLASS(TDumpOption, TSettingGroup)

    void LoadFrom(const TDumpOption& description) { Assign(description); }

    int OptionID = 0;
    QString Name;
    QString Value;
    bool Enabled = false;
    bool Checked = false;
};

using TDumpOptionsCollection = TCollection<TDumpOption>;

} // namespace morvane
