/*
 * Keeps the named styles of a report in a list that owns them, and moves part of their looks to
 * and from the registry. Each style has its own key, named after it below a common path, so the
 * name links a style in memory to its saved values. Font size, alignment, margins and border
 * widths are not stored and keep their values on loading.
 */
#include "tools/reports/report_styles.h"

#include "core/settings/app_settings.h"
#include "platform/system/registry.h"

namespace morvane {

void TElementMargin::Assign(const TElementMargin& source) {
    Top = source.Top;
    Bottom = source.Bottom;
    Left = source.Left;
    Right = source.Right;
}

TElementStyle::TElementStyle(const TElementStyle& base, QString name) : Name(std::move(name)) {
    Assign(base);
}

void TElementStyle::Assign(const TElementStyle& source) {
    Font = source.Font;
    FontSizeUnit = source.FontSizeUnit;
    Align = source.Align;
    BackColor = source.BackColor;
    Border = source.Border;
    // Plain assignment takes the unit along with the four values, unlike TElementMargin::Assign.
    Margin = source.Margin;
}

TElementStyle* TElementStyleList::AddStyle(std::unique_ptr<TElementStyle> style) {
    // Styles are held by pointer, so the addresses handed out stay valid while the list grows.
    styles_.push_back(std::move(style));
    return styles_.back().get();
}

TElementStyle* TElementStyleList::NewStyle(const QString& name) {
    return AddStyle(std::make_unique<TElementStyle>(name));
}

TElementStyle* TElementStyleList::Find(const QString& name) const {
    // With duplicate names the style added first is found.
    for (const auto& style : styles_) {
        if (style->Name == name)
            return style.get();
    }
    return nullptr;
}

TElementStyleList TElementStyleList::Clone() const {
    TElementStyleList copy;
    // The copy constructor also takes the caption and the link flag, which the constructor with a
    // base and a name leaves out. OnLoaded does not go to the copy.
    for (const auto& style : styles_)
        copy.AddStyle(std::make_unique<TElementStyle>(*style));
    return copy;
}

void TElementStyleList::LoadFromRegistry(const QString& keyPath) {
    for (const auto& style : styles_) {
        const TRegistryKey key(keyPath + '\\' + style->Name);
        if (!key.Exists())
            continue;
        // The current value serves as the default in each read, so a value missing from an
        // existing key changes nothing.
        style->BackColor = key.ReadInteger("Color", style->BackColor);
        style->Font.Name = key.ReadString("FontName", style->Font.Name);
        style->Font.Bold = key.ReadBool("FontBold", style->Font.Bold);
        style->Font.Italic = key.ReadBool("FontItalic", style->Font.Italic);
        style->Font.Underline = key.ReadBool("FontUnderline", style->Font.Underline);
        style->Font.StrikeOut = key.ReadBool("FontStrikeOut", style->Font.StrikeOut);
        style->Font.Color = key.ReadInteger("FontColor", style->Font.Color);
        style->Border.Style = quint8(key.ReadInteger("BorderStyle", style->Border.Style));
        style->Border.Color = key.ReadInteger("BorderColor", style->Border.Color);
    }
    // Called once after the loop, even when no style had a key.
    if (OnLoaded)
        OnLoaded(*this);
}

void TElementStyleList::SaveToRegistry(const QString& keyPath) const {
    for (const auto& style : styles_) {
        const TRegistryKey key(keyPath + '\\' + style->Name);
        key.WriteInteger("Color", style->BackColor);
        key.WriteString("FontName", style->Font.Name);
        key.WriteBool("FontBold", style->Font.Bold);
        key.WriteBool("FontItalic", style->Font.Italic);
        key.WriteBool("FontUnderline", style->Font.Underline);
        key.WriteBool("FontStrikeOut", style->Font.StrikeOut);
        key.WriteInteger("FontColor", style->Font.Color);
        key.WriteInteger("BorderStyle", style->Border.Style);
        key.WriteInteger("BorderColor", style->Border.Color);
    }
}

QString ReportStylesKeyPath() {
    const TCommonAppSettings* settings = CommonAppSettings();
    return (settings ? settings->GetRegistryPath() : QString()) + "\\Options\\Application\\Tools\\Reports\\Styles";
}

} // namespace morvane
