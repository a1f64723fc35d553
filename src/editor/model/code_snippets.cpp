/*
 * Saves a tree of snippet groups to storage items and reads it back, one recursive call for each
 * nested group.
 */
#include "editor/model/code_snippets.h"

namespace morvane {

void TCodeSnippetGroup::Store(TStorageItem& item) const {
    item.Properties().WriteString("name", Name);
    for (const TCodeSnippetGroup& group : Groups)
        group.Store(item.AddChild("group"));
    for (const TCodeSnippet& snippet : Snippets)
        item.AddChild("snippet", snippet.Text).Properties().WriteString("name", snippet.Name);
}

// Appends to Groups and Snippets without emptying them, so it is meant for a new group; children
// of other names are skipped.
void TCodeSnippetGroup::Restore(const TStorageItem& item) {
    Name = item.Properties().ReadString("name");
    for (const TStorageItem& child : item.Children()) {
        if (child.Name() == "group")
            Groups.emplace_back().Restore(child);
        else if (child.Name() == "snippet")
            Snippets.push_back({child.Properties().ReadString("name"), child.Value()});
    }
}

} // namespace morvane
