#pragma once

#include "gui/frames/frame_base.h"
#include "gui/grids/gui_controller.h"
#include "import/options/target_columns.h"
#include "pages/common/value_rows.h"

namespace morvane {

class TfrmCoreGridPresentation;

/// The rows of the column map grid. Edits go straight into the columns that it borrows.
class TImportTargetColumnsGUIController : public TCoreGuiController {
    Q_OBJECT

public:
    TImportTargetColumnsGUIController(TImportTargetColumns& columns,
                                      std::function<void(TImportTargetColumn&)> editReplacements);

    /// Plain names or key=caption entries.
    void SetSourceColumns(const QStringList& sourceColumns);
    const QStringList& SourceColumns() const { return sourceColumns_; }
    void AllowTypedSourceValues(bool allow);
    /// Follows columns that were changed from outside.
    void Reload();
    /// Null when the row's column is gone.
    TImportTargetColumn* ColumnOf(const TCoreObject* row) const;

    QVariant data(const QModelIndex& cell, int role) const override;

private:
    /// A row holds the position of its column.
    using TRow = TValueRow<int>;

    TImportTargetColumn& Target(const TRow& row) const;
    QStringList SourceTexts(const TRow& row, QString (*textOf)(const QString& entry)) const;
    void AddSourceColumns();
    void AddEmptyValuesColumn();

    TImportTargetColumns& columns_;
    QStringList sourceColumns_;
    TOwned<TValueRows<int>> rows_ = Create<TValueRows<int>>();
};

/// The grid in which the user says what feeds each column of the target.
class TfrmImportColumnList : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmImportColumnList(TImportTargetColumns& columns, QWidget* parent = nullptr);

    void SetSourceColumns(const QStringList& sourceColumns) { controller_->SetSourceColumns(sourceColumns); }
    void AllowTypedSourceValues(bool allow) { controller_->AllowTypedSourceValues(allow); }
    /// These two do nothing without source columns.
    void MapByIndex();
    void MapByName();
    void ClearMap();
    /// Null when there is none.
    TImportTargetColumn* SelectedColumn() const;
    void EditReplacements();
    /// Both ask for the file.
    void SaveMap();
    void LoadMap();
    void Refresh() { controller_->Reload(); }
    TfrmCoreGridPresentation& Grid() const { return *grid_; }

private:
    void ChangeMap(const std::function<void()>& change);

    TImportTargetColumns& columns_;
    TImportTargetColumnsGUIController* controller_;
    TfrmCoreGridPresentation* grid_;
};

} // namespace morvane
