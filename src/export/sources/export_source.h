/// What a run needs of the place that its records come from, whichever kind it is.
#pragma once

#include "export/base/export_kinds.h"
#include "platform/data/field.h"

#include <memory>
#include <vector>

namespace morvane {

struct TExportDataSettings;

/// A column as its source describes it.
struct TSourceColumn {
    QString Name;
    QString Caption;
    TDocExportColType ColType = ectString;
    /// Only datasets and data grids have fields.
    const TField* Field = nullptr;
    /// In characters.
    int Width = 0;
    /// The most characters that a text can have.
    int Length = 0;
    bool IsVisible = true;
};

/// One pass forwards is all that is ever asked of a source.
class IExportSource {
public:
    virtual ~IExportSource() = default;

    virtual bool IsActive() const { return true; }
    virtual bool IsEmpty() const = 0;
    /// Around a run, so that controls do not repaint for every record.
    virtual void DisableControls() {}
    virtual void EnableControls() {}

    virtual std::vector<TSourceColumn> Columns() const = 0;
    /// The name of the column that a line of the field list asks for.
    virtual QString ColumnNameOf(const QString& line) const { return line; }

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    /// The text of a column without a field, in the current record.
    virtual QString Text(int /*column*/) const { return {}; }
};

/// The name of the kind in messages: "DataSet".
QString GetExportSourceName(TDocExportSource kind);

/// Raises when the reference of the chosen kind is missing. The source borrows `settings`.
std::unique_ptr<IExportSource> CreateExportSource(const TExportDataSettings& settings);

TDocExportColType GetFieldTypeColType(const TField* field);
/// Guesses the type of a column of texts from one of them.
TDocExportColType DetectColumnType(const QString& text, const QString& trueWord, const QString& falseWord);

} // namespace morvane
