/// The look of an HTML export, its colour templates and its style files (".htf").
#pragma once

#include "export/base/export_font.h"

#include <QStringList>

namespace morvane {

enum THTMLTemplate { htCustom, htBW, htClassic, htColorFul, htGray, htMS_Money, htMurky, htOlive, htPlain, htSimple };
enum TUsingCSS { usInternal, usExternal };

/// The font properties that are left to the browser.
struct TDefaultOptions {
    bool FontName = false;
    bool FontSize = true;

    bool operator==(const TDefaultOptions&) const = default;
};

/// The page. Its colours start as those of htClassic, as do the table's.
struct THTMLOptions {
    TColor BackgroundColor = 0x993333;
    QString BackgroundFileName;
    TColor LinkColor = 0x7DEF69;
    TColor VLinkColor = 0xFF00FF;
    TColor ALinkColor = 0x00FF00;
    TExportFont TextFont{.Size = 12, .Color = clWhite};
    QStringList AdvancedAttributes;
    TDefaultOptions DefaultOptions;

    bool operator==(const THTMLOptions&) const = default;
};

struct TTableOptions {
    int Border = 1;
    int CellPadding = 4;
    int CellSpacing = 1;
    QStringList AdvancedAttributes;
    TColor HeadersRowBgColor = 0x0000FF;
    TColor HeadersRowFontColor = clWhite;
    TColor TableBgColor = 0xEC7A00;
    TColor TableFontColor = clWhite;
    TColor OddRowBgColor = 0xCE6B00;
    /// Any colour but white puts a frame around the table.
    TColor BorderColor = clWhite;
    QString BackgroundFileName;

    bool operator==(const TTableOptions&) const = default;
};

struct TDocExportHTMLNavigation {
    QString IndexLinkTemplate;
    bool OnTop = true;
    bool OnBottom = true;
    QString IndexLinkTitle = "Index";
    QString FirstLinkTitle = "First";
    QString PriorLinkTitle = "Prior";
    QString NextLinkTitle = "Next";
    QString LastLinkTitle = "Last";

    bool operator==(const TDocExportHTMLNavigation&) const = default;
};

struct THTMLExportOptions {
    /// Any template but htCustom overrides the colours of HTMLOptions and TableOptions.
    THTMLTemplate Template = htClassic;
    QString Title = "Export Data";
    TUsingCSS CSSUsingType = usInternal;
    QString CSSFileName = "Export.css";
    bool OverwriteCSSFile = true;
    bool UseMultiFile = false;
    /// Rows per page file while UseMultiFile is on.
    int MaxRecords = 0;
    bool GenerateIndex = false;
    THTMLOptions HTMLOptions;
    TTableOptions TableOptions;
    TDocExportHTMLNavigation Navigation;

    bool operator==(const THTMLExportOptions&) const = default;
};

QString GetHTMLTemplateName(THTMLTemplate value);
/// Copies a template's colours and font name; htCustom changes nothing.
void ApplyHTMLTemplate(THTMLTemplate value, THTMLOptions& page, TTableOptions& table);

/// A key that the file lacks keeps its value.
void LoadHTMLStyle(const QString& fileName, THTMLOptions& page, TTableOptions& table);
void SaveHTMLStyle(const QString& fileName, const THTMLOptions& page, const TTableOptions& table);

} // namespace morvane
