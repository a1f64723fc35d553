/// The setting groups of the SQL tools and of the object editors.
#pragma once

#include "settings/option_groups/gui_groups.h"

namespace morvane {

// How scripts are run and edited. The error and transaction switches are separate values, and
// nothing here ties one to another.
class TDBASQLScript : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(int EditableScriptMaxSize READ EditableScriptMaxSize WRITE SetEditableScriptMaxSize)
public:
    MORVANE_OPTION_GROUP(TDBASQLScript, TSettingGroup)

    MORVANE_OPTION(bool, StopOnError, true)
    MORVANE_OPTION(bool, RollbackError, true)
    MORVANE_OPTION(bool, MultipleInstances, false)
    MORVANE_OPTION(bool, CanEditLargeScripts, false)
    MORVANE_OPTION(bool, StartTransactionBeforeExecute, true)
    MORVANE_OPTION(bool, ShowServerOutput, true)

    int EditableScriptMaxSize() const { return maxSize_; }
    // Zero stands for the default, so 0 becomes 102400 (100 * 1024) and 5000 stays 5000. Other
    // values, negative ones included, are kept as given.
    void SetEditableScriptMaxSize(int bytes) { maxSize_ = bytes == 0 ? kDefaultMaxSize : bytes; }

private:
    static constexpr int kDefaultMaxSize = 102400;

    int maxSize_ = kDefaultMaxSize;
};

// Options of the query editor. MultipleInstances is declared anew in several tool groups, so each
// tool has its own choice, apart from the one in TGUIAppPreferences.
class TDBASQLEditor : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBASQLEditor, TSettingGroup)

    enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
    // Registers the enumerators with Qt's meta-object system, which lets code that works on
    // properties see their names.
    Q_ENUM(TTabPosition)

    MORVANE_OPTION(bool, AskQueryName, false)
    MORVANE_OPTION(bool, MultipleInstances, false)
    MORVANE_OPTION(bool, FetchAll, true)
    MORVANE_OPTION(TTabPosition, TabPosition, tpTop)
    MORVANE_OPTION(bool, AutoCommit, true)
};

// Colours of the query builder, kept as plain integers like the other colours among the options.
class TQueryBuilderPalette : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TQueryBuilderPalette, TSettingGroup)

    MORVANE_OPTION(int, ActiveConditionColor, clWhite)
    MORVANE_OPTION(int, TableClientColor, clWhite)
};

// Border and button look of the query builder. The button style and the flat switches are
// independent values; setting one does not adjust the others.
class TQueryBuilderStyle : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TQueryBuilderStyle, TSettingGroup)

    enum TButtonStyle { qbsFlat, qbs3DLook, qbsRaised, qbsUltraFlat };
    Q_ENUM(TButtonStyle)

    MORVANE_OPTION(TButtonStyle, ButtonStyle, qbsUltraFlat)
    MORVANE_OPTION(bool, RaisedBorder, true)
    MORVANE_OPTION(bool, Flat, true)
    MORVANE_OPTION(bool, FlatButtons, true)
};

/// How the query builder writes its text.
class TQueryBuilderFormat : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TQueryBuilderFormat, TSettingGroup)

    MORVANE_OPTION(bool, UpperCaseKeywords, true)
    MORVANE_OPTION(int, Indent, 2)
};

// Gathers everything the query builder remembers: two sets of flags, two switches and three groups
// held by value.
class TDBAQueryBuilder : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBAQueryBuilder, TSettingGroup)

    enum TOption {
        // Each option is one bit, so a new one must take the next free power of two, 32, to
        // combine with the others. For example, qboRowSelect with qboShowFieldTypes is 1 + 8 = 9.
        qboRowSelect = 1,
        qboDragFieldName = 2,
        qboHideSelection = 4,
        qboShowFieldTypes = 8,
        qboClearTabsOnTypeChange = 16
    };
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)
    enum TTab { qbtCriterions = 1, qbtSelection = 2, qbtGroupCriterions = 4, qbtSorting = 8, qbtData = 16 };
    // One bit for each tab. The default of Tabs joins the first four, 1 + 2 + 4 + 8 = 15, and
    // leaves out qbtData (16), so the data tab has to be switched on.
    Q_DECLARE_FLAGS(TTabs, TTab)
    Q_FLAG(TTabs)

    MORVANE_SET_OPTION(TOptions, General, qboRowSelect)
    MORVANE_SET_OPTION(TTabs, Tabs, {qbtCriterions, qbtSelection, qbtGroupCriterions, qbtSorting})
    MORVANE_OPTION(bool, MultipleInstances, false)
    MORVANE_OPTION(bool, AutoLink, true)
    MORVANE_HELD_GROUP(TQueryBuilderPalette, Palette)
    MORVANE_HELD_GROUP(TQueryBuilderStyle, Style)
    MORVANE_HELD_GROUP(TQueryBuilderFormat, Format)
};

// Kinds of events, each with its own switch and all on by default. TDBASQLMonitor holds this group
// as Filter().
class TDBASQLMonitorFilter : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBASQLMonitorFilter, TSettingGroup)

    MORVANE_OPTION(bool, Connect, true)
    MORVANE_OPTION(bool, Disconnect, true)
    MORVANE_OPTION(bool, StartTransact, true)
    MORVANE_OPTION(bool, CommitTransact, true)
    MORVANE_OPTION(bool, RollbackTransact, true)
    MORVANE_OPTION(bool, Execute, true)
};

