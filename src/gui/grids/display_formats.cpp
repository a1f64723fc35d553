/*
 * Gives the fields of a dataset their display masks and widths, and writes cell values by those
 * masks. ApplyDataSetDisplayFormats sets on each field the mask for its type;
 * TDisplayMasks::Format later reads that mask back from the field, compiles it into a number or
 * date writer and keeps the writer for the next cell. The two meet only in the field's own
 * DisplayFormat.
 */
#include "gui/grids/display_formats.h"

#include "platform/data/dataset.h"
#include "platform/data/value.h"

#include <QScopeGuard>

namespace morvane {
namespace {

constexpr int kIntegerWidth = 10;
constexpr int kMomentWidth = 15;
constexpr int kDoublePrecision = 15;

enum class TMaskKind { None, Number, Moment };

TMaskKind MaskKindOf(TFieldType type) {
    switch (type) {
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftAutoInc: return TMaskKind::Number;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp: return TMaskKind::Moment;
    default: return TMaskKind::None;
    }
}

} // namespace

void SetFieldDisplayWidth(TField& field, const QString& format, int minimum) {
    // An empty mask has the size 0, so the minimum then decides.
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
    // With a precision of 6, a mask of 8 characters gives a width of 8; without a precision the
    // width is at least 15.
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

std::optional<QString> TDisplayMasks::Format(const TField& field, const TValue& value) const {
    const QString& mask = field.DisplayFormat();
    if (mask.isEmpty() || value.IsNull())
        return std::nullopt;
    auto found = masks_.find(&field);
    // The mask is kept beside its writer, so a field whose DisplayFormat has changed since is
    // compiled again and its entry replaced. A type of neither kind is entered too, with an empty
    // writer.
    if (found == masks_.end() || found->second.Mask != mask) {
        TCompiled compiled{mask, {}};
        if (MaskKindOf(field.DataType()) == TMaskKind::Moment)
            compiled.Writer.emplace<TDateMask>(mask, TLocale::System());
        else if (MaskKindOf(field.DataType()) == TMaskKind::Number)
            compiled.Writer.emplace<TNumberMask>(mask, TLocale::System());
        found = masks_.insert_or_assign(&field, std::move(compiled)).first;
    }
    try {
        if (const auto* number = std::get_if<TNumberMask>(&found->second.Writer))
            return number->Format(value);
        if (const auto* moment = std::get_if<TDateMask>(&found->second.Writer))
            return moment->Format(value.ToTimestamp());
    } catch (const std::exception&) {
        // A value that the mask cannot write, as a text in a number column, shows as it is.
    }
    return std::nullopt;
}

QStringList ApplyDataSetDisplayFormats(TDataSet* dataSet, const TDisplayFormats& formats) {
    QStringList applied;
    if (!dataSet)
        return applied;
    // One notice for all the fields, when the views read them again.
    dataSet->DisableControls();
    // Runs on an exception as well, which would otherwise leave the dataset with its controls
    // disabled.
    const auto enable = qScopeGuard([dataSet] { dataSet->EnableControls(); });
    // A field without a mask adds an empty string, so that an index means the same field in the
    // list and in the dataset.
    for (int index = 0; index < dataSet->FieldCount(); ++index)
        applied += ApplyFieldDisplayFormat(dataSet->Field(index), formats);
    return applied;
}

} // namespace morvane
