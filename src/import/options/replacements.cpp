#include "import/options/replacements.h"

#include "core/storage/storage_item.h"

#include <QStringList>

namespace morvane {

QString TDocImportReplacement::DisplayText() const {
    return TextToFind + " -> " + ReplaceWith;
}

void TImportReplacements::Apply(QString& text) const {
    for (const TDocImportReplacement& replacement : *this) {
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
    return texts.join(", ") + (size() > kShown ? "..." : "");
}

void TImportReplacements::Store(TStorageItem& item) const {
    for (const TDocImportReplacement& replacement : *this) {
        TPropertySuite& properties = item.AddChild("replacement").Properties();
        properties.Add("text_to_find", replacement.TextToFind);
        properties.Add("replace_with", replacement.ReplaceWith);
        properties.AddBool("ignore_case", replacement.IgnoreCase);
    }
}

void TImportReplacements::Restore(const TStorageItem& item) {
    for (const TStorageItem& child : item.Children()) {
        const TPropertySuite& properties = child.Properties();
        if (child.Name().compare(u"replacement", Qt::CaseInsensitive) == 0)
            append({properties.ReadString("text_to_find"), properties.ReadString("replace_with"),
                    properties.ReadBool("ignore_case")});
    }
}

} // namespace morvane