// Display and logging of the SQL monitor. The switches are kept apart from the values they go
// with: turning LogMonitor or LimitLog off does not lose the file name or the size. By default
// nothing is logged and the file name is empty.
class TDBASQLMonitor : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBASQLMonitor, TSettingGroup)

    MORVANE_OPTION(bool, ShowTime, true)
    MORVANE_OPTION(bool, LogMonitor, false)
    MORVANE_OPTION(QString, SQLLogFile, {})
    MORVANE_OPTION(bool, LimitLog, false)
    MORVANE_OPTION(int, LogLimitSize, 50)
    MORVANE_HELD_GROUP(TDBASQLMonitorFilter, Filter)
};

// InitTab is a plain number starting at 0, with no range check here, so whoever uses it must check
// it against the tabs that exist.
class TDBABlobViewer : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBABlobViewer, TSettingGroup)

    MORVANE_OPTION(int, InitTab, 0)
    MORVANE_OPTION(bool, MultipleInstances, false)
};

class TDBADiagramViewer : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBADiagramViewer, TSettingGroup)

    MORVANE_OPTION(bool, MultipleInstances, false)
};

// Both switches start on, so the tree leaves nothing out until the user asks for it.
class TDBAExplorer : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBAExplorer, TSettingGroup)

    MORVANE_OPTION(bool, ShowEmptySchemas, true)
    MORVANE_OPTION(bool, ShowSubobjects, true)
};

// Paper and the last choices made for reports. The path, the report name and the writer index are
// stored as they come, without a check that they still exist.
class TDBAAppReports : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBAAppReports, TSettingGroup)

    /// 1 is Letter; any other value is A4.
    MORVANE_OPTION(int, PaperSize, 0)
    MORVANE_OPTION(QString, ReportPath, {})
    MORVANE_OPTION(QString, LastReportName, {})
    MORVANE_OPTION(int, LastWriterIndex, 0)
};

// Where the export utility is found. UseSystemUtilityFileName starts on and UtilityFileName empty,
// so a reader should look at the switch before the name.
class TDBAExportDatabase : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBAExportDatabase, TSettingGroup)

    MORVANE_OPTION(QString, UtilityFileName, {})
    MORVANE_OPTION(bool, UseSystemUtilityFileName, true)
    MORVANE_OPTION(bool, Use64BitUtilitiesForBackupRestore, false)
};

// Which subtotals the pivot grid offers, as a set in which several can be on at once.
class TDBAPivotGrid : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBAPivotGrid, TSettingGroup)

    enum TSubtotal {
        // Single bits again, so that a sum with an average is 2 + 16 = 18. The default is the sum
        // alone, and the next free value is 512.
        pgstCount = 1,
        pgstSum = 2,
        pgstMin = 4,
        pgstMax = 8,
        pgstAverage = 16,
        pgstStdDev = 32,
        pgstStdDevP = 64,
        pgstVariance = 128,
        pgstVarianceP = 256
    };
    Q_DECLARE_FLAGS(TSubtotals, TSubtotal)
    Q_FLAG(TSubtotals)

    MORVANE_SET_OPTION(TSubtotals, Subtotals, pgstSum)
};

// The root of the tool options. The groups are members held by value and reached by pointer, as in
// GetDBAProperties().Tools()->SQLEditor()->FetchAll; such a pointer must not be deleted or kept
// beyond the life of the properties.
class TDBAAppTools : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBAAppTools, TSettingGroup)

    MORVANE_OPTION(bool, AllowParams, false)
    MORVANE_OPTION(bool, RetrieveRecordCount, true)
    MORVANE_OPTION(bool, SelectsInQB, false)
    MORVANE_HELD_GROUP(TDBASQLScript, SQLScript)
    MORVANE_HELD_GROUP(TDBASQLEditor, SQLEditor)
    MORVANE_HELD_GROUP(TDBAQueryBuilder, SQLBuilder)
    MORVANE_HELD_GROUP(TDBASQLMonitor, SQLMonitor)
    MORVANE_HELD_GROUP(TDBABlobViewer, BlobViewer)
    MORVANE_HELD_GROUP(TDBADiagramViewer, DiagramViewer)
    MORVANE_HELD_GROUP(TDBAExplorer, Explorer)
    MORVANE_HELD_GROUP(TDBAAppReports, Reports)
    MORVANE_HELD_GROUP(TDBAExportDatabase, ExportDatabase)
    MORVANE_HELD_GROUP(TDBAPivotGrid, PivotGrid)
};

// Held by TDBAAppObjects as Tables(), for the options that concern the table editor alone.
class TDBAAppTables : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBAAppTables, TSettingGroup)

    MORVANE_OPTION(int, InitTab, 0)
    MORVANE_OPTION(bool, ShowDetailsByDefault, false)
};

// Options of the object editors. It has a constructor because one default lies inside a held
// group, whose own initialiser gives 4 digits for every holder; the constructor changes it for
// this one.
class TDBAAppObjects : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBAAppObjects, TSettingGroup)

    TDBAAppObjects();

    // These switches choose the extra parts of an object's SQL. With the defaults, permissions,
    // comments and a drop statement are included, and ownership is not. DropSQLInComments starts
    // on as well, so dropping is not active text unless the user chooses it.
    MORVANE_OPTION(bool, IncPermissionsSQL, true)
    MORVANE_OPTION(bool, IncOwnershipSQL, false)
    MORVANE_OPTION(bool, IncCommentSQL, true)

    MORVANE_OPTION(bool, IncDropSQL, true)
    MORVANE_OPTION(bool, DropSQLInComments, true)
    MORVANE_OPTION(bool, CheckObjectExistenceInDropSQL, true)
    MORVANE_OPTION(bool, ShowDependsDetails, true)
    MORVANE_HELD_GROUP(TDBAAppTables, Tables)
    MORVANE_HELD_GROUP(TGUIGridRowNumbers, RowNumbers)
};

} // namespace morvane
