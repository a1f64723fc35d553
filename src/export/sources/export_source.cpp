/*
 * Puts datasets, data grids, list views, string grids and custom sources behind one interface, so
 * that a run can read them all alike. CreateExportSource picks the adapter by the kind in the
 * settings and raises if its object is missing. The adapters hold references, so the settings and
 * the controls must outlive them. Dataset and grid columns carry a field, while the others deliver
 * texts through Text for the current record. The two type functions at the end give a column its
 * type, from its field or from a sample text.
 */
#include "export/sources/export_source.h"

#include "export/base/export_messages.h"
#include "export/base/export_settings.h"
#include "export/sources/custom_source.h"
#include "export/sources/export_views.h"
#include "platform/data/dataset.h"
#include "platform/text/date_mask.h"
#include "platform/text/format.h"
#include "platform/text/number_mask.h"

namespace morvane {
namespace {

/// The text length of a column that declares none.
constexpr int kMaxViewTextLength = 255;

// Shared by the dataset and the data grid, which then lays its own settings over the result. The
// pointer to the field stays in the column, so the field must live as long as the description is
// used.
TSourceColumn DescribeField(const TField& field) {
    return {.Name = field.FieldName(),
            .Caption = field.DisplayLabel(),
            .ColType = GetFieldTypeColType(&field),
            .Field = &field,
            .Width = field.DisplayWidth(),
            .Length = field.Size(),
            .IsVisible = field.Visible()};
}

class TDataSetSource : public IExportSource {
public:
    explicit TDataSetSource(TDataSet& dataSet) : dataSet_(dataSet) {}

    bool IsActive() const override { return dataSet_.Active(); }
    // A forward-only dataset at its end has nothing more to give, whatever it has given before.
    bool IsEmpty() const override { return dataSet_.Eof() && (dataSet_.IsUniDirectional() || dataSet_.Bof()); }
    void First() override { dataSet_.First(); }
    void Next() override { dataSet_.Next(); }
    bool Eof() const override { return dataSet_.Eof(); }

    std::vector<TSourceColumn> Columns() const override {
        std::vector<TSourceColumn> columns;
        for (int index = 0; index < dataSet_.FieldCount(); ++index)
            columns.push_back(DescribeField(dataSet_.Field(index)));
        return columns;
    }

    /// A line is "field" or "field=alias", but the name of an expression can hold the sign itself.
    QString ColumnNameOf(const QString& line) const override {
        // The whole line is tried first: a field named "A=B" is found as it stands, while
        // "Name=Alias" with no such field is cut to "Name". A line without the sign comes back
        // whole.
        return dataSet_.FindField(line) ? line : line.section(u'=', 0, 0);
    }

private:
    TDataSet& dataSet_;
};

// Moves through the grid's dataset with the inherited methods; only the columns and the switching
// of the controls come from the grid.
class TDBGridSource : public TDataSetSource {
public:
    // The dataset is dereferenced here, so the grid must have one. CreateExportSource checks that
    // before it builds this source.
    explicit TDBGridSource(IExportDBGrid& grid) : TDataSetSource(*grid.DataSet()), grid_(grid) {}

    void DisableControls() override { grid_.DisableControls(); }
    void EnableControls() override { grid_.EnableControls(); }

    std::vector<TSourceColumn> Columns() const override {
        std::vector<TSourceColumn> columns;
        for (const TExportGridColumn& shown : grid_.Columns()) {
            // A grid column without a field has nothing to describe and is left out, so positions
            // in the result can differ from those in the grid.
            if (!shown.Field)
                continue;
            TSourceColumn& column = columns.emplace_back(DescribeField(*shown.Field));
            // Title, width and visibility are the grid's; name, type and field stay those of the
            // dataset.
            column.Caption = shown.Title;
            column.Width = shown.Width;
            // A field of size 4000 is cut to 255 here, one of size 20 keeps its 20. The plain
            // dataset source has no such limit.
            column.Length = std::min(column.Length, kMaxViewTextLength);
            column.IsVisible = shown.Visible;
        }
        return columns;
    }

private:
    IExportDBGrid& grid_;
};

/// The rows `first` to `end` of a control that holds texts.
class TTextRowsSource : public IExportSource {
public:
    // Until First is called, the source stands on the control's current row, but never on a fixed
    // one: with one fixed row, a current row of 0 becomes 1, and 5 stays 5. The end is taken once,
    // so rows added later are not visited.
    TTextRowsSource(const TExportDataSettings& settings, int first, int end, int current)
        : settings_(settings), first_(first), end_(end), row_(std::max(first, current)) {}

