#include "gui/grids/display_formats.h"

#include "platform/data/dataset.h"

#include <QScopeGuard>

namespace morvane {
namespace {

constexpr int kIntegerWidth = 10;
constexpr int kMomentWidth = 15;
constexpr int kDoublePrecision = 15;

} // namespace

void SetFieldDisplayWidth(TField& field, const QString& format, int minimum) {
    field.SetDisplayWidth(std::max(int(format.size()), minimum));
}

QString ApplyFieldDisplayFormat(TField& field, const TDisplayFormats& formats) {
    const auto apply = [&field](const QString& format, int minimum) {
        SetFieldDisplayWidth(field, format, minimum);
        field.SetDisplayFormat(format);
        return format;
    };
    switch (field.DataType()) {
    case ftFloat:
    case ftCurrency: return apply(formats.Float, field.Def().Precision > 0 ? field.Def().Precision : kDoublePrecision);
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftAutoInc: return apply(formats.Integer, kIntegerWidth);
    case ftDate: return apply(formats.Date, kMomentWidth);
    case ftTime: return apply(formats.Time, kMomentWidth);
    case ftDateTime:
    case ftTimeStamp: return apply(formats.DateTime, kMomentWidth);
    default: return {};
    }
}

QStringList ApplyDataSetDisplayFormats(TDataSet* dataSet, const TDisplayFormats& formats) {
    QStringList applied;
    if (!dataSet)
        return applied;
    // One notice for all the fields, when the views read them again.
    dataSet->DisableControls();
    const auto enable = qScopeGuard([dataSet] { dataSet->EnableControls(); });
    for (int index = 0; index < dataSet->FieldCount(); ++index)
        applied += ApplyFieldDisplayFormat(dataSet->Field(index), formats);
    return applied;
}

} // namespace morvane
