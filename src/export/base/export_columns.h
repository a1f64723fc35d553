/// The columns of a run and the cells of its current record.
#pragma once

#include "export/base/export_settings.h"
#include "platform/data/field.h"

#include <vector>

namespace morvane {

class IExportSource;

struct TDocExportColumn {
    /// The position among the exported columns, and the one in the source.
    int Index = 0;
    int ColumnIndex = 0;
    TDocExportColType ColType = ectString;
    /// Only datasets and data grids have fields.
    const TField* Field = nullptr;
    TFieldType FieldType = ftUnknown;
    QString Name;
    QString Caption;
    /// In characters.
    int Width = 0;
    TDocExportColAlign ColAlign = ecaLeft;
    /// Empty leaves the mask to the value formats.
    QString Format;
    /// The most characters that a text of the column can have.
    int Length = 0;
    /// For writers that measure their texts.
    int MeasuredWidth = 0;
    bool IsVisible = true;

    bool AllowFormat() const { return ColType <= ectDateTime; }
    bool IsNumeric() const { return ColType <= ectCurrency; }
    bool IsDateOrTime() const { return AllowFormat() && !IsNumeric(); }
    bool IsString() const { return ColType == ectString; }
    bool IsBlob() const { return IsBlobType(FieldType); }
    bool IsMemo() const { return IsMemoType(FieldType); }
};

class TDocExportColumns : public std::vector<TDocExportColumn> {
public:
    /// A line of the field list that names no column is dropped.
    void Fill(const IExportSource& source, const TExportDataSettings& settings, const TWriterTraits& traits);

    int Count() const { return int(size()); }
    /// Ignores case; -1 when there is none.
    int IndexOfName(const QString& name) const;
    bool ContainsBlob() const;
    void ClearMeasures();
};

struct TDocExportCol {
    QString Name;
    /// The position of its column among the exported ones.
    int ColumnIndex = -1;
    /// The value as formatted text.
    QString Data;

    /// The raw value, valid until the source moves. A text of a control that spells no value of its type has none.
    const TValue& Value() const { return borrowed_ ? *borrowed_ : parsed_; }
    /// Only a field can be NULL.
    bool IsNull() const { return borrowed_ && borrowed_->IsNull(); }

private:
    friend class TExportCursor;
    const TValue* borrowed_ = nullptr;
    TValue parsed_;
};

/// One cell for each column, in their order.
using TDocExportRow = std::vector<TDocExportCol>;

/// "Integer", "Float", ... as XML and JSON documents name the types.
QString GetColTypeName(TDocExportColType type);
/// The characters that the largest number of `size` bytes takes in a mask.
int GetNumberFormatWidth(int size, const QString& format);
/// By the first letter of "Center" or "Right", in any case; anything else is left.
TDocExportColAlign TextToColAlign(const QString& text);

} // namespace morvane
