/// The settings object of the database tools.
#pragma once

#include "metadata/profiles/profile_options.h"
#include "settings/editor_model/editor_settings.h"
#include "settings/option_groups/dba_groups.h"
#include "settings/option_groups/gui_settings.h"
#include "settings/option_groups/tool_groups.h"

namespace morvane {

// The application properties with the database tools' additions. The options with {} start as
// false or 0 and get their real values in SetDefaults(), unlike the option groups, whose
// initialisers are the defaults. A new option here therefore needs a line there too.
class TDBAAppProperties : public TGUIAppProperties {
    Q_OBJECT
    Q_PROPERTY(int RecentTypeMaxCount READ RecentTypeMaxCount WRITE SetRecentTypeMaxCount)
    Q_PROPERTY(morvane::TCustomCollection* RecentTypes READ RecentTypes)
public:
    MORVANE_CLASS(TDBAAppProperties, TGUIAppProperties)

    MORVANE_OPTION(bool, UseSystemColor, {})
    MORVANE_OPTION(int, SystemColor, {})
    MORVANE_OPTION(bool, UseInvalidColor, {})
    MORVANE_OPTION(int, InvalidColor, {})
    MORVANE_OPTION(bool, GroupTypes, {})
    MORVANE_OPTION(bool, AlwaysRefreshSubitems, {})
    MORVANE_HELD_GROUP(TDBAProfileDirs, GlobalProfileDirectories)
    MORVANE_HELD_GROUP(TDBAAppTools, Tools)
    MORVANE_HELD_GROUP(TDBAAppObjects, Objects)

    void SetDefaults() override;

    // The base class keeps the grids under their base type. The cast holds because GetGridsClass()
    // below names TDBAGrids as the class to create; the two must change together, as must the pair
    // for confirmations.
    TDBAGrids* DBAGrids() const { return As<TDBAGrids>(Grids()); }
    TDBAAppConfirmations* DBAConfirmations() const { return As<TDBAAppConfirmations>(Confirmations()); }
    // Hands out the member itself: callers change the list in place, and the pointer is good only
    // as long as this object lives.
    TRecentTypeInfoCollection* RecentTypes() { return &recentTypes_; }
    int RecentTypeMaxCount() const { return recentTypes_.MaxCount(); }
    void SetRecentTypeMaxCount(int count) { recentTypes_.SetMaxCount(count); }

protected:
    // Asked by TGUIAppProperties::AfterConstruction(), which creates the grids from the class
    // returned here.
    const TClass* GetGridsClass() const override { return TDBAGrids::StaticClass(); }
    const TClass* GetConfirmationsClass() const override { return TDBAAppConfirmations::StaticClass(); }

private:
    TRecentTypeInfoCollection recentTypes_;
};

// Adds the groups that belong to the tools as a whole, beside the application properties. The
// groups are members held by value, so they live and die with the options.
class TDBAOptions : public TGUIOptions {
    Q_OBJECT
public:
    MORVANE_CLASS(TDBAOptions, TGUIOptions)

    MORVANE_HELD_GROUP(TEditorProperties, Editor)
    MORVANE_HELD_GROUP(TDBAFormatter, Formatter)
    MORVANE_HELD_GROUP(TDBADBDesignerOptions, Designer)
    MORVANE_HELD_GROUP(TDBAReportDesignerOptions, ReportDesigner)
    MORVANE_HELD_GROUP(TDBADumperOptions, Dumper)

    TDBAAppProperties* GetDBAProperties() const { return As<TDBAAppProperties>(Properties()); }

protected:
    // GetDBAProperties() casts to this class, so a replacement must be derived from
    // TDBAAppProperties.
    const TClass* GetPropertiesClass() const override { return TDBAAppProperties::StaticClass(); }
};

// Top of the chain of class choices: settings name their options class, options their properties
// class, and properties their grids and confirmations classes.
class TDBAAppSettings : public TGUIAppSettings {
    Q_OBJECT
public:
    MORVANE_CLASS(TDBAAppSettings, TGUIAppSettings)

    static constexpr int kDumpRowsPerStatement = 500;
    static constexpr int kDumpCommitAfter = 500;

    /// The dialect's short name and the product's name.
    QString GetProductTitle() const override { return GetDialectRegistryName() + u' ' + GetProductName(); }
    QString GetHelpTopic(int helpContext) const override;

protected:
    // GetDBAOptions() finds the real settings only if the options are of this class; with another
    // one it falls back to its shared defaults.
    const TClass* GetOptionsClass() const override { return TDBAOptions::StaticClass(); }
};

/// The options of the process's settings; without settings of the database tools, defaults that nobody stores.
TDBAOptions& GetDBAOptions();
TDBAAppProperties& GetDBAProperties();

} // namespace morvane
