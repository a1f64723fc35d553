#include "settings/editor_model/code_snippets.h"

#include "core/storage/storage_binder.h"

namespace morvane {

namespace {

// `item` is a TOptionStorer or a TOptionRestorer. A group holds groups and snippets, each a child of its own.
void BindGroup(auto item, auto& group) {
    item.Bind("name", group.Name);
    item.Children("group", group.Groups, [](auto child, auto& inner) { child.Bind(inner); });
    item.Children("snippet", group.Snippets, [](auto child, auto& snippet) {
        child.BindOwnValue(snippet.Text);
        child.Bind("name", snippet.Name);
    });
}

} // namespace

void TCodeSnippetGroup::Store(TStorageItem& item) const {
    BindGroup(TOptionStorer(item), *this);
}

void TCodeSnippetGroup::Restore(const TStorageItem& item) {
    BindGroup(TOptionRestorer(item), *this);
}

} // namespace morvane
