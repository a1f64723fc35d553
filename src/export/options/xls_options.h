/// The cell formats and options of an Excel 97-2003 export, and its style files (".xst").
/// The numbers of the border, pattern and alignment enumerations are those of BIFF8.
#pragma once

#include "export/base/export_font.h"
#include "export/base/export_kinds.h"
#include "export/options/xls_colors.h"

#include <vector>

namespace morvane {

class TDocIniFile;

enum TxlsFontScript { fscNone, fscSuperscript, fscSubscript };
enum TxlsFontUnderline { fulNone, fulSingle, fulDouble, fulSingleAccounting, fulDoubleAccounting };

/// Unlike other fonts' styles it has no underline, which is a kind of its own here.
struct TxlsFontStyle {
    bool Bold = false;
    bool Italic = false;
    bool StrikeOut = false;

    bool operator==(const TxlsFontStyle&) const = default;
};

struct TxlsFont {
    QString Name = "arial";
    int Size = 10;
    TxlsFontStyle Style;
    TxlsColor Color = clrBlack;
    TxlsFontScript Script = fscNone;
    TxlsFontUnderline Underline = fulNone;
    int Charset = 1;

    /// Only the 16 standard colours are kept; any other becomes black.
    static TxlsFont FromFont(const TExportFont& font);
    TExportFont ToFont() const;

    bool operator==(const TxlsFont&) const = default;
};

enum TxlsBorderStyle {
    bstNone,
    bstThin,
    bstMedium,
    bstDashed,
    bstDotted,
    bstThick,
    bstDouble,
    bstHair,
    bstMediumDashed,
    bstDashDot,
    bstMediumDashDot,
    bstDashDotDot,
    bstMediumDashDotDot,
    bstSlantedDashDot
};

struct TxlsBorder {
    TxlsBorderStyle Style = bstNone;
    TxlsColor Color = clrBlack;

    bool operator==(const TxlsBorder&) const = default;
};

struct TxlsBorders {
    TxlsBorder Left;
    TxlsBorder Right;
    TxlsBorder Top;
    TxlsBorder Bottom;
    TxlsBorder DiagDown;
    TxlsBorder DiagUp;

    bool HasAnyStyle() const;

    bool operator==(const TxlsBorders&) const = default;
};

enum TxlsPattern {
    ptNone,
    ptSolid,
    ptChess,
    ptWhiteSpots,
    ptBlackSpots,
    ptBoldHorizontal,
    ptBoldVertical,
    ptBoldDiagRight,
    ptBoldDiagLeft,
    ptBoldChess,
    ptRingMail,
    ptThinGorizontal,
    ptThinVertical,
    ptThinDiagLeft,
    ptThinDiagRight,
    ptCells,
    ptCrissCross,
    ptThinSpots,
    ptThinThinSpots
};

struct TxlsFill {
    TxlsColor Background = clrWhite;
    TxlsPattern Pattern = ptNone;
    TxlsColor Foreground = clrBlack;

    bool operator==(const TxlsFill&) const = default;
};

enum TxlsHorizontalAlignment { halGeneral, halLeft, halCenter, halRight, halFill };
enum TxlsVerticalAlignment { valTop, valCenter, valBottom, valJustify };

struct TxlsAlignment {
    TxlsHorizontalAlignment Horizontal = halGeneral;
    TxlsVerticalAlignment Vertical = valBottom;

    bool operator==(const TxlsAlignment&) const = default;
};

struct TxlsFormat {
    TxlsFont Font;
    TxlsBorders Borders;
    TxlsFill Fill;
    TxlsAlignment Alignment;
    bool Wrap = false;
    quint8 Rotation = 0;
    /// 0 to 15.
    quint8 Indent = 0;
    QString FieldName;

    /// Keeps the rotation and the field name.
    void Reset();
    /// Whether a cell needs no format of its own. A new format does need one: its fill's foreground is black.
    bool IsDefault() const;
    void SaveToIni(TDocIniFile& ini, const QString& section) const;
    /// A key that the section lacks gets its default.
    void LoadFromIni(const TDocIniFile& ini, const QString& section);

    bool operator==(const TxlsFormat&) const = default;
};

using TxlsFormats = std::vector<TxlsFormat>;

/// Resets the format and makes it bold.
void ResetCaptionFormat(TxlsFormat& format);

enum TxlsNoteFillType { nftSolid, nftGradient };
enum TxlsOrientation { xrtNoRotation, xlrTopToBottom, xlrCounterClockWise, xlrClockWise };
enum TxlsNoteGradient { ngrHorizontal, ngrVertical, ngrDiagonalUp, ngrDiagonalDown, ngrFromCorner, ngrFromCenter };

struct TxlsNoteFormat {
    static constexpr TColor kPaleYellow = 0xE1FFFF;

    TxlsAlignment Alignment{halLeft, valTop};
    TColor BackgroundColor = kPaleYellow;
    TColor ForegroundColor = kPaleYellow;
    TxlsNoteFillType FillType = nftSolid;
    TxlsFont Font{.Name = "Tahoma", .Size = 8, .Style = {.Bold = true}};
    /// In percent.
    int Transparency = 0;
    TxlsOrientation Orientation = xrtNoRotation;
    TxlsNoteGradient Gradient = ngrHorizontal;

    bool operator==(const TxlsNoteFormat&) const = default;
};

struct TXLSOptions {
    QString PageHeader;
    QString PageFooter = "Page &P of &N";
    QString SheetTitle = "Sheet 1";
    TxlsFormat HeaderFormat;
    TxlsFormat CaptionsFormat{.Font = {.Style = {.Bold = true}}};
    TxlsFormat DataFormat;
    TxlsFormat AggregateFormat;
    TxlsFormat FooterFormat;
    TxlsFormat HyperlinkFormat{.Font = {.Color = clrBlue, .Underline = fulSingle}};
    TxlsNoteFormat NoteFormat;

    /// A sheet must have a title, so an empty one is replaced.
    void SetSheetTitle(const QString& title) { SheetTitle = title.isEmpty() ? "Sheet1" : title; }

    bool operator==(const TXLSOptions&) const = default;
};

struct TXLSExportOptions {
    TXLSOptions XLSOptions;
    TxlsFormats StripStyles;
    TStripType StripType = stNone;

    bool operator==(const TXLSExportOptions&) const = default;
};

void SaveXLSStyles(const QString& fileName, const TxlsFormats& formats);
/// Appends the file's formats.
void LoadXLSStyles(const QString& fileName, TxlsFormats& formats);

} // namespace morvane
