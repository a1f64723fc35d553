/*
 * Keeps the list of appearance schemes with the three built-in ones in front. CompleteSchemes puts
 * them in, and PrepareForStoring takes them out before the list is stored.
 */
#include "settings/option_groups/appearance_options.h"

namespace morvane {
namespace {

struct TBuiltInScheme {
    const char* Name;
    const char* Style;
    TAppearanceScheme::TPaletteKind Palette;
};

constexpr TBuiltInScheme kBuiltInSchemes[TAppearanceOptions::kBuiltInSchemeCount] = {
    {"Light", TAppearanceScheme::kFlatStyle, TAppearanceScheme::pkLight},
    {"Dark", TAppearanceScheme::kFlatStyle, TAppearanceScheme::pkDark},
    {"Desktop", "", TAppearanceScheme::pkDesktop}};

} // namespace

void TAppearanceOptions::SetDefaults() {
    schemes_.Clear();
    ActiveScheme = kDefaultScheme;
    CompleteSchemes();
}

TAppearanceScheme& TAppearanceOptions::Active() const {
    return *schemes_.GetItem(ActiveScheme);
}

// Call it only while the built-in schemes are absent, since each call inserts three more.
void TAppearanceOptions::CompleteSchemes() {
    int index = 0;
    for (const TBuiltInScheme& builtIn : kBuiltInSchemes) {
        TAppearanceScheme* scheme = schemes_.Insert(index++);
        scheme->Name = builtIn.Name;
        scheme->Style = builtIn.Style;
        scheme->Palette = builtIn.Palette;
    }
    // Checked after the insertion, because the index counts the built-in schemes too: with two
    // stored ones, 0 to 4 are valid.
    if (ActiveScheme < 0 || ActiveScheme >= schemes_.GetCount())
        ActiveScheme = kDefaultScheme;
}

void TAppearanceOptions::PrepareForStoring() {
    for (int removed = 0; removed < kBuiltInSchemeCount; ++removed)
        schemes_.Delete(0);
}

} // namespace morvane