    bool IsEmpty() const override { return first_ >= end_; }
    void First() override { row_ = first_; }
    void Next() override { ++row_; }
    bool Eof() const override { return row_ >= end_; }

protected:
    const TExportDataSettings& Settings() const { return settings_; }
    int Row() const { return row_; }

    // Text is the derived class's, so this must not be called from a constructor. The type is
    // guessed from the current row alone, and calling Columns on another row can give other types.
    TSourceColumn Describe(int column, const QString& name, const QString& caption, int width) const {
        const TDocExportFormats& formats = settings_.Formats;
        // Past the last row there is no text to look at, so the columns of an empty control are
        // strings.
        const bool detects = settings_.AutoCalcStrType && !Eof();
        return {.Name = name,
                .Caption = caption,
                .ColType =
                    detects ? DetectColumnType(Text(column), formats.BooleanTrue, formats.BooleanFalse) : ectString,
                .Width = width,
                .Length = kMaxViewTextLength};
    }

private:
    const TExportDataSettings& settings_;
    int first_;
    int end_;
    int row_;
};

class TListViewSource : public TTextRowsSource {
public:
    explicit TListViewSource(const TExportDataSettings& settings)
        : TTextRowsSource(settings, 0, settings.ListView->ItemCount(), 0), view_(*settings.ListView) {}

    void DisableControls() override { view_.BeginUpdate(); }
    void EnableControls() override { view_.EndUpdate(); }
    QString Text(int column) const override { return view_.ItemText(Row(), column); }

    std::vector<TSourceColumn> Columns() const override {
        std::vector<TSourceColumn> columns;
        for (int index = 0; index < view_.ColumnCount(); ++index) {
            // The caption doubles as the name, so two columns with equal captions have equal names
            // too.
            const QString caption = view_.ColumnCaption(index);
            columns.push_back(Describe(index, caption, caption, view_.ColumnWidth(index)));
        }
        return columns;
    }

private:
    IExportListView& view_;
};

class TStringGridSource : public TTextRowsSource {
public:
    TStringGridSource(const TExportDataSettings& settings, const IExportStringGrid& grid)
        : TTextRowsSource(settings, grid.FixedRows(), grid.RowCount(), grid.CurrentRow()), grid_(grid) {}

    QString Text(int column) const override { return grid_.Cell(column, Row()); }

    std::vector<TSourceColumn> Columns() const override {
        std::vector<TSourceColumn> columns;
        const int captionRow = Settings().CaptionRow;
        for (int index = 0; index < grid_.ColCount(); ++index) {
            // A negative caption row means that the grid has no captions: column 2 is then called
            // "ColNo_2". The name is "Field2" in both cases, and ColumnNameOf relies on that form.
            const QString caption = captionRow < 0 ? Format("ColNo_%d", index) : grid_.Cell(index, captionRow);
            columns.push_back(Describe(index, Format("Field%d", index), caption, grid_.ColWidth(index)));
        }
        return columns;
    }

    /// A bare number names the column too.
    QString ColumnNameOf(const QString& line) const override {
        // "2" becomes "Field2", the name that Columns gives to that index; "Field2" is no number
        // and passes unchanged. The index is not checked against the column count.
        bool isNumber = false;
        const int index = line.toInt(&isNumber);
        return isNumber ? Format("Field%d", index) : line;
    }

private:
    const IExportStringGrid& grid_;
};

class TCustomSource : public IExportSource {
public:
    explicit TCustomSource(TExportCustomSource& source) : source_(source) {}

    // Whether there are records shows in Eof instead, which is true from the start when no handler
    // is set.
    bool IsEmpty() const override { return false; }
    void First() override { source_.First(); }
    void Next() override { source_.Next(); }
    bool Eof() const override { return source_.Eof(); }
    QString Text(int column) const override { return source_.GetValue(column); }

