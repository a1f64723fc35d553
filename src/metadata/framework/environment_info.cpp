/*
 * Combines the view's switches with each object's own state to decide what is shown and how its
 * name is drawn. The public methods handle null and overrides, then defer to the protected
 * virtuals.
 */
#include "metadata/framework/environment_info.h"

namespace morvane {

bool TNvEnvironmentInfo::IsVisible(const TNvObject* object) const {
    if (!object || (HideDisabled && !object->IsEnabled()) || (HideUnmatched && !object->MatchesFilter()) ||
        (OnlyMarked && !object->IsMarked()) || (!ShowSystemObjects && IsSystemObject(*object)))
        return false;
    // Emptiness is weighed last: an object without child items still shows if either its kind or
    // the view allows it.
    return object->IsAlwaysShown() || ShowsEmpty() || !object->HasNoChildItems();
}

TColor TNvEnvironmentInfo::GetColor(const TNvObject* object) const {
    if (!object)
        return clWindowText;
    // An empty answer from the callback means no opinion, so the object's own colour applies.
    const std::optional<TColor> chosen = OnGetColor ? OnGetColor(*object) : std::nullopt;
    return chosen ? *chosen : GetObjectTextColor(*object);
}

TNvFontStyle TNvEnvironmentInfo::GetStyle(const TNvObject* object) const {
    return object ? GetObjectFontStyle(*object) : TNvFontStyle();
}

void TNvEnvironmentInfo::ApplyFont(const TNvObject* object, TNvObjectFont& font) const {
    if (object && !object->IsDestroying())
        font = {GetColor(object), GetStyle(object)};
}

} // namespace morvane
