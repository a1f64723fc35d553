/*
 * Derives a light and a dark palette from four shades and an accent colour, and translates between
 * TColor and QColor. MakePalette fills the roles for both themes and mixes the tones in between
 * with Blend, as the line and muted text colours do. ToQColor looks system colours up in the
 * application's current palette, so its answers change with the theme, while FromQColor yields
 * plain channel values.
 */
#include "widgets/palettes.h"

#include <QApplication>

namespace morvane {
namespace {

struct TShades {
    QColor Window;
    QColor Base;
    QColor Button;
    QColor Text;
};

// clWindow is the background of edits and lists and so maps to Base, while clBtnFace, the surface
// of dialogs, maps to Window.
constexpr std::pair<TColor, QPalette::ColorRole> kSystemColors[] = {{clWindow, QPalette::Base},
                                                                    {clWindowText, QPalette::Text},
                                                                    {clHighlight, QPalette::Highlight},
                                                                    {clHighlightText, QPalette::HighlightedText},
                                                                    {clBtnFace, QPalette::Window},
                                                                    {clBtnShadow, QPalette::Dark},
                                                                    {clGrayText, QPalette::PlaceholderText},
                                                                    {clBtnText, QPalette::ButtonText},
                                                                    {clInfoText, QPalette::ToolTipText},
                                                                    {clInfoBk, QPalette::ToolTipBase}};

QPalette MakePalette(const TShades& shades, const QColor& accent, const QColor& link) {
    QPalette palette(shades.Button, shades.Window);
    // In the light theme red goes from 245 towards 30: 245 - 215 * 0.42 = 154.7, rounded to 155.
    const QColor disabledText = Blend(shades.Window, shades.Text, 0.42);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        // Without a group, setColor writes to all groups, so the Disabled colour has to follow it.
        palette.setColor(role, shades.Text);
        palette.setColor(QPalette::Disabled, role, disabledText);
    }
    palette.setColor(QPalette::Base, shades.Base);
    palette.setColor(QPalette::AlternateBase, Blend(shades.Base, shades.Text, 0.05));
    palette.setColor(QPalette::ToolTipBase, shades.Button);
    // MutedTextColor reads Window and WindowText from this palette, so both must be set by now.
    palette.setColor(QPalette::PlaceholderText, MutedTextColor(palette));
    palette.setColor(QPalette::Highlight, accent);
    // A bright accent gets black text: 0xFFD000 has a grey of 191, while 0x0078D7 has 93 and gets
    // white.
    palette.setColor(QPalette::HighlightedText, qGray(accent.rgb()) > 160 ? Qt::black : Qt::white);
    palette.setColor(QPalette::Link, link);
    palette.setColor(QPalette::LinkVisited, link);
    palette.setColor(QPalette::Disabled, QPalette::Base, shades.Window);
    palette.setColor(QPalette::Disabled, QPalette::Button, shades.Window);
    palette.setColor(QPalette::Disabled, QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, disabledText);
    return palette;
}

} // namespace

QPalette LightPalette(const QColor& accent) {
    return MakePalette({0xF5F6F8, 0xFFFFFF, 0xFDFDFE, 0x1E232B}, accent, accent.darker(110));
}

QPalette DarkPalette(const QColor& accent) {
    return MakePalette({0x272A30, 0x1D1F24, 0x353940, 0xE6E8EC}, accent, Blend(accent, Qt::white, 0.4));
}

bool IsDark(const QPalette& palette) {
    return palette.window().color().lightness() < palette.windowText().color().lightness();
}

QColor Blend(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())};
}

QColor LineColor(const QPalette& palette) {
    // The Active text is read whatever group the palette is in, so the dimmed text of a disabled
    // widget does not weaken the line.
    return Blend(palette.window().color(), palette.color(QPalette::Active, QPalette::WindowText), 0.14);
}

QColor MutedTextColor(const QPalette& palette) {
    return Blend(palette.window().color(), palette.color(QPalette::Active, QPalette::WindowText), 0.68);
}

QColor ErrorTextColor(const QPalette& palette) {
    return IsDark(palette) ? QColor(0xFF7B72) : QColor(0xC62828);
}

QColor ToQColor(TColor color) {
    if (color == clNone || color == clDefault)
        return {};
    for (const auto& [system, role] : kSystemColors) {
        if (color == system)
            return QApplication::palette().color(role);
    }
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}

// A system colour that went through ToQColor comes back as its channels, not as the system
// constant, and clDefault comes back as clNone.
TColor FromQColor(const QColor& color) {
    return color.isValid() ? MakeColor(color.red(), color.green(), color.blue()) : clNone;
}

} // namespace morvane
