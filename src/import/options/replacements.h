#pragma once

#include <QList>
#include <QString>

namespace morvane {

class TStorageItem;

/// Puts one text in place of every occurrence of another in a source value.
struct TDocImportReplacement {
    QString TextToFind;
    QString ReplaceWith;
    bool IgnoreCase = false;

    QString DisplayText() const;
    bool operator==(const TDocImportReplacement&) const = default;
};

/// Replacements that apply one after the other.
class TImportReplacements : public QList<TDocImportReplacement> {
public:
    using QList::QList;

    void Apply(QString& text) const;
    /// The first three, for a grid cell.
    QString DisplayText() const;

    /// One child "replacement" each.
    void Store(TStorageItem& item) const;
    /// Adds to those that the list has.
    void Restore(const TStorageItem& item);
};

} // namespace morvane
