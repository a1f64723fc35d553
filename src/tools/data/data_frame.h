/// The rows of one engine dataset in an editable grid: one tab per result set, a table or card view, a navigator, a
/// paging bar, a status bar, a hint while the grid runs in simple mode and a warning for a table without a primary
/// key; its commands are the actions of its context menu.
#pragma once

#include "core/system/clipboard.h"
#include "gui/frames/frame_base.h"
#include "gui/grids/data_grid/grid_columns.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QTabBar;
class QToolBar;
class QWidget;

namespace morvane {

class IDataContainer;
class ILimitNavigator;
class TDataSet;
class TEngDataset;
class TEngDatasetMetadata;
class TField;
class TCallbackDataLink;
class TDBAProfileDirs;
class TfrmcxGrid;
struct TFilterGroup;
class TfrmLimitNavigator;
class TfrmModernInfoPanel;
class TfrmPopupGrid;
class TMetaDatabase;
class TNvObject;

/// One foreign key of the result, whose referenced rows drop down from its columns.
struct TLookupInfo {
    QString SQL;
    /// The referenced table's columns, in key order.
    QStringList KeyColumns;
    /// The result's fields of the key, in the same order.
    std::vector<TField*> Fields;
    QString StorageKey;
    std::unique_ptr<TEngDataset> Dataset;
    std::unique_ptr<TfrmPopupGrid> Popup;

    TLookupInfo();
    ~TLookupInfo();
    /// "Lookup\" and the field names joined by "_".
    QString GetStorageSubKey() const;
    /// Goes to the referenced row of the current values; false when they refer to none (a NULL refers to none).
    bool LocateCurrent();
    void RestorePopupLayout();
    void StorePopupLayout(const QString& key) const;
};

/// The fields whose BLOBs the grid shows as pictures.
struct TInlineImageInfo {
    QString FieldName;
    TImageFitMode FitMode = TImageFitMode::Original;
    int RowHeight = 0;
};

class TfrmData : public TfrmBase, public IClipboardRoutines {
public:
    explicit TfrmData(QWidget* parent = nullptr);
    ~TfrmData() override;

    /// Borrows everything. The dataset must be open; binding the one already bound changes only what the export
    /// and import commands may do.
    void SetDataSet(TEngDataset* dataset, TMetaDatabase* database, bool exportAvailable, bool importAvailable,
                    bool readOnly, ILimitNavigator* limitNavigator = nullptr, TEngDatasetMetadata* metadata = nullptr,
                    const IDataContainer* sourceObject = nullptr);
    TEngDataset* GetDataset() const { return dataset_; }
    TfrmcxGrid& GetGrid() const { return *grid_; }

    bool GetReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool IsCardView() const;
    void SetViewStyle(bool card, bool notify);
    bool IsSimpleMode() const;
    void SwitchToFullMode();
    void CancelFetch() { cancelled_ = true; }
    qint64 GetRecordCount() const;
    /// The result set of the chosen tab.
    TDataSet* GetCurrentRecordset() const;
    void SetCheckPrimaryKey(bool on);
    /// The frame follows the dataset's opening and closing: while it opens, the record count reads "(Empty)". The
    /// host may take the frame off around reopening the dataset and put it back after.
    void HookDataSetEvents();
    void UnhookDataSetEvents();

    void RestoreLayout(const QString& key);
    void StoreLayout(const QString& key) const;
    const std::vector<TInlineImageInfo>& InlineImages() const { return inlineImages_; }
    void SetInlineImage(const QString& fieldName, bool on, TImageFitMode fitMode, int rowHeight);

    /// The detail level shows, for the current row, the rows whose detail key fields hold the values of the master
    /// key fields; names are parted by ";". The key fields are the detail's own key.
    void AddDetailDataset(TEngDataset* dataset, const QString& caption, const QString& detailKeyFields,
                          const QString& keyFields = {}, const QString& masterKeyFields = {});
    void RemoveDetailDataset(TEngDataset* dataset);
    int GetDetailDatasetCount() const { return int(details_.size()); }

    /// The filter of the focused view as a WHERE clause; empty without a filter.
    QString GetFilterAsSQL() const;
    /// "data" when neither the source object nor the result names a table.
    QString GetDefaultName() const;
    /// Nothing when read-only; posts at once when the dataset was browsing.
    void SetFocusedValue(const TValue& value);
    /// Replaces the focused text by its digest, by the algorithm's number.
    void EncryptFocusedValue(int algorithm);
    bool CanEncryptFocusedValue() const;
    /// Opens what edits the field: the BLOB editor, the XML or the text editor.
    void OpenCellEditor(TField& field);
    void ShowDataInputForm();
    /// Ends the cell's editor and posts the record, before the rows go: what was typed is kept, as on another row.
    void PostPending();
    /// The export dialog for the rows of the chosen tab, proposing that name for the file.
    void ExportData(const QString& defaultName);
    /// The SQL dump of the rows, as rows of the source table when one is given.
    void GetSQLDump(TNvObject* source);
    void PrintData();
    /// The text of the focused cell, in the master level or a detail level.
    void CopyFocusedCellValue() const;
    /// The options dialog on its page of data grids; true on OK.
    bool Configure();
    void ApplySettings() override;

