/// A built-in database, a form manager of the database tools, and the frames that it creates for objects.
#pragma once

#include "gui/manager/dba_form_manager.h"
#include "gui/manager/immediate_behaviour.h"
#include "object_editors/properties/object_properties.h"
#include "platform/widgets/property_grid.h"
#include "support/asa_database.h"
#include "support/gui_test.h"

namespace morvane {

class TPropertyFrameTest : public TGuiTest {
protected:
    TPropertyFrameTest() { forms_.SetBehaviourManager(std::make_unique<TImmediateBehaviourManager>()); }

    /// The frame that the form manager makes for the object, shown at the size of a small window.
    template <class TFrame = TfrmObjectProperties>
    std::unique_ptr<TFrame> OpenFrame(TPersistent& object) {
        std::unique_ptr<TfrmCustomObjectProperties> frame(forms_.CreateObjectPropertiesFrame(object, nullptr));
        auto* typed = dynamic_cast<TFrame*>(frame.get());
        if (!typed)
            throw EError("The form manager made no frame of the expected class");
        frame.release();
        typed->resize(800, 600);
        return std::unique_ptr<TFrame>(typed);
    }

    static QString Text(const TfrmGridObjectProperties& frame, const QString& row) {
        return frame.Grid().Value(row).toString();
    }

    TASATestDatabase db_{"CREATE TABLE orders (id INT PRIMARY KEY, note VARCHAR(20), amount NUMERIC(10,2))"};
    TDBAFormManager forms_;
};

} // namespace morvane
