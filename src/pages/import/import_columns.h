#pragma once

#include "gui/frames/frame_base.h"
#include "import/options/import_type.h"

namespace morvane {

class TDataFormats;
class TfrmImportColumnList;
class TImportEngine;
class TImportTargetColumns;

/// The column map of one import with the commands around it: filling, building, files and previews.
/// It edits the formats and the columns that it borrows.
class TfrmImportColumns : public TfrmBase {
    Q_OBJECT

public:
    TfrmImportColumns(TDataFormats& formats, TImportTargetColumns& columns, TImportEngine& engine,
                      QWidget* parent = nullptr);

    /// The source's file name must be that of one file, not a mask.
    void Configure(const TImportSource& source, const QStringList& sourceColumns, bool hasColumnNames);
    const QStringList& GetSourceColumns() const { return sourceColumns_; }
    /// Unmaps every column.
    void Clear();
    /// Shows the columns again after they were changed from outside.
    void Refresh();
    /// Takes over what is being typed into a cell; call it before reading or replacing the columns.
    void EndEditing();
    void SetPreviewEnabled(bool enabled);

    /// The builder has changed the map and the source columns.
    std::function<void()> OnMapChanged;
    /// The moments to prepare the engine.
    std::function<void()> OnBeforePreview;
    std::function<void()> OnBeforeViewSource;

private:
    QWidget* NewAutoFillButton();
    QWidget* NewCommandButtons();
    QWidget* NewMoreButton();
    void AskToClear();
    void BuildMap();
    void ViewDataSource();
    void PreviewResults();

    TDataFormats& formats_;
    TImportTargetColumns& columns_;
    TImportEngine& engine_;
    TfrmImportColumnList* list_;
    TImportSource source_;
    QStringList sourceColumns_;
    bool hasColumnNames_ = false;
    bool previewEnabled_ = true;
};

} // namespace morvane
