/// The named styles that the elements of a report point to, with the measures they are made of.
#pragma once

#include "platform/color.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace morvane {

/// A measure that a writer leaves out of its output.
inline constexpr qint32 kNotSet = -2147483647;

enum TMeasureUnit : quint8 { muPercent, muPixels, muPoints };
enum TElementAlign : quint8 { eaNone, eaLeft, eaTop, eaCenter, eaRight, eaBottom };
enum TBorderStyle : quint8 { bsNone, bsSolid, bsDotted };

struct TElementSize {
    TElementSize() = default;
    TElementSize(qint32 height, quint8 unit, qint32 width)
        : Height(height), Width(width), HeightUnit(unit), WidthUnit(unit) {}
    bool operator==(const TElementSize&) const = default;

    qint32 Height = kNotSet;
    qint32 Width = kNotSet;
    quint8 HeightUnit = muPercent;
    quint8 WidthUnit = muPercent;
};

struct TElementBorder {
    void SetAll(qint32 width) { Top = Bottom = Left = Right = width; }
    bool operator==(const TElementBorder&) const = default;

    TColor Color = clBlack;
    qint32 Top = kNotSet, Bottom = kNotSet, Left = kNotSet, Right = kNotSet;
    quint8 Style = bsNone;
    quint8 Unit = muPixels;
};

struct TElementMargin {
    void SetAll(qint32 value) { Top = Bottom = Left = Right = value; }
    /// Copies the four margins and keeps the unit.
    void Assign(const TElementMargin& source);
    bool operator==(const TElementMargin&) const = default;

    qint32 Top = kNotSet, Bottom = kNotSet, Left = kNotSet, Right = kNotSet;
    quint8 Unit = muPixels;
};

struct TReportFont {
    bool operator==(const TReportFont&) const = default;

    QString Name;
    int Size = 10;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    TColor Color = clBlack;
};

class TElementStyle {
public:
    TElementStyle() = default;
    explicit TElementStyle(QString name) : Name(std::move(name)) {}
    /// A copy of the base's looks under a new name; the caption and the link flag are not copied.
    TElementStyle(const TElementStyle& base, QString name);

    /// The looks: font, font size unit, alignment, background, border and margin.
    void Assign(const TElementStyle& source);

    QString Name;
    QString Caption;
    TReportFont Font;
    /// With percent the font size is read as a percentage.
    quint8 FontSizeUnit = muPoints;
    quint8 Align = eaNone;
    TColor BackColor = clNone;
    TElementBorder Border;
    TElementMargin Margin;
    /// Written as a link pseudo-class in HTML, and not as a class.
    quint8 IsLinkStyle = 0;
};

class TElementStyleList {
public:
    int Count() const { return int(styles_.size()); }
    TElementStyle* Item(int index) const { return styles_.at(index).get(); }
    auto begin() const { return styles_.begin(); }
    auto end() const { return styles_.end(); }

    TElementStyle* AddStyle(std::unique_ptr<TElementStyle> style);
    TElementStyle* NewStyle(const QString& name = {});
    /// Case-sensitive; null when there is none.
    TElementStyle* Find(const QString& name) const;
    bool Contains(const TElementStyle& style) const { return Find(style.Name); }
    void Clear() { styles_.clear(); }
    /// A copy of every style, for a writer that changes them while it works.
    TElementStyleList Clone() const;

    /// One key per style below the key path; a style without a key keeps its values.
    void LoadFromRegistry(const QString& keyPath);
    void SaveToRegistry(const QString& keyPath) const;

    std::function<void(TElementStyleList&)> OnLoaded;

private:
    std::vector<std::unique_ptr<TElementStyle>> styles_;
};

/// Where the styles that the user saved as the defaults of every report are kept.
QString ReportStylesKeyPath();

} // namespace morvane
