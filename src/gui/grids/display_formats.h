/// The masks by which a grid shows the numbers, dates and times of a dataset.
#pragma once

#include <QStringList>

namespace morvane {

class TDataSet;
class TField;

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

} // namespace morvane
