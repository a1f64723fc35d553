/// The masks by which a grid shows the numbers, dates and times of a dataset.
#pragma once

#include "platform/text/date_mask.h"
#include "platform/text/number_mask.h"

#include <QStringList>
#include <optional>
#include <unordered_map>
#include <variant>

namespace morvane {

class TDataSet;
class TField;
class TValue;

struct TDisplayFormats {
    QString Integer;
    QString Float;
    QString DateTime;
    QString Date;
    QString Time;
};

/// Makes the field as wide as the mask, and no narrower than the minimum.
void SetFieldDisplayWidth(TField& field, const QString& format, int minimum);
/// Fits the field's width to the mask of its type and returns that mask, for the column that shows it. A field of
/// another type stays as it is, and has none.
QString ApplyFieldDisplayFormat(TField& field, const TDisplayFormats& formats);
/// The same for every field, in their order; nothing without a dataset.
QStringList ApplyDataSetDisplayFormats(TDataSet* dataSet, const TDisplayFormats& formats);

/// Writes values by the display masks of their fields, compiling each mask once. A grid keeps one for its cells.
class TDisplayMasks {
public:
    /// Nothing when the field has no mask, or its mask does not fit the value: the cell then shows the value's own
    /// text.
    std::optional<QString> Format(const TField& field, const TValue& value) const;
    void Clear() { masks_.clear(); }

private:
    struct TCompiled {
        QString Mask;
        std::variant<std::monostate, TNumberMask, TDateMask> Writer;
    };

    mutable std::unordered_map<const TField*, TCompiled> masks_;
};

} // namespace morvane
