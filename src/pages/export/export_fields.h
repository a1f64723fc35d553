#pragma once

#include "export/options/export_field.h"
#include "gui/frames/titles.h"
#include "gui/grids/gui_controller.h"

namespace morvane {

class TDataSet;
class TfrmCoreGridPresentation;
struct TExportFieldOptions;

/// The rows of the fields grid: name, caption, width, alignment and a tick.
class TExportFieldsGUIController : public TSelectCoreObjectController {
    Q_OBJECT

public:
    explicit TExportFieldsGUIController(QObject* parent = nullptr);
};

/// Chooses the columns of an export source and edits how they are written. It is valid while a field is ticked.
class TfrmExportFieldsProperties : public TfrmTitled, public IValidatable {
    Q_OBJECT

public:
    explicit TfrmExportFieldsProperties(QWidget* parent = nullptr);
    ~TfrmExportFieldsProperties() override;

    /// The frame's own collection; the grid follows it.
    TExportFields& Fields() const { return *fields_; }
    void SetColumnStates(bool widthsEditable, bool alignmentsEditable);
    bool IsFieldChecked(const TExportField* field) const { return controller_->IsSelected(field); }
    void SetFieldChecked(const TExportField* field, bool checked) { controller_->SetSelected(field, checked); }
    void CheckAll() { controller_->SelectAll(true); }
    void UncheckAll() { controller_->SelectAll(false); }
    /// Takes over what is being typed into a cell; call it before reading the fields.
    void EndEditing();
    bool IsValid() const override;

private:
    TOwned<TExportFields> fields_ = Create<TExportFields>();
    TExportFieldsGUIController* controller_;
    TfrmCoreGridPresentation* grid_;
};

/// Adds the dataset's fields, set up as the options say where they name them.
void InitFieldsFromDataSet(TfrmExportFieldsProperties& frame, const TDataSet& dataSet, int exportType,
                           const TExportFieldOptions& options);

} // namespace morvane
