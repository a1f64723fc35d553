/// A snapshot of an object's settings, from which a cancelled edit is undone.
#pragma once

#include "metadata/framework/object_link.h"

#include <QVariantHash>

namespace morvane {

/// One shape serves every kind: a class files what it adds under keys of its own.
struct TNvObjectKeeper {
    /// Snapshots an object that the kept one owns, such as a field's data type.
    void KeepPart(const QString& role, const TNvObject& part);
    /// Does nothing when no such part was kept.
    void RestorePart(const QString& role, TNvObject& part) const;

    QString Name;
    QVariantHash Values;
    /// The object that a wrapper stands for.
    TNvObjectLink Link;
    /// The items of a list.
    std::vector<TNvObjectKeeper> Items;
    QHash<QString, std::shared_ptr<const TNvObjectKeeper>> Parts;
};

TNvObjectKeeper CreateObjectKeeper(const TNvObject& object);

} // namespace morvane
