/// The styles of an RTF export and their style files (".rst").
#pragma once

#include "export/base/export_font.h"
#include "export/base/export_kinds.h"

#include <QStringList>

#include <vector>

namespace morvane {

class TDocIniFile;

enum TrtfTextAlignment { talLeft, talRight, talCenter, talFill };

struct TrtfStyle {
    TExportFont Font;
    TColor BackgroundColor = clWhite;
    TColor HighlightColor = clWhite;
    bool AllowHighlight = true;
    bool AllowBackground = true;
    TrtfTextAlignment Alignment = talLeft;

    void SetDefault() { *this = {}; }
    void SaveToIni(TDocIniFile& ini, const QString& section) const;
    /// A key that the section lacks gets its default.
    void LoadFromIni(const TDocIniFile& ini, const QString& section);

    bool operator==(const TrtfStyle&) const = default;
};

using TrtfStyles = std::vector<TrtfStyle>;

struct TRTFOptions {
    /// "column=Center" lines that override the alignment of CaptionStyle.
    QStringList CaptionAligns;
    TrtfStyle CaptionStyle{.Font = {.Style = {.Bold = true}}, .Alignment = talCenter};
    TrtfStyle DataStyle;
    TDocExportPageOrientation PageOrientation = poPortrait;
    TrtfStyles StripStyles;
    TStripType StripType = stNone;
    TrtfStyle HeaderStyle;
    TrtfStyle FooterStyle;

    bool operator==(const TRTFOptions&) const = default;
};

void SaveRTFStyles(const QString& fileName, const TrtfStyles& styles);
/// Appends the file's styles.
void LoadRTFStyles(const QString& fileName, TrtfStyles& styles);

} // namespace morvane
