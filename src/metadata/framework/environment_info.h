/// Decides which objects a tree or list shows, and in which colour and style.
#pragma once

#include "metadata/framework/nv_object.h"

namespace morvane {

/// What a view needs to draw an object's name.
struct TNvObjectFont {
    TColor Color = clWindowText;
    TNvFontStyle Style;
};

class TNvEnvironmentInfo {
public:
    virtual ~TNvEnvironmentInfo() = default;

    virtual bool IsVisible(const TNvObject* object) const;
    TColor GetColor(const TNvObject* object) const;
    TNvFontStyle GetStyle(const TNvObject* object) const;
    /// Leaves the font alone for an object that is missing or on its way out.
    void ApplyFont(const TNvObject* object, TNvObjectFont& font) const;

    bool HideDisabled = true;
    bool HideUnmatched = true;
    bool OnlyMarked = false;
    bool ShowEmpty = true;
    bool ShowSystemObjects = true;
    /// A colour given here wins over the object's own.
    std::function<std::optional<TColor>(const TNvObject&)> OnGetColor;

protected:
    virtual bool ShowsEmpty() const { return ShowEmpty; }
    virtual bool IsSystemObject(const TNvObject& /*object*/) const { return false; }
    virtual TColor GetObjectTextColor(const TNvObject& object) const { return object.GetTextColor(); }
    virtual TNvFontStyle GetObjectFontStyle(const TNvObject& object) const { return object.GetFontStyle(); }
};

} // namespace morvane
