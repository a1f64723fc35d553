/*
 * Reads and writes the XML tree behind job templates and offers small helpers for walking it.
 */
#include "wizard/jobs/common/template_file.h"

#include "core/storage/xml_storage.h"
#include "core/text/strings.h"
#include "platform/text/format.h"

namespace morvane {

TStorageItem ReadTemplateTree(const QString& fileName, const QString& rootName) {
    TStorageItem root;
    TRealXMLRestorer(fileName).Restore(root);
    // Only roots that begin with "mv_" are held to the expected name. For "mv_blobs_import", a
    // file rooted "mv_blobs_export" is refused, while one rooted "root" goes on to the next check.
    if (root.Name().startsWith(u"mv_", Qt::CaseInsensitive) && !SameText(root.Name(), rootName))
        throw EError(Format("%s is a template of another kind of job (%s)", fileName, root.Name()));
    if (!root.FindChild("items"))
        throw EError(Format("Template %s has no items element", fileName));
    root.RefuseUnreadableNumbers();
    return root;
}

void WriteTemplateTree(const QString& fileName, const TStorageItem& root) {
    TXMLStorer(fileName).Store(root);
}

void RestoreChild(IStorable& object, const TStorageItem& parent, const QString& name) {
    // An absent element leaves the object with the values it already has.
    if (const TStorageItem* child = parent.FindChild(name))
        object.Restore(*child);
}

std::vector<const TStorageItem*> ChildrenNamed(const TStorageItem& parent, const QString& name) {
    std::vector<const TStorageItem*> children;
    for (const TStorageItem& child : parent.Children()) {
        // The pointers lead into the parent's own children, so the parent must outlive the result
        // and stay unchanged.
        if (SameText(child.Name(), name))
            children.push_back(&child);
    }
    return children;
}

void AddTextChild(TStorageItem& parent, const QString& name, const QString& text) {
    if (!text.isEmpty())
        parent.AddChild(name, text);
}

} // namespace morvane
