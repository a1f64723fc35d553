#include "gui/frames/message_frames.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/object_menus.h"
#include "metadata/tables/table.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/designer/designer_frame.h"
#include "tools/designer/report_designer_window.h"

#include <QApplication>
#include <QTabWidget>
#include <QTreeWidget>

namespace morvane {
namespace {

class ReportDesignerWindow : public TGuiTest {
protected:
    void SetUp() override { RegisterReportDesigner(forms_.Factories); }
    void TearDown() override {
        forms_.ForEachChild([](TfmChild& window) { window.CloseWindow(); });
        QApplication::processEvents();
    }
    TfmDBAReportDesigner& Open() {
        auto* window = forms_.OpenDatabaseWindow("ReportDesigner", db_.Database());
        EXPECT_TRUE(window);
        return *static_cast<TfmDBAReportDesigner*>(window);
    }

    TASATestDatabase db_{"CREATE TABLE customers (id INT PRIMARY KEY, name VARCHAR(20))\nGO\n"
                         "CREATE TABLE orders (id INT PRIMARY KEY, customer INT REFERENCES customers (id), total INT)\n"
                         "GO\nINSERT INTO customers VALUES (1, 'Ann'), (2, 'Bob')\nGO\n"
                         "INSERT INTO orders VALUES (10, 2, 100), (11, 1, 200), (12, 2, 300)\nGO\nCOMMIT"};
    TDBAFormManager forms_;
    TScratchFolder out_;
};

TEST_F(ReportDesignerWindow, LinksTablesByTheirKeysAndPreviewsTheRows) {
    TfmDBAReportDesigner& window = Open();
    window.resize(800, 600);
    ShowActive(window);
    EXPECT_FALSE(window.Overlay().isHidden());
    EXPECT_FALSE(static_cast<TfmChild&>(window).GetImage().isNull());
    Screenshots(window, "report_designer_window_empty");
    // Tables come by drag and drop, each once.
    TDragNvObject drag;
    drag.Objects.Add(db_.Table("orders"));
    drag.Objects.Add(db_.Table("customers"));
    EXPECT_TRUE(window.CanDropObjects(&drag));
    window.DropObjects(&drag);
    EXPECT_FALSE(window.CanDropObjects(&drag));
    window.AddObject(*db_.Table("customers"));
    EXPECT_TRUE(window.Overlay().isHidden());
    TfrmReportDesigner& designer = window.Designer();
    ASSERT_EQ(designer.DataSources().size(), 2u);
    const TReportDataSource& orders = designer.DataSources()[0];
    EXPECT_EQ(orders.Master, "DBA.customers");
    EXPECT_EQ(orders.MasterFields, QStringList{"id"});
    EXPECT_EQ(orders.DetailFields, QStringList{"customer"});
    // The tree knows the fields from the catalog; the rows are read for the preview.
    EXPECT_EQ(orders.Data, nullptr);
    ASSERT_EQ(designer.DataTree().topLevelItemCount(), 2);
    EXPECT_EQ(designer.DataTree().topLevelItem(0)->childCount(), 3);

    designer.AddBand(bkMasterData, "DBA.customers");
    designer.AddField("DBA.customers", "name");
    designer.AddBand(bkDetailData, "DBA.orders");
    designer.AddField("DBA.orders", "id");
    designer.AddField("DBA.orders", "total");
    Settle();
    Screenshots(window, "report_designer_window");
    window.findChild<QTabWidget*>()->setCurrentIndex(1);
    EXPECT_EQ(window.Preview().Prepared().PageLines(0), QStringList({"Ann", "11 200", "Bob", "10 100", "12 300"}));
    Screenshots(window, "report_designer_window_preview");

    // The data tree's menu removes the selected source, and the key link goes with it.
    QTreeWidget& tree = window.Designer().DataTree();
    ASSERT_EQ(tree.actions().size(), 4);
    tree.setCurrentItem(tree.topLevelItem(1)->child(0));
    EXPECT_FALSE(tree.actions()[1]->isEnabled()) << "a field is no source";
    tree.setCurrentItem(tree.topLevelItem(1));
    EXPECT_TRUE(tree.actions()[1]->isEnabled());
    tree.actions()[1]->trigger();
    ASSERT_EQ(window.Designer().DataSources().size(), 1u);
    EXPECT_TRUE(window.Designer().DataSources()[0].Master.isEmpty());
    window.AddObject(*db_.Table("customers"));

    const QString file = out_.Path("orders.nvr");
    window.SaveReport(file);
    window.RemoveAllDataSources();
    EXPECT_FALSE(window.Overlay().isHidden());
    window.LoadReport(file);
    EXPECT_EQ(window.Designer().DataSources().size(), 2u);
    EXPECT_EQ(window.Designer().Report().Bands.size(), 2u);
    window.ShowPreview();
    EXPECT_EQ(window.Preview().Prepared().PageLines(0).size(), 5);

    // A source that the database does not have stays, without fields and rows.
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray renamed = saved.readAll().replace("DBA.orders", "DBA.gone");
    saved.close();
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
    saved.write(renamed);
    saved.close();
    window.LoadReport(file);
    const auto gone = std::ranges::find(window.Designer().DataSources(), QString("DBA.gone"), &TReportDataSource::Name);
    ASSERT_NE(gone, window.Designer().DataSources().end());
    EXPECT_TRUE(gone->FieldNames.isEmpty());
    // It shows the picture of a missing source in the data tree.
    EXPECT_EQ(gone->ImageIndex, 317);
    const auto node = window.Designer().DataTree().findItems("DBA.gone", Qt::MatchExactly);
    ASSERT_EQ(node.size(), 1);
    EXPECT_FALSE(node[0]->icon(0).isNull());
    window.ShowPreview();
    EXPECT_EQ(window.Preview().Prepared().PageLines(0), QStringList({"Ann", "Bob"}));
}

TEST_F(ReportDesignerWindow, ConfigureOpensTheReportDesignerPageOfTheOptions) {
    TfmDBAReportDesigner& window = Open();
    auto* configure = window.findChild<QAction*>("aConfigureReportDesigner");
    ASSERT_TRUE(configure);
    EXPECT_EQ(OptionsPageOpenedBy([&] { configure->trigger(); }), "Report designer");
}

} // namespace
} // namespace morvane
