#include "tools/data/data_forms.h"

#include "gui/manager/form_factories.h"
#include "tools/data/data_frame.h"

#include <QLayout>

namespace morvane {

void RegisterDataForms(TFormFactories& factories) {
    factories.CreateDataFrame = [](QWidget* parent, TNvObject*) -> TfrmData* {
        auto* frame = CreateFrame<TfrmData>(parent);
        if (parent && parent->layout())
            parent->layout()->addWidget(frame);
        return frame;
    };
}

} // namespace morvane
