/*
 * Measures how wide the caption column of the property grid is for a column, an index, a foreign
 * key and a check. The test creates the objects by SQL, loads them into the metadata, opens a
 * frame on each and compares the laid-out width with a range of its own.
 */
#include "metadata/tables/field.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/index.h"
#include "metadata/tables/table.h"
#include "object_editors/asa/asa_properties_factory.h"
#include "object_editors/properties/meta_object_dialogs.h"
#include "object_editors/properties/properties_support.h"

#include <QGridLayout>

namespace morvane {
namespace {

class FrameLayout : public TPropertyFrameTest {
protected:
    void SetUp() override {
        RegisterObjectPropertyFrames(forms_.Factories);
        TASAObjectPropertiesFactory::Register(forms_.Factories);
    }
};

TEST_F(FrameLayout, TheCaptionsOfAColumnAnIndexAKeyAndACheckKeepTheirWidth) {
    db_.Run("CREATE TABLE lines (id INT PRIMARY KEY, order_id INT, qty INT, CONSTRAINT positive CHECK (qty > 0), "
            "CONSTRAINT to_order FOREIGN KEY (order_id) REFERENCES orders (id))\nGO\n"
            "CREATE INDEX by_note ON orders (note)");
    db_.Reconnect();
    TMetaTable& lines = *db_.Table("lines");
    // The child lists of both tables are refreshed before FindByName searches them for the new
    // key, check and index.
    lines.RefreshChildren();
    db_.Table("orders")->RefreshChildren();
    const struct {
        TNvObject* Object;
        int Width;
    } cases[] = {{db_.Table("orders")->GetFields()->FindByName("note"), 165},
                 {db_.Table("orders")->GetIndexes()->FindByName("by_note"), 173},
                 {lines.GetForeignKeys()->FindByName("to_order"), 155},
                 {lines.GetChecks()->FindByName("positive"), 134}};
    for (const auto& each : cases) {
        // A failed lookup leaves no name to print, so the expected width identifies the case.
        ASSERT_TRUE(each.Object) << each.Width;
        const auto frame = OpenFrame<TfrmGridObjectProperties>(*each.Object);
        // The cells get their sizes when the layout runs, so the frame is shown and settled before
        // it is measured.
        frame->show();
        Settle();
        auto& layout = dynamic_cast<QGridLayout&>(*frame->Grid().widget()->layout());
        // Column 0 holds the captions, and the cells of a grid column share one width, so a single
        // row is enough.
        const int captions = layout.cellRect(1, 0).width();
        EXPECT_GE(captions, each.Width) << each.Object->GetName().toStdString();
        // The upper limit leaves 40 pixels of room: for 165, widths from 165 to 204 pass.
        EXPECT_LT(captions, each.Width + 40) << each.Object->GetName().toStdString() << ": the editors take the rest";
        Screenshots(*frame, "frame_layout_" + each.Object->GetName());
    }
}

} // namespace
} // namespace morvane
