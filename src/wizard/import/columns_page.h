#pragma once

#include "jobs/import/import_items.h"
#include "wizard/import/items_page.h"

#include <QPointer>

namespace morvane {

class TfrmImportColumns;
class TMemoryTable;

/// Edits a copy of the column map and the data formats of one item.
class TfrmMVImportItemProperties : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmMVImportItemProperties(TImportEngine& engine, QWidget* parent = nullptr);
    ~TfrmMVImportItemProperties() override;

    /// Drops what was not saved. Null shows no columns.
    void Load(TImportItem* item);
    void Save();

private:
    QPointer<TImportItem> item_;
    TImportTargetColumns columns_;
    TDataFormats formats_{TDataFormats::ImportDefaults};
    TfrmImportColumns* editor_;
};

/// The page that says which source column feeds each column of each target.
class TfrmMVImportColumns : public TfrmMVImportItemsPage {
    Q_OBJECT

public:
    explicit TfrmMVImportColumns(TImportJob& job, QWidget* parent = nullptr);

    /// The editor holds a map only between these two, so that it cannot bring back one that another page has cleared.
    void BeginEditing();
    void EndEditing();
    /// Puts the editor's map into its item.
    void SaveMap();
    bool AllMapsFilled() const;

private:
    using TPreviewReader = std::function<std::unique_ptr<TMemoryTable>(TImportItem&)>;

    QLayout* NewCommands();
    void ShowCurrentMap();
    void ChangeAllMaps(const std::function<void(TImportItem&)>& change);
    void FillAllMaps(void (TImportItem::*fill)());
    void ClearAllMaps();
    void ViewDataSources();
    void PreviewAllResults();
    void ShowPreviews(const QString& captionFormat, const TPreviewReader& read);

    TImportEngine& engine_;
    TfrmMVImportItemProperties* map_;
    bool editing_ = false;
};

} // namespace morvane
