/*
 * Reads a job template into a tree, refusing an unsuitable one before a job takes anything from
 * it, and writes such a tree back.
 */
#include "jobs/common/template_file.h"

#include "core/storage/xml_storage.h"
#include "core/text/strings.h"
#include "platform/text/format.h"

namespace morvane {

TStorageItem ReadTemplateTree(const QString& fileName, const QString& rootName) {
    TStorageItem root;
    TRealXMLRestorer(fileName).Restore(root);
    // If "mv_a" is expected, a root "MV_B" is refused, while "data" passes.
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

} // namespace morvane