    std::vector<TSourceColumn> Columns() const override {
        std::vector<TSourceColumn> columns;
        for (int index = 0; index < source_.ColumnCount(); ++index) {
            // No column is skipped, so a position in this list is also the index that Text hands
            // to GetValue.
            const TExportCustomColumn& column = source_.Column(index);
            columns.push_back({.Name = column.ColumnName(),
                               .Caption = column.Caption,
                               .ColType = column.ColumnType,
                               .Width = column.Width,
                               .Length = std::min(column.Size, kMaxViewTextLength)});
        }
        return columns;
    }

private:
    TExportCustomSource& source_;
};

} // namespace

QString GetExportSourceName(TDocExportSource kind) {
    // The names stand in the order of the enum's values, and a new kind needs its name at the same
    // place. A value outside the list gives an empty text.
    return QStringList{"DataSet", "ListView", "DBGrid", "StringGrid", "CustomSource"}.value(kind);
}

// Only the reference that belongs to the chosen kind counts. When it is null, none of the later
// tests can match, and control reaches the throw at the end.
std::unique_ptr<IExportSource> CreateExportSource(const TExportDataSettings& settings) {
    const TDocExportSource kind = settings.ExportSource;
    if (kind == esDataSet && settings.DataSet)
        return std::make_unique<TDataSetSource>(*settings.DataSet);
    if (kind == esListView && settings.ListView)
        return std::make_unique<TListViewSource>(settings);
    // A grid without a dataset is treated like a missing grid, since its source needs both.
    if (kind == esDBGrid && settings.DBGrid && settings.DBGrid->DataSet())
        return std::make_unique<TDBGridSource>(*settings.DBGrid);
    if (kind == esStringGrid && settings.StringGrid)
        return std::make_unique<TStringGridSource>(settings, *settings.StringGrid);
    if (kind == esCustom && settings.CustomSource)
        return std::make_unique<TCustomSource>(*settings.CustomSource);
    throw EError(Format(DocExportLoadStr(emSourceNotAssigned), GetExportSourceName(kind)));
}

TDocExportColType GetFieldTypeColType(const TField* field) {
    // A null field is handled as ftUnknown and ends in the default case.
    switch (field ? field->DataType() : ftUnknown) {
    case ftString:
    case ftBlob:
    case ftMemo:
    case ftWideMemo:
    case ftWideString:
    case ftOraBlob:
    case ftOraClob:
    case ftGuid: return ectString;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc: return ectInteger;
    case ftLargeint: return ectBigint;
    case ftFloat:
    case ftBCD:
    case ftFMTBcd: return ectFloat;
    case ftCurrency: return ectCurrency;
    case ftDate: return ectDate;
    case ftTime: return ectTime;
    case ftDateTime:
    case ftTimeStamp: return ectDateTime;
    case ftBoolean: return ectBoolean;
    default: return ectUnknown;
    }
}

// The tests run from the narrowest type to the widest, and the first match wins. With "1" as the
// true word, "1" is a boolean and not an integer.
TDocExportColType DetectColumnType(const QString& text, const QString& trueWord, const QString& falseWord) {
    if (text.isEmpty())
        return ectString;
    if (QStringList{trueWord, falseWord}.contains(text, Qt::CaseInsensitive))
        return ectBoolean;
    bool isInteger = false;
    // This reads 32 bits: "2147483647" is an integer, while "2147483648" fails here and goes on to
    // the number mask.
    text.toInt(&isInteger);
    if (isInteger)
        return ectInteger;
    if (TNumberMask({}, TLocale::System()).Parse(text))
        return ectFloat;
    const std::optional<TTimestamp> moment = ParseLocaleDateTime(text, TLocale::System());
    if (!moment)
        return ectString;
    // A part equal to its default value counts as not given. A date with the default time is a
    // date, a time with the default date is a time, and when both parts are default the date wins,
    // as it is tested first.
    if (moment->Time == TTime())
        return ectDate;
    return moment->Date == TDate() ? ectTime : ectDateTime;
}

} // namespace morvane
