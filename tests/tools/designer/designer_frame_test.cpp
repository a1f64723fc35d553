/*
 * Drives the report designer through its data tree, canvas, inspector and tool bar, and reads the
 * outcome from the report it edits. A fixture offers two small tables in memory, with orders
 * linked to customers. Three of the tests start from the same layout of three bands and refer to
 * bands and objects by index. One of them saves that report, loads it into a second designer and
 * checks the lines of its preview.
 */
#include "platform/data/memory_table.h"
#include "support/gui_test.h"
#include "tools/designer/designer_frame.h"
#include "tools/designer/report_canvas.h"
#include "widgets/property_grid.h"

#include <QBuffer>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace morvane {
namespace {

class ReportDesigner : public TGuiTest {
protected:
    ReportDesigner() {
        designer_.resize(800, 600);
        designer_.AddDataSource({"customers", &customers_});
        // The link names the master source, its key and the matching field here: orders whose
        // CUSTOMER equals a customer's ID belong under that customer.
        designer_.AddDataSource({"orders", &orders_, {{"customers", {"ID"}, {"CUSTOMER"}}}});
    }

    /// Double-clicks a field in the data tree.
    void PickField(const QString& source, const QString& field) {
        // The field lands on the selected band, so a band has to be added first. The signal is
        // emitted by hand, which works without showing the tree.
        QTreeWidget& tree = designer_.DataTree();
        const QTreeWidgetItem* node = tree.findItems(source, Qt::MatchExactly).value(0);
        ASSERT_TRUE(node);
        for (int index = 0; index < node->childCount(); ++index) {
            if (node->child(index)->text(0) == field)
                emit tree.itemDoubleClicked(node->child(index), 0);
        }
    }

    // Leaves band 0 with the title, band 1 with the customer's NAME and band 2 with the order's ID
    // and TOTAL. TOTAL, added last, stays selected.
    void Design() {
        designer_.AddBand(bkReportTitle);
        designer_.AddText("Orders by customer");
        designer_.AddBand(bkMasterData, "customers");
        PickField("customers", "NAME");
        designer_.AddBand(bkDetailData, "orders");
        PickField("orders", "ID");
        PickField("orders", "TOTAL");
    }

    TMemoryTable customers_{{{"ID", ftInteger}, {"NAME", ftWideString, 20}},
                            {{TValue(qint64(1)), TValue("Ann")}, {TValue(qint64(2)), TValue("Bob")}}};
    // Bob's orders 10 and 12 stand on either side of Ann's 11, so a preview that merely kept the
    // table order would fail.
    TMemoryTable orders_{{{"ID", ftInteger}, {"CUSTOMER", ftInteger}, {"TOTAL", ftInteger}},
                         {{TValue(qint64(10)), TValue(qint64(2)), TValue(qint64(100))},
                          {TValue(qint64(11)), TValue(qint64(1)), TValue(qint64(200))},
                          {TValue(qint64(12)), TValue(qint64(2)), TValue(qint64(300))}}};
    // Declared after the tables so that it is destroyed before them, as its sources point at them.
    TfrmReportDesigner designer_;
};

TEST_F(ReportDesigner, ObjectsMoveAndSizeByMouseKeyboardAndInspector) {
    Design();
    TReportCanvas& canvas = designer_.Canvas();
    designer_.show();
    const TReportObject& total = designer_.Report().Bands[2].Objects[1];
    EXPECT_EQ(canvas.SelectedBand(), 2);
    EXPECT_EQ(canvas.SelectedObject(), 1);
    const QRectF before = total.Bounds;
    QTest::keyClick(&canvas, Qt::Key_Right);
    // With Shift an arrow key sizes the object instead of moving it, by the same step of 2.
    QTest::keyClick(&canvas, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(total.Bounds.left(), before.left() + 2);
    EXPECT_DOUBLE_EQ(total.Bounds.height(), before.height() + 2);

    const QPoint inside = canvas.ObjectRect(2, 0).center().toPoint();
    QTest::mousePress(&canvas, Qt::LeftButton, {}, inside);
    EXPECT_EQ(canvas.SelectedObject(), 0);
    // Built by hand so that the event reports the left button as held while no button changes,
    // which is what a drag looks like.
    QMouseEvent move(QEvent::MouseMove, QPointF(inside + QPoint(38, 0)), canvas.mapToGlobal(QPointF(inside)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&canvas, &move);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, inside + QPoint(38, 0));
    EXPECT_DOUBLE_EQ(designer_.Report().Bands[2].Objects[0].Bounds.left(), 10);

    designer_.Inspector().SetValue("Width", 55.0);
    emit designer_.Inspector().OnChange("Width");
    designer_.Inspector().Save();
    EXPECT_DOUBLE_EQ(designer_.Report().Bands[2].Objects[0].Bounds.width(), 55);
    Screenshots(designer_, "report_designer");
}

TEST_F(ReportDesigner, AFieldDraggedOntoABandGoesWhereItIsLetGo) {
    Design();
    TReportCanvas& canvas = designer_.Canvas();
    designer_.show();
    // A drag has to enter before it can drop. The result is true only if both events were
    // accepted, so a refusal of either one gives false.
    const auto drop = [&canvas](const QByteArray& format, const QByteArray& bytes, QPointF at) {
        QMimeData data;
        data.setData(format, bytes);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&canvas, &enter);
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&canvas, &event);
        return enter.isAccepted() && event.isAccepted();
    };
    const double mm = canvas.PixelsPerMm();
    const QRectF master = canvas.BandRect(1);
    // 41 mm inside the margin lies halfway between the grid steps 40 and 42.
    const QPointF place = master.topLeft() + QPointF((designer_.Report().Margin + 41) * mm, 3.2 * mm);
    ASSERT_TRUE(drop(kReportFieldMime, ReportFieldMime("customers", "ID"), place));
    // Refers to the band's own list, so the count at the end also proves that refused drops added
    // nothing.
    const auto& objects = designer_.Report().Bands[1].Objects;
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[1].Field, "ID");
    EXPECT_EQ(objects[1].DataSet, "customers");
    // On the grid of 2 mm, and inside the band.
    EXPECT_DOUBLE_EQ(objects[1].Bounds.left(), 42);
    EXPECT_LE(objects[1].Bounds.bottom(), designer_.Report().Bands[1].Height);
    EXPECT_EQ(canvas.SelectedBand(), 1);
    EXPECT_EQ(canvas.SelectedObject(), 1);

    // Anything else, or a field let go beside the bands, is refused.
    EXPECT_FALSE(drop("text/plain", "customers\nID", place));
    EXPECT_FALSE(drop(kReportFieldMime, ReportFieldMime("customers", "ID"), QPointF(10, canvas.height() - 2)));
    EXPECT_EQ(objects.size(), 2u);
}

