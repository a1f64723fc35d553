/// The BLOB Viewer: a tool window on one table, view or saved query of a database, which shows the chosen BLOB field
/// of the current record read-only, with a navigator and a grid of the other columns.
#pragma once

#include "gui/common/interfaces.h"
#include "gui/forms/db_nav_child.h"

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QSplitter;

namespace morvane {

class IDataContainer;
class TEngDataset;
class TfrmBlob;
class TfrmcxGrid;
class TfrmOverlay;

/// The window's picture in the shared list of object images.
inline constexpr int kBlobViewerImage = 30;

/// The kind under which the form manager opens the window.
inline constexpr char kBlobViewerKind[] = "BlobViewer";

class TfmBlobViewer : public TfmDBObject, public IFindTextHandler {
    Q_OBJECT

public:
    TfmBlobViewer();
    ~TfmBlobViewer() override;

    TfrmBlob& BlobFrame() const { return *frame_; }
    TfrmcxGrid& Grid() const { return *grid_; }
    QComboBox& FieldChooser() const { return *fields_; }
    TEngDataset& Dataset() const { return *dataset_; }
    TfrmOverlay& Overlay() const { return *overlay_; }
    bool IsGridShown() const;
    /// The shown table, view or query as a holder of data; null while none is shown.
    IDataContainer* GetCurrentDataContainer() const;

    // The main window's search commands search the text page, wherever the focus is in the window.
    bool CanFind() const override;
    bool CanReplace() const override;
    bool CanFindNext() const override;
    void Find() override;
    void Replace() override;
    void FindNext() override;
    /// The grid of the other columns is folded away below the BLOB.
    bool IsGridClosed() const;
    void SetGridClosed(bool closed);
    int GetHelpContext() const override { return 50040; }

protected:
    void ObjectChanged() override;
    void UpdateObjectActions() override;
    QString GetDefaultCaption() const override { return tr("BLOB Viewer"); }
    QIcon GetImage() const override;
    QString GetWindowStorageName() const override { return "\\Tools\\BlobViewer"; }
    /// The first table, else view, else saved query of the database takes the place of a node without one.
    void NoObjectsInNode(bool& allow) override;
    void RegisterStoredValues(TFormStorer& storer) override;
    void RestoreState() override;
    void SaveState() override;

private:
    TMetaObject* FirstApplicableObject() const;
    void FillFields();
    void OpenData();
    void UpdateOverlay();
    void EditCurrentBlob();
    /// Writes the chosen field of every row into files, starting in the profile's export folder.
    void ExportToFiles();

    std::unique_ptr<TEngDataset> dataset_;
    QComboBox* fields_;
    TfrmBlob* frame_;
    QWidget* gridPanel_;
    QSplitter* split_;
    QLabel* empty_;
    TfrmcxGrid* grid_;
    TfrmOverlay* overlay_;
    TAction* editBlob_;
    TAction* saveToFile_;
    TAction* exportToFiles_;
    /// The navigator's saved record, forgotten when another object is shown.
    std::optional<qint64> bookmark_;
};

/// Puts the viewer among the form manager's database windows.
void RegisterBlobViewer(struct TFormFactories& factories);

} // namespace morvane
