#pragma once

#include "core/objects/item_collection.h"

namespace morvane {

/// One column of an export source as the user has set it up.
class TExportField : public TNvItem {
public:
    MORVANE_CLASS(TExportField, TNvItem)

    explicit TExportField(const QString& name = {}) : TNvItem(name), Caption(name) {}

    void Assign(const TPersistent& source) override {
        Inherited::Assign(source);
        const auto& field = *As<const TExportField>(&source);
        Caption = field.Caption;
        Width = field.Width;
        Alignment = field.Alignment;
    }

    QString Caption;
    int Width = 0;
    /// 0 left, 1 right, 2 centre.
    int Alignment = 0;
};

using TExportFields = TNvCollectionOf<TExportField>;

} // namespace morvane
