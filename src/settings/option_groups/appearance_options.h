#pragma once

#include "settings/option_groups/option_group.h"

namespace morvane {

/// A named look of the windows: a widget style and a palette.
class TAppearanceScheme : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TAppearanceScheme, TSettingGroup)

    enum TPaletteKind { pkLight, pkDark, pkDesktop };
    Q_ENUM(TPaletteKind)

    /// The program's own style; any other name is one of Qt's, and an empty one leaves the choice to the desktop.
    static constexpr const char* kFlatStyle = "Flat";

    MORVANE_OPTION(QString, Name, {})
    MORVANE_OPTION(QString, Style, kFlatStyle)
    MORVANE_OPTION(TPaletteKind, Palette, pkLight)
    MORVANE_OPTION(int, AccentColor, MakeColor(0x25, 0x6B, 0xE0))
};

/// The appearance schemes and which of them is in use. The built-in ones come first; only the user's own are stored.
class TAppearanceOptions : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(morvane::TCustomCollection* Schemes READ Schemes)
public:
    MORVANE_CLASS(TAppearanceOptions, TSettingGroup)

    static constexpr int kDefaultScheme = 0;
    static constexpr int kBuiltInSchemeCount = 3;

    MORVANE_OPTION(int, ActiveScheme, kDefaultScheme)

    void SetDefaults() override;

    TCollection<TAppearanceScheme>* Schemes() const { return &schemes_; }
    TAppearanceScheme& Active() const;

    /// Puts the built-in schemes before the stored ones, and mends an active index that names none.
    void CompleteSchemes();
    /// Takes the built-in schemes out again.
    void PrepareForStoring();

private:
    mutable TCollection<TAppearanceScheme> schemes_;
};

} // namespace morvane
