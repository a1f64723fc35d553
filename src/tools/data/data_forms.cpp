/*
 * Supplies the callbacks that create the data grid frame and run the BLOB editor and the data
 * input form. Both dialogs are local objects run with exec, so the dataset and columns passed in
 * are needed only until the call returns.
 */
#include "tools/data/data_forms.h"

#include "gui/manager/form_factories.h"
#include "tools/blob/blob_edit.h"
#include "tools/blob/blob_viewer.h"
#include "tools/data/data_frame.h"
#include "tools/data/data_input_form.h"

#include <QLayout>

namespace morvane {

void RegisterDataForms(TFormFactories& factories) {
    RegisterBlobViewer(factories);
    factories.CreateDataFrame = [](QWidget* parent, TNvObject*) -> TfrmData* {
        auto* frame = CreateFrame<TfrmData>(parent);
        // Under a parent without a layout the frame is only a child, and placing it is left to the
        // caller.
        if (parent && parent->layout())
            parent->layout()->addWidget(frame);
        return frame;
    };
    factories.EditBlob = [](TDataSet& dataSet, const TEditBlobRequest& request) {
        TfmBlobEdit editor(request.Owner, request.PageIndex, request.CloseWhileEditing, request.ReadOnly,
                           request.FieldName, dataSet);
        editor.exec();
    };
    factories.ShowDataInputForm = [](QWidget* owner, TDataSet& dataSet, const TColumnInfoList* columns, bool readOnly) {
        if (!columns)
            return;
        TfmcxDataInputForm form(owner, *columns, dataSet);
        form.SetReadOnly(readOnly);
        // The initial placement comes first, so that a stored state, where there is one, overrides
        // it.
        form.RestoreInitialPosition();
        if (form.CanRestoreState())
            form.RestoreState();
        form.exec();
        if (form.CanSaveState()) {
            // A placement that cannot be written is only lost: the edits are in the dataset already.
            try {
                form.SaveState();
            } catch (const std::exception&) {
            }
        }
    };
}

} // namespace morvane
