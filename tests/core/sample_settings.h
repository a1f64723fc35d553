/*
 * Offers its settings through Qt's property system, so that code can read and write them by name.
 * Most properties map straight onto public fields, while Held and Entries are read-only pointers
 * to members, whose content has to be filled in place.
 */
#pragma once

#include "core/settings/setting_group.h"

namespace morvane {

/// Setting groups with a property of every kind that the storages know.
class TSampleEntry : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(int Number MEMBER Number)

public:
    int Number = 0;
};

class TSampleSettings : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(TMode Mode MEMBER Mode)
    Q_PROPERTY(TStyles Styles READ GetStyles WRITE SetStyles)
    Q_PROPERTY(QChar Separator MEMBER Separator)
    Q_PROPERTY(double Ratio MEMBER Ratio)
    Q_PROPERTY(QString Password MEMBER Password)
    Q_PROPERTY(QStringList Words MEMBER Words)
    Q_PROPERTY(qint64 Big MEMBER Big)
    Q_PROPERTY(morvane::TSampleEntry* Held READ Held)
    Q_PROPERTY(morvane::TCustomCollection* Entries READ Entries)

public:
    // Fast has the value 2, which is what the registry and INI storages keep for it.
    enum class TMode { Off, Slow, Fast };
    Q_ENUM(TMode)
    enum TStyle { Bold = 1, Italic = 2, Underline = 4 };
    // Each style is one bit, so a set fits in a number: Bold with Underline is 1 + 4 = 5.
    Q_DECLARE_FLAGS(TStyles, TStyle)
    Q_FLAG(TStyles)

    TStyles GetStyles() const { return Styles; }
    void SetStyles(TStyles styles) { Styles = styles; }
    // The group keeps ownership; the pointer is valid only as long as the group is.
    TSampleEntry* Held() { return &held_; }
    TCollection<TSampleEntry>* Entries() { return &entries_; }

    bool Enabled = false;
    TMode Mode = TMode::Off;
    TStyles Styles;
    QChar Separator;
    double Ratio = 0;
    QString Password;
    QStringList Words;
    qint64 Big = 0;

private:
    TSampleEntry held_;
    TCollection<TSampleEntry> entries_;
};

} // namespace morvane
