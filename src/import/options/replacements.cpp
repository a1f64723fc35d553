/*
 * Applies an ordered list of text replacements to a value, describes it for display, and stores or
 * restores it through one shared binding.
 */
#include "import/options/replacements.h"

#include "core/storage/storage_binder.h"

#include <QStringList>

namespace morvane {

namespace {

// `item` is a TOptionStorer or a TOptionRestorer.
void BindReplacements(auto item, auto& replacements) {
    // Storing and restoring share these keys, so changing one makes stored replacements under the
    // old key unreadable.
    item.Children(
        "replacement", replacements,
        [](auto child, auto& replacement) {
            child.Bind("text_to_find", replacement.TextToFind);
            child.Bind("replace_with", replacement.ReplaceWith);
            child.Bind("ignore_case", replacement.IgnoreCase);
        },
        [](auto& list, auto) { return &list.emplace_back(); });
}

} // namespace

QString TDocImportReplacement::DisplayText() const {
    return TextToFind + " -> " + ReplaceWith;
}

// Each replacement works on the result of those before it: with a -> b and then b -> c, "ab"
// becomes "bb" and then "cc". The order of the list therefore matters.
void TImportReplacements::Apply(QString& text) const {
    for (const TDocImportReplacement& replacement : *this) {
        // Qt would insert the new text around every character if the text to find were empty.
        if (!replacement.TextToFind.isEmpty())
            text.replace(replacement.TextToFind, replacement.ReplaceWith,
                         replacement.IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
}

QString TImportReplacements::DisplayText() const {
    constexpr qsizetype kShown = 3;
    QStringList texts;
    for (const TDocImportReplacement& replacement : mid(0, kShown))
        texts << replacement.DisplayText();
    // A fourth replacement shows only as the closing dots.
    return texts.join(", ") + (size() > kShown ? "..." : "");
}

void TImportReplacements::Store(TStorageItem& item) const {
    BindReplacements(TOptionStorer(item), *this);
}

// Restored replacements come after those that the list has.
void TImportReplacements::Restore(const TStorageItem& item) {
    BindReplacements(TOptionRestorer(item), *this);
}

} // namespace morvane