    QString StatusText(int panel) const;
    /// The grid shows the rows in groups.
    bool HasGroups() const;
    TfrmModernInfoPanel& SimpleModeHint() const { return *simpleHint_; }
    TfrmModernInfoPanel& NoPrimaryKeyWarning() const { return *noKeyWarning_; }
    QWidget& PagingBar() const { return *pagingBar_; }
    QTabBar& RecordsetTabs() const { return *tabs_; }
    bool IsSimpleModeHintShown() const;
    bool IsNoPrimaryKeyWarningShown() const;

    // The main window's edit commands: Copy and Select All act on the records, the others do nothing here.
    bool CanCopy() const override { return HasRows(); }
    bool CanCut() const override { return false; }
    bool CanPaste() const override { return false; }
    bool CanRedo() const override { return false; }
    bool CanSelectAll() const override { return HasRows(); }
    bool CanUndo() const override { return false; }
    void Cut() override {}
    void Copy() override;
    void Paste() override {}
    void SelectAll() override;
    void Undo() override {}
    void Redo() override {}

    std::function<void(TfrmData&)> OnBeforeBind, OnAfterBind, OnBeforeViewStyleChange, OnAfterViewStyleChange,
        OnImportData, OnImportFromClipboard, OnCreatePrimaryKey;

protected:
    void DoUpdateActions() override;
    void AddActionButton(TAction* action, QMenu* menu) override;

private:
    void CreateActions();
    void BindCurrentRecordset();
    void FillRecordsetTabs();
    void UpdateGridMode();
    /// The grid options' masks for numbers, dates and times, unless the system's formats are asked for.
    void ApplyDisplayFormats(TDataSet* dataSet) const;
    void UpdateReadOnly(bool readOnly);
    void ShowPagingStatus(ILimitNavigator* navigator);
    /// The header shows the order of the pages; a click asks the navigator for pages in another order.
    void FollowPageOrder();
    QString QuotedName(const QString& name) const;
    /// The value as the dialect writes it in a statement (a backslash doubled where the server reads escapes).
    QString StatementLiteral(const TValue& value) const;
    /// The primary key, else the columns of a unique index; empty when the rows have neither.
    QStringList RowKeyFields() const;
    /// The server filters every row of the object, and paging moves through those that pass.
    void FilterPages(const TFilterGroup& filter);
    /// A group covers every row: the navigator stops paging, and the rows are grouped once they are read.
    void GroupAllRows(int column);
    void GroupWhenAllRowsAreHere();
    void SortPages(const std::vector<std::pair<int, Qt::SortOrder>>& keys);
    void UpdateSimpleModeHint();
    void UpdateNoPrimaryKeyWarning();
    void ApplyGridOptions();
    /// What the main grid and the grids of the lookups share of the options.
    void ApplyDataGridSettings(TfrmcxGrid& grid) const;
    void ApplyInlineImages();
    void ClassifyColumn(TField& field, TColumnInfo& column);
    bool FindOrCreateLookup(TField& field);
    QWidget* GetLookupPopup(TField& field);
    void ApplyLookupValue(TfrmPopupGrid& popup, bool accepted);
    void FreeLookupsOf(const TDataSet* dataSet);
    TLookupInfo* LookupOf(const TField& field) const;
    TEngDataset* FindEngDataset(const TDataSet& dataSet) const;
    bool HasPrimaryKeyColumn() const;
    void SetupInlineImage();
    /// Writes the BLOBs of the result into files, or reads them from files.
    void TransferBLOBs(bool toFiles);
    /// A working folder of the database's profile; empty without a profile.
    QString ProfileFolder(QString TDBAProfileDirs::*folder) const;
    TField* FocusedField() const;
    bool FocusedInMain() const;
    bool HasRows() const;

    TfrmcxGrid* grid_;
    std::unique_ptr<TCallbackDataLink> statusLink_;
    /// The navigator's saved place: a dataset and a record of it.
    std::optional<std::pair<const TDataSet*, qint64>> bookmark_;
    QTabBar* tabs_;
    QToolBar* navigator_;
    QComboBox* viewStyle_;
    QWidget* pagingBar_;
    TfrmLimitNavigator* paging_ = nullptr;
    QLabel* status_[4];
    QWidget* simpleHintPanel_;
    TfrmModernInfoPanel* simpleHint_;
    QWidget* noKeyPanel_;
    TfrmModernInfoPanel* noKeyWarning_;
    TBandInfoList bands_;
    TEngDataset* dataset_ = nullptr;
    TMetaDatabase* database_ = nullptr;
    const IDataContainer* sourceObject_ = nullptr;
    /// The field to group by once the navigator has read every row.
    QString pendingGroup_;
    /// The navigator stopped paging so that the groups cover every row; the status bar says so.
    bool readForGroups_ = false;
    ILimitNavigator* limitNavigator_ = nullptr;
    TEngDatasetMetadata* metadata_;
    std::unique_ptr<TEngDatasetMetadata> nullMetadata_;
    std::vector<std::pair<TEngDataset*, QString>> details_;
    std::vector<std::unique_ptr<TLookupInfo>> lookups_;
    std::vector<TInlineImageInfo> inlineImages_;
    QString storageKey_;
    bool exportAvailable_ = false;
    bool importAvailable_ = false;
    bool readOnly_ = false;
    bool checkPrimaryKey_ = false;
    bool cancelled_ = false;
    bool settingsApplied_ = false;
};

} // namespace morvane