TEST_F(ReportDesigner, ReloadsAndPreviewsDetailsUnderTheirMaster) {
    Design();
    QByteArray file;
    QBuffer out(&file);
    out.open(QIODevice::WriteOnly);
    designer_.SaveToStream(out);

    TfrmReportDesigner reloaded;
    QStringList asked;
    // Loading asks for sources by name, and this callback supplies the table for each, along with
    // the link that puts orders under customers.
    reloaded.OnFindDataSource = [&](const QString& name) -> std::optional<TReportDataSource> {
        asked << name;
        if (name == "orders")
            return TReportDataSource{"orders", &orders_, {{"customers", {"ID"}, {"CUSTOMER"}}}};
        return TReportDataSource{name, &customers_};
    };
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    reloaded.LoadFromStream(in);
    EXPECT_EQ(asked, QStringList({"customers", "orders"}));
    EXPECT_TRUE(reloaded.Report() == designer_.Report());
    EXPECT_EQ(reloaded.DataTree().topLevelItemCount(), 2);

    TfrmReportPreview preview;
    preview.resize(800, 600);
    preview.SetReport(&reloaded);
    preview.PrepareAndShow();
    ASSERT_EQ(preview.PageCount(), 1);
    // Ann has ID 1 and gets order 11; Bob has ID 2 and gets 10 and 12 in table order. The fields
    // of one band share a line, as in 11 200.
    EXPECT_EQ(preview.Prepared().PageLines(0),
              QStringList({"Orders by customer", "Ann", "11 200", "Bob", "10 100", "12 300"}));
    preview.show();
    preview.ZoomToWidth();
    Screenshots(preview, "report_preview");
}

TEST_F(ReportDesigner, ToolBarAddsBandsForTheChosenSourceAndDeletes) {
    auto* band = designer_.findChild<QToolButton*>("buAddBand");
    ASSERT_TRUE(band && band->menu());
    const auto command = [this](const QString& text) {
        for (QAction* action : designer_.findChild<QToolBar*>("tbDesigner")->actions()) {
            if (action->text() == text)
                return action;
        }
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_TRUE(command("Text"));
    EXPECT_FALSE(command("Text")->isEnabled()) << "no band yet";
    // This is the TOTAL field of orders. The new band takes its source from the current item, and
    // the Field command takes its field.
    designer_.DataTree().setCurrentItem(designer_.DataTree().topLevelItem(1)->child(2));
    // Indexing by band kind works only while the menu lists the kinds in the order of their
    // values.
    band->menu()->actions()[bkDetailData]->trigger();
    ASSERT_EQ(designer_.Report().Bands.size(), 1u);
    EXPECT_EQ(designer_.Report().Bands[0].DataSet, "orders");
    EXPECT_TRUE(command("Text")->isEnabled());
    command("Field")->trigger();
    ASSERT_EQ(designer_.Report().Bands[0].Objects.size(), 1u);
    EXPECT_EQ(designer_.Report().Bands[0].Objects[0].Field, "TOTAL");
    command("Delete")->trigger();
    EXPECT_TRUE(designer_.Report().Bands[0].Objects.empty());
    // With the field gone the band is what remains selected, so the second Delete removes it.
    command("Delete")->trigger();
    EXPECT_TRUE(designer_.Report().Bands.empty());
}

TEST_F(ReportDesigner, RemovingSourcesEmptiesTheTree) {
    EXPECT_EQ(designer_.DataTree().topLevelItemCount(), 2);
    designer_.DataTree().setCurrentItem(designer_.DataTree().topLevelItem(1)->child(0));
    EXPECT_EQ(designer_.GetSelectedDataSource(), "orders");
    designer_.RemoveDataSource("orders");
    EXPECT_EQ(designer_.DataTree().topLevelItemCount(), 1);
    designer_.RemoveAllDataSources();
    EXPECT_EQ(designer_.DataTree().topLevelItemCount(), 0);
    EXPECT_TRUE(designer_.Report().DataSources.isEmpty());
}

} // namespace
} // namespace morvane
