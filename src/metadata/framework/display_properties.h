/// How a kind of object is captioned and drawn in trees, lists and menus.
#pragma once

#include "platform/color.h"

#include <QString>

#include <array>

namespace morvane {

/// Which of a kind's images is wanted.
enum TDisplayState { disNormal, disCreate, disEdit, disDrop, disItem };

struct TNvFontStyle {
    bool Bold = false;
    bool StrikeOut = false;

    bool operator==(const TNvFontStyle&) const = default;
};

inline constexpr int kPlainObjectImage = 61;
inline constexpr int kPlainListImage = 62;

struct TNvDisplayProperties {
    const char* Caption = "";
    /// The language key of the caption.
    const char* Key = "";
    /// By TDisplayState; -1 for none.
    std::array<int, 5> Images = {kPlainObjectImage, -1, -1, -1, -1};
    /// The creating action reads "Add New" instead of "Create New".
    bool PrefersAddNewCaption = false;
    bool IsFilterable = true;
    /// Stays visible when system objects are hidden.
    bool ShownWhenSystem = false;

    // Marks of an object's state. clNone leaves the choice to the user's settings.
    TColor TextColor = clWindowText;
    TColor UnloadedColor = clNone;
    TColor NewColor = clWindowText;
    TColor ModifiedColor = clWindowText;
    TColor SystemColor = clNone;
    TColor DroppedColor = clGrayText;
    TNvFontStyle ModifiedFontStyle = {.Bold = true};
    TNvFontStyle DroppedFontStyle = {.StrikeOut = true};
};

inline constexpr TNvDisplayProperties kPlainObjectDisplay;
inline constexpr TNvDisplayProperties kPlainListDisplay = {.Images = {kPlainListImage, -1, -1, -1, kPlainObjectImage}};

} // namespace morvane
