/// The setting groups of the windows: fonts, data grids, confirmations and start-up preferences.
#pragma once

#include "platform/text/locale.h"
#include "settings/option_groups/option_group.h"

namespace morvane {

/// Has no stored properties, so every run starts with the default.
class TAppFonts : public TSettingGroup {
    Q_OBJECT
public:
    // Plain MORVANE_CLASS, because copying by property would carry nothing over in a group that
    // declares none. SetDefaults() and Assign() therefore handle Font by hand, and a new field
    // must be added to both.
    MORVANE_CLASS(TAppFonts, TSettingGroup)

    struct TFontChoice {
        QString Name = "Tahoma";
        int Size = 8;
    };

    void SetDefaults() override { Font = {}; }
    // The source must be a TAppFonts; the result of the cast is used without a check.
    void Assign(const TPersistent& source) override { Font = As<const TAppFonts>(&source)->Font; }

    TFontChoice Font;
};

// How row numbers are shown. Each holder has its own copy: TAppGrids keeps the limit of 4 digits,
// while TDBAAppObjects lowers its own to 3.
class TGUIGridRowNumbers : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TGUIGridRowNumbers, TSettingGroup)

    MORVANE_OPTION(bool, DisplayRowNumbers, true)
    MORVANE_OPTION(int, MaxDigitCount, 4)
    MORVANE_OPTION(bool, DisplayLeadingZeros, false)
};

// Look, formats and filter behaviour of the data grids. The date and time formats start from the
// system locale. DateTimeFormat is put together from DateFormat and TimeFormat, so it must stay
// declared after them; it is built at construction only and does not follow later changes to
// either. TGUIAppProperties creates this group through a class reference rather than holding it by
// value, so that a derived program can put in a larger class.
class TAppGrids : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(bool SaveColumns READ SaveColumns WRITE SetSaveColumns)
    Q_PROPERTY(bool AutofitColumns READ AutofitColumns WRITE SetAutofitColumns)
    Q_PROPERTY(int BestFitMaxWidth READ BestFitMaxWidth WRITE SetBestFitMaxWidth)
public:
    MORVANE_OPTION_GROUP(TAppGrids, TSettingGroup)

    MORVANE_OPTION(bool, StripedGrid, false)
    MORVANE_OPTION(bool, UseCtrlInc, true)
    MORVANE_OPTION(bool, MultiSelect, false)
    MORVANE_OPTION(bool, AutoSearch, false)
    MORVANE_OPTION(bool, ImmediateEditor, false)
    MORVANE_OPTION(QString, FloatFormat, "#,###,##0.000")
    MORVANE_OPTION(QString, IntFormat, "#,###,##0")
    MORVANE_OPTION(QString, DateFormat, TLocale::System().ShortDateFormat)
    MORVANE_OPTION(QString, TimeFormat, TLocale::System().LongTimeFormat)
    MORVANE_OPTION(QString, DateTimeFormat, DateFormat + u' ' + TimeFormat)
    MORVANE_OPTION(bool, UseDefaultFormats, true)
    MORVANE_OPTION(QString, NullText, "NULL")
    MORVANE_OPTION(int, RowColor, clHighlight)
    MORVANE_OPTION(int, StripesColor, clWindow)
    MORVANE_OPTION(int, NullColor, clNavy)
    MORVANE_OPTION(int, GridColor, clWindow)
    MORVANE_OPTION(bool, ShowGroupBox, true)
    MORVANE_OPTION(bool, ShowFooter, false)
    MORVANE_OPTION(bool, AlwaysShowColumnFilterButtons, true)
    MORVANE_OPTION(bool, ShowCellHints, true)
    MORVANE_OPTION(bool, FilterRowVisible, true)
    MORVANE_OPTION(bool, FilterRowApplyImmediate, false)
    MORVANE_OPTION(bool, FilterBoxTopPosition, false)
    MORVANE_OPTION(bool, FilterColumnPopupApplyImmediate, false)
    MORVANE_OPTION(bool, FilterRelativeDateTimeEnabled, true)
    MORVANE_OPTION(bool, FilterRelativeDateTimeIgnoreTimePart, false)
    MORVANE_OPTION(bool, FilterCaseInsensitive, true)
    MORVANE_HELD_GROUP(TGUIGridRowNumbers, RowNumbers)

    // Remembered widths and fitted widths exclude each other.
    bool SaveColumns() const { return saveColumns_; }
    // Turning this on turns fitting off; turning it off leaves fitting as it was, so both may be
    // off but never both on. From the defaults (save on, fit off), SetAutofitColumns(true) gives
    // save off, fit on, and SetAutofitColumns(false) after that leaves both off.
    void SetSaveColumns(bool save) {
        saveColumns_ = save;
        autofitColumns_ &= !save;
    }
    bool AutofitColumns() const { return autofitColumns_; }
    void SetAutofitColumns(bool autofit) {
        autofitColumns_ = autofit;
        saveColumns_ &= !autofit;
    }

    int BestFitMaxWidth() const { return bestFitMaxWidth_; }
    // Zero and negative widths mean the default: 0 and -1 both become 500, while 800 stays 800.
    void SetBestFitMaxWidth(int width) { bestFitMaxWidth_ = width > 0 ? width : kDefaultBestFitMaxWidth; }

private:
    static constexpr int kDefaultBestFitMaxWidth = 500;

    // These two initial values must not both be true, as the setters keep that rule only for later
    // changes.
    bool saveColumns_ = true;
    bool autofitColumns_ = false;
    int bestFitMaxWidth_ = kDefaultBestFitMaxWidth;
};

// Which actions ask the user first; all of them do by default. Like TAppGrids it is created by
// class, so a derived program can add questions of its own.
class TAppConfirmations : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TAppConfirmations, TSettingGroup)

    MORVANE_OPTION(bool, ExitApp, true)
    MORVANE_OPTION(bool, DropObject, true)
    MORVANE_OPTION(bool, ExitWizard, true)
    MORVANE_OPTION(bool, ExitEditor, true)
    MORVANE_OPTION(bool, CopingGeneratedCodeToClipboard, true)
};

// Choices about how the program starts and whether it keeps its desktop, held by value in
// TGUIAppProperties.
class TGUIAppPreferences : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TGUIAppPreferences, TSettingGroup)

    MORVANE_OPTION(bool, DisplaySplash, true)
    MORVANE_OPTION(bool, SaveDesktop, true)
    MORVANE_OPTION(bool, MultipleInstances, true)
};

} // namespace morvane
