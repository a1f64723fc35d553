/// Named pieces of text, in nested groups, that the user inserts into an editor.
#pragma once

#include "core/storage/storage_item.h"

#include <vector>

namespace morvane {

struct TCodeSnippet {
    QString Name;
    QString Text;
};

class TCodeSnippetGroup : public IStorable {
public:
    void Store(TStorageItem& item) const override;
    /// Appends to what the group holds.
    void Restore(const TStorageItem& item) override;

    QString Name;
    std::vector<TCodeSnippetGroup> Groups;
    std::vector<TCodeSnippet> Snippets;
};

} // namespace morvane
