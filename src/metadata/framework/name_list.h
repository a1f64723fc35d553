/// A list of names that keeps them unique, without regard to case.
#pragma once

#include "metadata/framework/nv_object_list.h"

namespace morvane {

class TNameList : public QStringList {
public:
    using QStringList::QStringList;

    QString MakeUniqueName(const QString& base, int firstNumber = -1) const {
        return FindUniqueName(base.isEmpty() ? "Name" : base, firstNumber,
                              [this](const QString& name) { return contains(name, Qt::CaseInsensitive); });
    }

    /// Adds the name, or a variant of it when it is taken; true in the second case.
    bool AddUnique(QString& name) {
        const bool taken = contains(name, Qt::CaseInsensitive);
        if (taken)
            name = MakeUniqueName(name);
        append(name);
        return taken;
    }
};

} // namespace morvane
