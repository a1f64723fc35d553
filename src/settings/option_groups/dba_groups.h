/// The setting groups that the database tools add to those of the windows.
#pragma once

#include "settings/option_groups/gui_groups.h"
#include "sqltext/extract/dump_options.h"
#include "sqltext/format/formatter_options.h"

namespace morvane {

// Adds to the grid options of the windows. The two row numbers are separate options: changing
// LimitCount does not move MaxRowCountForFullMode.
class TDBAGrids : public TAppGrids {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBAGrids, TAppGrids)

    MORVANE_OPTION(bool, SelectAll, false)
    MORVANE_OPTION(bool, UseSharedConnection, false)
    MORVANE_OPTION(int, LimitCount, 1000)
    MORVANE_OPTION(bool, AllwaysUseFullMode, false)
    MORVANE_OPTION(bool, DisplaySimpleModeNotification, true)
    MORVANE_OPTION(int, MaxRowCountForFullMode, 5000)
    MORVANE_OPTION(bool, DisplayNoPrimaryKeyNotification, true)
};

// The mode starts at ftmConfirm and the switches start on, so a group with default values leaves
// no confirmation turned off.
class TDBAAppConfirmations : public TAppConfirmations {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBAAppConfirmations, TAppConfirmations)

    enum TFinalizeTransactionMode { ftmConfirm, ftmCommit, ftmRollback };
    // Registers the enumerators with Qt's meta-object system, which can then turn values into
    // names and back. Renaming an enumerator changes the name found there.
    Q_ENUM(TFinalizeTransactionMode)

    MORVANE_OPTION(TFinalizeTransactionMode, FinalizeTransactionMode, ftmConfirm)
    MORVANE_OPTION(bool, MetadataChanging, true)
    MORVANE_OPTION(bool, ProcedureExecution, true)
    MORVANE_OPTION(bool, RollbackTransaction, true)
    MORVANE_OPTION(bool, CommitTransaction, true)
};

// Wraps a single string in a group of its own, because the collection below holds groups as its
// items.
class TRecentTypeInfo : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TRecentTypeInfo, TSettingGroup)

    MORVANE_OPTION(QString, TypeName, {})
};

/// The data types that were last used, the newest first.
class TRecentTypeInfoCollection : public TCollection<TRecentTypeInfo> {
public:
    static constexpr int kDefaultMaxCount = 5;

    // Moves a known name to the front instead of adding it twice. Names must match exactly, so
    // "int" and "INT" are two entries.
    void AddTypeName(const QString& name);
    int MaxCount() const { return maxCount_; }
    /// At least 1.
    void SetMaxCount(int count);

private:
    // Deletes from the end, where the names that were used longest ago stand. Only AddTypeName and
    // SetMaxCount call it.
    void Trim();

    // Stays at 1 or more, or Trim would delete the name that was just added. It is a plain member,
    // not one of the declared options.
    int maxCount_ = kDefaultMaxCount;
};

/// The stored form of the SQL formatter's options. The enumerations are the formatter's, held as their numbers.
class TDBAFormatter : public TSettingGroup {
    Q_OBJECT
public:
    // An int can hold a number that fits no enumerator, and ToOptions brings it into range. A new
    // option needs a line in both ToOptions and FromOptions, or it is lost in one direction.
    MORVANE_OPTION_GROUP(TDBAFormatter, TSettingGroup)

    MORVANE_OPTION(int, FuncCallCaseType, ctLowerCase)
    MORVANE_OPTION(int, IdentifierCaseType, ctLowerCase)
    MORVANE_OPTION(int, KeyWordCaseType, ctLowerCase)
    MORVANE_OPTION(int, SelectFormatType, ctFormatAtList)
    MORVANE_OPTION(int, InsertFormatType, ctFormatAtList)
    MORVANE_OPTION(int, SelectColummLength, 80)
    MORVANE_OPTION(int, InsertColummLength, 80)
    MORVANE_OPTION(int, AndOperatorFormat, befAfterKeyword)
    MORVANE_OPTION(int, OrOperatorFormat, befAfterKeyword)
    MORVANE_OPTION(int, ComparsionOperatorFormat, cofUnchanged)

    TSQLFormatterOptions ToOptions() const;
    // Overwrites all ten options, so nothing of the earlier values remains.
    void FromOptions(const TSQLFormatterOptions& options);
};

// Colours are held as int, like the other numbers. ShowGrid and SnapToGrid are independent, so
// snapping can stay on while the grid is hidden.
class TDBADBDesignerOptions : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBADBDesignerOptions, TSettingGroup)

    enum TTableAutoHeightMode { tbmCaption, tbmKeyFields, tbmAllFields, tbmAll };
    Q_ENUM(TTableAutoHeightMode)
    enum TImageFileFormat { iffBmp, iffJpeg, iffGif };
    Q_ENUM(TImageFileFormat)

    MORVANE_OPTION(int, DiagramBackgroundColor, clWhite)
    MORVANE_OPTION(int, TableBackgroundColor, clWhite)
    MORVANE_OPTION(int, ViewBackgroundColor, clWhite)
    MORVANE_OPTION(int, NoteBackgroundColor, MakeColor(250, 250, 210))
    MORVANE_OPTION(int, PageDelimiterColor, clSilver)
    MORVANE_OPTION(int, NavigatorViewBoxColor, clRed)
    MORVANE_OPTION(int, HighlightedFieldColor, MakeColor(153, 222, 253))
    MORVANE_OPTION(bool, ShowGrid, true)
    MORVANE_OPTION(int, GridSize, 10)
    MORVANE_OPTION(bool, SnapToGrid, true)
    MORVANE_OPTION(bool, ShowPageDelimiters, true)
    MORVANE_OPTION(TTableAutoHeightMode, TableAutoHeightMode, tbmAll)
    MORVANE_OPTION(bool, IncludeRelationsIntoSelection, false)
    MORVANE_OPTION(bool, UseDiagramBackgroungAsImageBackground, true)
    MORVANE_OPTION(TImageFileFormat, DefaultImageFormat, iffGif)
    MORVANE_OPTION(bool, ShowHints, true)
    MORVANE_OPTION(int, PaperSize, 9)
};

// Shares three option names with the diagram designer's group but no values: GridSize is a double
// here and starts at 1.0, and SnapToGrid starts off.
class TDBAReportDesignerOptions : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TDBAReportDesignerOptions, TSettingGroup)

    MORVANE_OPTION(bool, ShowGrid, true)
    MORVANE_OPTION(bool, ShowRulers, true)
    MORVANE_OPTION(bool, SnapToGrid, false)
    MORVANE_OPTION(double, GridSize, 1.0)
};

// Holds two file names and a nested collection of dump options. The property gives the collection
// as its base type, so code that goes through Qt's properties can reach it without knowing the
// type of its items.
class TDBADumperOptions : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(morvane::TCustomCollection* Options READ Options)
public:
    MORVANE_CLASS(TDBADumperOptions, TSettingGroup)

    MORVANE_OPTION(QString, DumpFileName, {})
    MORVANE_OPTION(QString, LogFileName, {})

    TDumpOptionsCollection* Options() { return &options_; }

private:
    // Held by value, so the pointer from Options() is valid only as long as this group, and the
    // caller must not delete it.
    TDumpOptionsCollection options_;
};

} // namespace morvane
