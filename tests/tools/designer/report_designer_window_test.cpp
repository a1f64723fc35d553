/*
 * Drives the report designer window as a user would, against a real database with customers and
 * orders. A test opens the window through the form manager, adds tables as data sources, lays out
 * bands and fields, and then compares the text lines of the preview's first page with the rows
 * that it expects. Actions that ask something take their answers from a queue that is filled
 * beforehand, or from a callback that operates the open dialog; messages are collected and
 * counted. Tables created in the middle of a test need the catalog loaded again before they can be
 * looked up and added. The derived fixtures start from a finished layout, of customers over orders
 * or of one table over itself.
 */
#include "gui/forms/nav_child.h"
#include "gui/frames/message_frames.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/object_menus.h"
#include "gui/objects/select_objects.h"
#include "metadata/tables/table.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/designer/designer_frame.h"
#include "tools/designer/report_canvas.h"
#include "tools/designer/report_designer_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace morvane {
namespace {

// Holds the database, the form manager and a scratch folder for one test. The derived fixtures
// build their layouts on top of Open, and the dialog answers and messages come from the base
// class.
class ReportDesignerWindow : public TGuiTest {
protected:
    // Without this registration the form manager would not know the name that Open asks for. A
    // derived SetUp replaces this one and has to call it.
    void SetUp() override { RegisterReportDesigner(forms_.Factories); }
    void TearDown() override {
        forms_.ForEachChild([](TfmChild& window) { window.CloseWindow(); });
        // Events that the closing has queued run here, while the form manager and the database
        // still exist.
        QApplication::processEvents();
    }
    /// A master band with one field of its source, then a detail band with one field of its own.
    static void MasterAndDetail(TfrmReportDesigner& designer, const QString& master, const QString& masterField,
                                const QString& detail, const QString& detailField) {
        designer.AddBand(bkMasterData, master);
        designer.AddField(master, masterField);
        designer.AddBand(bkDetailData, detail);
        designer.AddField(detail, detailField);
    }
    // The cast is not checked at run time; it relies on the registered name yielding this window
    // class.
    TfmDBAReportDesigner& Open() {
        auto* window = forms_.OpenDatabaseWindow("ReportDesigner", db_.Database());
        EXPECT_TRUE(window);
        return *static_cast<TfmDBAReportDesigner*>(window);
    }

    // Order 10 belongs to Bob and order 11 to Ann, so the linked rows come out in another order
    // than they are stored: Ann with 200, then Bob with 100 and 300. A preview that ignored the
    // link could not give the same lines.
    TASATestDatabase db_{"CREATE TABLE customers (id INT PRIMARY KEY, name VARCHAR(20))\nGO\n"
                         "CREATE TABLE orders (id INT PRIMARY KEY, customer INT REFERENCES customers (id), total INT)\n"
                         "GO\nINSERT INTO customers VALUES (1, 'Ann'), (2, 'Bob')\nGO\n"
                         "INSERT INTO orders VALUES (10, 2, 100), (11, 1, 200), (12, 2, 300)\nGO\nCOMMIT"};

    /// What the Preview page shows, which the user then leaves again.
    static QStringList PreviewLines(TfmDBAReportDesigner& window) {
        // Turning to the second tab is what makes the preview read its rows, so a test changes the
        // data first and calls this afterwards.
        auto& pages = Child<QTabWidget>(window);
        pages.setCurrentIndex(1);
        Settle();
        // With no pages there is no page 0 to ask for, and the result is an empty list. Rows
        // beyond the first page are not part of the result.
        const QStringList lines =
            window.Preview().PageCount() ? window.Preview().Prepared().PageLines(0) : QStringList();
        // Going back matters for the next call too: setting a tab that is current already signals
        // no change, and the preview would not run again.
        pages.setCurrentIndex(0);
        Settle();
        return lines;
    }

    /// The entries of the menu that a right click in the middle of the control opens; empty when none opens.
    static QString MenuOf(QWidget& control) {
        QString shown;
        // The timer fires just while an event loop runs. An open menu runs its own inside
        // sendEvent, and there the poll reads the entries and closes the menu, which lets
        // sendEvent return. If no menu opens, the text stays empty.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&shown] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = Outline(*menu);
                menu->close();
            }
        });
        poll.start(1);
        const QPoint middle = control.rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, middle, control.mapToGlobal(middle));
        QApplication::sendEvent(&control, &click);
        return shown;
    }

    // Lists the top level of the tree in its order; the fields below a source are left out.
    static QStringList SourceNodes(const TfmDBAReportDesigner& window) {
        QStringList nodes;
        const QTreeWidget& tree = window.Designer().DataTree();
        for (int index = 0; index < tree.topLevelItemCount(); ++index)
            nodes << tree.topLevelItem(index)->text(0);
        return nodes;
    }

    // Declared after the database and so destroyed before it, as its windows work on that
    // database.
    TDBAFormManager forms_;
    TScratchFolder out_;
};

/// A window with the customers over their orders, laid out in a master and a detail band.
class ReportDesignerOfOrders : public ReportDesignerWindow {
protected:
    // The order of adding counts: customers become source 0 and orders source 1, and the tests
    // refer to them by these positions. The detail band shows the total alone, so an order prints
    // as "200" and not as "11 200".
    TfmDBAReportDesigner& OpenDesigned() {
        TfmDBAReportDesigner& window = Open();
        window.resize(800, 600);
        ShowActive(window);
        window.AddObject(*db_.Table("customers"));
        window.AddObject(*db_.Table("orders"));
        MasterAndDetail(window.Designer(), "DBA.customers", "name", "DBA.orders", "total");
        return window;
    }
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
    // Orders go in before the customers they refer to, which shows that the link is found even
    // when the master arrives after its detail.
    drag.Objects.Add(db_.Table("orders"));
    drag.Objects.Add(db_.Table("customers"));
    EXPECT_TRUE(window.CanDropObjects(&drag));
    window.DropObjects(&drag);
    // Both tables are sources by now, so the same drag has nothing left to offer. The direct
    // AddObject below adds no second entry either.
    EXPECT_FALSE(window.CanDropObjects(&drag));
    window.AddObject(*db_.Table("customers"));
    EXPECT_TRUE(window.Overlay().isHidden());
    TfrmReportDesigner& designer = window.Designer();
    ASSERT_EQ(designer.DataSources().size(), 2u);
    // A reference into the list of sources, good as long as no source is added or removed; its
    // last use comes before the Remove command below.
    const TReportDataSource& orders = designer.DataSources()[0];
    ASSERT_EQ(orders.Masters.size(), 1u);
    EXPECT_EQ(orders.Masters[0].Master, "DBA.customers");
    EXPECT_EQ(orders.Masters[0].MasterFields, QStringList{"id"});
    EXPECT_EQ(orders.Masters[0].DetailFields, QStringList{"customer"});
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
    // Customer 1 is Ann with order 11, customer 2 is Bob with orders 10 and 12. The two detail
    // fields share a line.
    EXPECT_EQ(window.Preview().Prepared().PageLines(0), QStringList({"Ann", "11 200", "Bob", "10 100", "12 300"}));
    Screenshots(window, "report_designer_window_preview");

    // The data tree's menu removes the selected source, and the key link goes with it.
    QTreeWidget& tree = window.Designer().DataTree();
    const QList<QAction*> menu = Child<QWidget>(window, "nbgReportDatasourcesControl").actions();
    // The separator counts as an action: Add, Remove, separator, Remove all. Index 1 is therefore
    // Remove.
    ASSERT_EQ(menu.size(), 4);
    // The first child is a field; the source itself is the top-level item selected next.
    tree.setCurrentItem(tree.topLevelItem(1)->child(0));
    EXPECT_FALSE(menu[1]->isEnabled()) << "a field is no source";
    tree.setCurrentItem(tree.topLevelItem(1));
    EXPECT_TRUE(menu[1]->isEnabled());
    menu[1]->trigger();
    ASSERT_EQ(window.Designer().DataSources().size(), 1u);
    EXPECT_TRUE(window.Designer().DataSources()[0].Masters.empty());
    // The customers come back before the save so that the file holds both sources and the link
    // between them.
    window.AddObject(*db_.Table("customers"));

    const QString file = out_.Path("orders.nvr");
    window.SaveReport(file);
    // Called directly, this asks no question; the action of the same purpose does, as another test
    // shows.
    window.RemoveAllDataSources();
    EXPECT_FALSE(window.Overlay().isHidden());
    window.LoadReport(file);
    EXPECT_EQ(window.Designer().DataSources().size(), 2u);
    EXPECT_EQ(window.Designer().Report().Bands.size(), 2u);
    window.ShowPreview();
    // The two customers and three orders make five lines, so the link works again after loading.
    EXPECT_EQ(window.Preview().Prepared().PageLines(0).size(), 5);

    // A source that the database does not have stays, without fields and rows.
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Replacing the raw text changes the name wherever the file mentions it, in the list of
    // sources and in the bands alike.
    const QByteArray renamed = saved.readAll().replace("DBA.orders", "DBA.gone");
    saved.close();
    // The new name is two characters shorter than the old one, so without truncation the tail of
    // the old text would stay behind the new.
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
    // The detail band finds no rows and prints nothing, while its master still prints both
    // customers.
    EXPECT_EQ(window.Preview().Prepared().PageLines(0), QStringList({"Ann", "Bob"}));
}

TEST_F(ReportDesignerWindow, ConfigureOpensTheReportDesignerPageOfTheOptions) {
    TfmDBAReportDesigner& window = Open();
    auto* configure = window.findChild<QAction*>("aConfigureReportDesigner");
    ASSERT_TRUE(configure);
    EXPECT_EQ(OptionsPageOpenedBy([&] { configure->trigger(); }), "Report designer");
    // The click below toggles the box, so it turns the rulers off just because they are on at this
    // point.
    ASSERT_TRUE(window.Designer().Canvas().ShowRulers());
    DriveModal([&] { configure->trigger(); },
               [](QWidget& dialog) {
                   Click(Child<QCheckBox>(dialog, "chShowRulers"));
                   Click(dialog, "OK");
               });
    // The designer that is already open follows the option; it is not opened again in between.
    EXPECT_FALSE(window.Designer().Canvas().ShowRulers());
}

TEST_F(ReportDesignerWindow, TheBarAndTheTreeMenuOfferTheirCommandsInOrder) {
    TfmDBAReportDesigner& window = Open();
    ShowActive(window);
    QStringList bar;
    // A star after the text marks an action that has an icon, so one comparison covers wording,
    // order and icons.
    for (const QAction* action : Child<QWidget>(window, "nbgGeneral").actions()) {
        if (action->objectName() != "aSQLHelp")
            bar << action->text() + (action->icon().isNull() ? "" : "*");
    }
    EXPECT_EQ(bar, QStringList({"Print report*", "Restore initial position*", "Add datasource(s)*", "Save report*",
                                "Load report*", "Configure*"}));
    // The overlay over the empty tree offers the tree's menu as well.
    EXPECT_EQ(MenuOf(window.Overlay()), "Add... Remove - Remove all");
    window.AddObject(*db_.Table("orders"));
    // The event goes to the viewport, since that is the widget of an item view that lies under the
    // mouse.
    EXPECT_EQ(MenuOf(*window.Designer().DataTree().viewport()), "Add... Remove - Remove all");
    const auto& pages = Child<QTabWidget>(window);
    ASSERT_EQ(pages.count(), 2);
    for (const int page : {0, 1})
        EXPECT_FALSE(pages.tabIcon(page).isNull()) << pages.tabText(page).toStdString();
    EXPECT_EQ(pages.tabText(0) + " " + pages.tabText(1), "Design Preview");
}

TEST_F(ReportDesignerWindow, TablesComeByTheDialogTheOverlaysLinkOrADropEachOnce) {
    TfmDBAReportDesigner& window = Open();
    window.resize(800, 600);
    ShowActive(window);
    auto& link = Child<QLabel>(window.Overlay());
    // Emitting the signal stands in for a click on the link in the label. Choose tells whether the
    // name was on offer in the dialog.
    DriveModal([&] { emit link.linkActivated("0"); },
               [](QWidget& dialog) {
                   EXPECT_TRUE(static_cast<TfmSelectObjects&>(dialog).Choose("DBA.orders"));
                   Click(dialog, "OK");
               });
    EXPECT_EQ(SourceNodes(window), QStringList{"DBA.orders"});
    EXPECT_TRUE(window.Overlay().isHidden());
    // A table that is a source already is not offered again.
    DriveModal([&] { Child<QAction>(window, "aAddDataSource").trigger(); },
               [](QWidget& dialog) {
                   auto& select = static_cast<TfmSelectObjects&>(dialog);
                   EXPECT_FALSE(select.Choose("DBA.orders"));
                   EXPECT_TRUE(select.Choose("DBA.customers"));
                   Click(dialog, "OK");
               });
    EXPECT_EQ(SourceNodes(window), QStringList({"DBA.orders", "DBA.customers"}));
    // Nor is a drop of it taken.
    TDragNvObject drag;
    // The drag carries one table that is a source already, and the tree refuses it. The same drag
    // is accepted further down, once the sources are gone.
    drag.Objects.Add(db_.Table("orders"));
    QWidget* viewport = window.Designer().DataTree().viewport();
    QDragEnterEvent enter(viewport->rect().center(), Qt::CopyAction, &drag, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &enter);
    EXPECT_FALSE(enter.isAccepted());

    // The answer has to be in place before the trigger, which returns after the question has been
    // dealt with.
    dialogs_.Buttons = {"No"};
    Child<QAction>(window, "aRemoveAllDataSources").trigger();
    EXPECT_EQ(dialogs_.LastMessage.Text, "Do you want remove all datasources from report?");
    EXPECT_EQ(window.Designer().DataSources().size(), 2u);
    dialogs_.Buttons = {"Yes"};
    Child<QAction>(window, "aRemoveAllDataSources").trigger();
    Settle();
    EXPECT_TRUE(window.Designer().DataSources().empty());
    EXPECT_FALSE(window.Overlay().isHidden());
    EXPECT_FALSE(Child<QAction>(window, "aRemoveAllDataSources").isEnabled());
    // With no source the overlay takes the drop.
    QDragEnterEvent onOverlay(window.Overlay().rect().center(), Qt::CopyAction, &drag, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window.Overlay(), &onOverlay);
    // Qt delivers a drop just to a widget that accepted the drag before it, so a refusal here
    // makes the rest of the test pointless.
    ASSERT_TRUE(onOverlay.isAccepted());
    QDropEvent drop(window.Overlay().rect().center(), Qt::CopyAction, &drag, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window.Overlay(), &drop);
    EXPECT_EQ(SourceNodes(window), QStringList{"DBA.orders"});
}

TEST_F(ReportDesignerOfOrders, PreviewAndPrintReadTheRowsAfresh) {
    TfmDBAReportDesigner& window = OpenDesigned();
    EXPECT_EQ(PreviewLines(window), QStringList({"Ann", "200", "Bob", "100", "300"}));
    // The row goes straight into the database without the window being told. Order 13 belongs to
    // customer 1, so its 400 can appear under Ann just by reading again.
    db_.Run("INSERT INTO orders VALUES (13, 1, 400)\nGO\nCOMMIT");
    EXPECT_EQ(PreviewLines(window), QStringList({"Ann", "200", "400", "Bob", "100", "300"}));
    // Rows that cannot be read are told of, and the pages of the run before are not shown for them.
    db_.Run("ALTER TABLE orders RENAME sales\nGO\nCOMMIT");
    // The rename takes the table away from its source. The list is empty because no page is left,
    // not because a page without text is shown.
    EXPECT_EQ(PreviewLines(window), QStringList());
    EXPECT_EQ(window.Preview().PageCount(), 0);
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_TRUE(dialogs_.Messages[0].contains("orders")) << dialogs_.Messages[0];
    db_.Run("ALTER TABLE sales RENAME orders\nGO\nCOMMIT");
    dialogs_.Messages.clear();

    // Cid is added after the last preview and the window stays on its design page, so finding him
    // in the printed file proves that printing reads the rows itself.
    db_.Run("INSERT INTO customers VALUES (3, 'Cid')\nGO\nCOMMIT");
    const QString pdf = out_.Path("printed.pdf");
    DriveModal([&] { Child<QAction>(window, "aPrintReport").trigger(); },
               [&](QWidget& dialog) {
                   Child<QLineEdit>(dialog, "filename").setText(pdf);
                   Click(dialog, "Print");
               });
    QProcess reader;
    reader.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(reader.waitForFinished(60000));
    // Blank lines are dropped first, and the next seven are the whole report: three customers and
    // four orders, with Cid last and without any.
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(0, 7),
              QStringList({"Ann", "200", "400", "Bob", "100", "300", "Cid"}));
}

TEST_F(ReportDesignerOfOrders, SourcesFollowTheirTablesWhenTheyAreReadAgainRenamedOrInAnotherDatabase) {
    TfmDBAReportDesigner& window = OpenDesigned();
    // Disconnecting and connecting again makes new table objects; the sources find theirs by name.
    db_.Reconnect();
    EXPECT_EQ(PreviewLines(window), QStringList({"Ann", "200", "Bob", "100", "300"}));
    EXPECT_EQ(window.Designer().DataSources()[1].Masters.at(0).Master, "DBA.customers");

    // Fetched after the reconnection, since a reference taken earlier would point to a table
    // object that has been replaced.
    TMetaTable& customers = *db_.Table("customers");
    customers.SetName("clients");
    ASSERT_TRUE(customers.ApplyChanges(false));
    EXPECT_EQ(PreviewLines(window), QStringList({"Ann", "200", "Bob", "100", "300"}));
    EXPECT_EQ(SourceNodes(window), QStringList({"DBA.clients", "DBA.orders"}));
    // The new name has to reach four places: the source, the band, the field in it and the master
    // link of the orders. One left behind would break the preview or the link.
    EXPECT_EQ(window.Designer().Report().Bands[0].DataSet, "DBA.clients");
    EXPECT_EQ(window.Designer().Report().Bands[0].Objects[0].DataSet, "DBA.clients");
    EXPECT_EQ(window.Designer().DataSources()[1].Masters.at(0).Master, "DBA.clients");

    // In another database the sources take the tables of the same names, and those it lacks show as missing.
    TScratchFolder folder;
    // Declared after the folder, the database is destroyed first, before the folder that holds its
    // file.
    const TOwned<TMetaDatabase> other = db_.Manager().CreateDatabase();
    UseBuiltinDatabase(other->GetConnectionOptions(), folder.Path("other.db"));
    other->Connect();
    other->ExecScriptOnHost("CREATE TABLE clients (id INT PRIMARY KEY, name VARCHAR(20))\nGO\n"
                            "INSERT INTO clients VALUES (7, 'Zed')\nGO\nCOMMIT");
    // The sources look for their tables by name, so these must be loaded before the window changes
    // over.
    other->LoadTablesAndViews(rfDetails | rfChildren | rfGrandChildren);
    window.SetCurrentDatabaseObject(other.get());
    ASSERT_EQ(window.GetDatabase(), other.get());
    // The clients are found here and the orders are not, so the master prints alone.
    EXPECT_EQ(PreviewLines(window), QStringList{"Zed"});
    EXPECT_EQ(window.Designer().DataSources()[1].ImageIndex, 317);
    // The window outlives this test body while the other database does not, so it must return to
    // the first one before the end. The orders come back with it: a missing source is kept, not
    // dropped.
    window.SetCurrentDatabaseObject(&db_.Database());
    EXPECT_EQ(PreviewLines(window), QStringList({"Ann", "200", "Bob", "100", "300"}));
}

TEST_F(ReportDesignerOfOrders, AReportFileThatCannotBeReadOrWrittenLeavesWhatWasThere) {
    TfmDBAReportDesigner& window = OpenDesigned();
    // Saving over a longer file leaves nothing of it behind.
    const QString file = out_.Write("orders.nvr", QByteArray(100000, 'x'));
    dialogs_.Texts = {file};
    Child<QAction>(window, "aSaveReport").trigger();
    EXPECT_EQ(dialogs_.LastFileRequest.Filter, "Brenlow report files (*.nvr)|*.nvr");
    EXPECT_EQ(dialogs_.LastFileRequest.DefaultExt, "nvr");
    const QByteArray saved = out_.Read("orders.nvr");
    EXPECT_TRUE(saved.startsWith("<?xml")) << saved.left(20).toStdString();
    // A lone x is allowed, as in "xml"; a run of eleven can come just from the old filling.
    EXPECT_FALSE(saved.contains('x' + QByteArray(10, 'x')));
    // Loaded and saved again without a change, the report is the same to the byte.
    dialogs_.Texts = {file, out_.Path("again.nvr")};
    // The queued names are used in turn: loading takes the first, saving the second.
    Child<QAction>(window, "aLoadReport").trigger();
    Child<QAction>(window, "aSaveReport").trigger();
    EXPECT_EQ(out_.Read("again.nvr"), saved);

    // This is well-formed XML with a band kind that does not exist, so it fails later than a file
    // that is missing altogether. Both cases must end in one message with the file name and the
    // layout unchanged.
    const QString damaged = out_.Write("damaged.nvr", "<report><band kind=\"Sideways\"/></report>");
    for (const QString& name : {damaged, out_.Path("missing.nvr")}) {
        dialogs_.Messages.clear();
        dialogs_.Texts = {name};
        Child<QAction>(window, "aLoadReport").trigger();
        Settle();
        ASSERT_EQ(dialogs_.Messages.size(), 1) << name;
        EXPECT_TRUE(dialogs_.Messages[0].contains(name)) << dialogs_.Messages[0];
        EXPECT_EQ(SourceNodes(window), QStringList({"DBA.customers", "DBA.orders"})) << name;
        EXPECT_EQ(window.Designer().Report().Bands.size(), 2u) << name;
    }
    // Beyond the names and the band count, the sources can still read their rows after two failed
    // loads.
    EXPECT_EQ(PreviewLines(window), QStringList({"Ann", "200", "Bob", "100", "300"}));

    // A file that names a table without its owner takes it, and the report then names it as the tree does.
    const QString unqualified = out_.Write("short.nvr", QByteArray(saved).replace("DBA.orders", "orders"));
    window.LoadReport(unqualified);
    EXPECT_EQ(SourceNodes(window), QStringList({"DBA.customers", "DBA.orders"}));
    // The band has to take the full name as well, because it finds its source by that name.
    EXPECT_EQ(window.Designer().Report().Bands[1].DataSet, "DBA.orders");
    EXPECT_EQ(PreviewLines(window), QStringList({"Ann", "200", "Bob", "100", "300"}));

    // A text that XML cannot hold fails the save, and the report saved before stays whole.
    window.Designer().AddText(QString("bell") + QChar(7));
    dialogs_.Messages.clear();
    dialogs_.Texts = {file};
    Child<QAction>(window, "aSaveReport").trigger();
    EXPECT_EQ(dialogs_.Messages.size(), 1) << dialogs_.Messages.join(";");
    // Compared in full, so a save that emptied or began to overwrite the file before failing would
    // be noticed.
    EXPECT_EQ(out_.Read("orders.nvr"), saved);
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// Sets up a table that refers to itself: Ann and Cid are under Boss, and Dee is under Ann. The
// inherited customers and orders stay in the database unused.
class ReportDesignerOfStaff : public ReportDesignerWindow {
protected:
    void SetUp() override {
        // The base version registers the designer; without it Open would find no window to create.
        ReportDesignerWindow::SetUp();
        db_.Run("CREATE TABLE staff (id INT PRIMARY KEY, name VARCHAR(20), boss INT REFERENCES staff (id))\nGO\n"
                "INSERT INTO staff VALUES (1, 'Boss', NULL), (2, 'Ann', 1), (3, 'Cid', 1), (4, 'Dee', 2)\nGO\nCOMMIT");
        // The table was created by plain SQL, and the catalog has to be read again before it can
        // be looked up by name.
        db_.Load();
    }
    // One source serves both the master and the detail band. The extra text lets a detail line be
    // told from a master line: Ann prints as "Ann" in one and "under Ann" in the other.
    TfmDBAReportDesigner& OpenStaff() {
        TfmDBAReportDesigner& window = Open();
        window.resize(800, 600);
        ShowActive(window);
        window.AddObject(*db_.Table("staff"));
        TfrmReportDesigner& designer = window.Designer();
        designer.AddBand(bkMasterData, "DBA.staff");
        designer.AddField("DBA.staff", "name");
        designer.AddBand(bkDetailData, "DBA.staff");
        // The text stands on the line of the field beside it.
        designer.AddText("under")->Bounds.moveTop(2);
        designer.AddField("DBA.staff", "name");
        return window;
    }
};

TEST_F(ReportDesignerOfStaff, AMasterAndADetailOfOneTableEachWalkTheirOwnRows) {
    TfmDBAReportDesigner& window = OpenStaff();
    ASSERT_EQ(window.Designer().DataSources().size(), 1u);
    EXPECT_EQ(window.Designer().DataSources()[0].Masters.at(0).Master, "DBA.staff");
    // Four master rows and three detail rows make seven lines. Were the two bands to share one
    // position in the table, listing the people under Boss would move the master on, and Ann, Cid
    // or Dee would be missing from its rows.
    EXPECT_EQ(PreviewLines(window), QStringList({"Boss", "under Ann", "under Cid", "Ann", "under Dee", "Cid", "Dee"}));
}

// A key to the department and a key to the boss: under each department stand only its own people, whichever key
// comes last.
TEST_F(ReportDesignerWindow, ATableThatRefersToTwoSourcesKeepsBothLinks) {
    db_.Run("CREATE TABLE dept (id INT PRIMARY KEY, name VARCHAR(20))\nGO\n"
            "CREATE TABLE people (id INT PRIMARY KEY, name VARCHAR(20), dept INT REFERENCES dept (id), "
            "boss INT REFERENCES people (id))\nGO\n"
            "INSERT INTO dept VALUES (1, 'Sales'), (2, 'Lab'), (3, 'Empty')\nGO\n"
            "INSERT INTO people VALUES (1, 'Boss', 1, NULL), (2, 'Ann', 1, 1), (3, 'Cid', 2, 2), (4, 'Eve', NULL, 1)"
            "\nGO\nCOMMIT");
    db_.Load();
    TfmDBAReportDesigner& window = Open();
    window.AddObject(*db_.Table("dept"));
    window.AddObject(*db_.Table("people"));
    TfrmReportDesigner& designer = window.Designer();
    // Department 1 has Boss and Ann, department 2 has Cid, and department 3 prints with nothing
    // below it. Eve has no department and appears nowhere.
    MasterAndDetail(designer, "DBA.dept", "name", "DBA.people", "name");
    EXPECT_EQ(PreviewLines(window), QStringList({"Sales", "Boss", "Ann", "Lab", "Cid", "Empty"}));
    // The same people below their boss.
    designer.Report().Bands.clear();
    MasterAndDetail(designer, "DBA.people", "name", "DBA.people", "name");
    // Clearing the bands leaves the sources and both links in place, and the link to use now
    // follows from the band above the detail. Boss has Ann and Eve below him, Ann has Cid, and Cid
    // and Eve have nobody. Eve is back, since her missing department no longer matters.
    EXPECT_EQ(PreviewLines(window), QStringList({"Boss", "Ann", "Eve", "Ann", "Cid", "Cid", "Eve"}));
}

TEST_F(ReportDesignerOfStaff, APrintOrAnExportThatCannotBeWrittenNamesItsFile) {
    TfmDBAReportDesigner& window = OpenStaff();
    const QString unwritable = out_.Path("missing/folder/report.pdf");
    // This hook takes the place of the print dialog, and returning true means that the user
    // confirmed. It captures local variables by reference, so it must not run after the test body
    // has ended.
    window.ChoosePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(unwritable);
        return true;
    };
    Child<QAction>(window, "aPrintReport").trigger();
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_TRUE(dialogs_.Messages[0].contains(unwritable)) << dialogs_.Messages[0].toStdString();
    // A printer that can write its file puts every page there.
    window.ChoosePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out_.Path("printed.pdf"));
        return true;
    };
    Child<QAction>(window, "aPrintReport").trigger();
    // The messages add up over the test, so an unchanged count means that this print raised none.
    EXPECT_EQ(dialogs_.Messages.size(), 1);
    QProcess printed;
    printed.start("pdftotext", {"-layout", out_.Path("printed.pdf"), "-"});
    ASSERT_TRUE(printed.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(printed.readAllStandardOutput()).simplified().contains("Ann under Dee"));
    window.ChoosePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(unwritable);
        return true;
    };
    // The preview page is opened first so that it has pages for its own print and export commands.
    Child<QTabWidget>(window).setCurrentIndex(1);
    Settle();
    Child<QAction>(window.Preview(), "aPreviewPrint").trigger();
    EXPECT_EQ(dialogs_.Messages.size(), 2);
    // The export asks for its file name through the queued answers, unlike printing, which goes
    // through the hook.
    dialogs_.Texts = {unwritable};
    Child<QAction>(window.Preview(), "aPreviewExportPdf").trigger();
    ASSERT_EQ(dialogs_.Messages.size(), 3) << dialogs_.Messages.join('\n').toStdString();
    EXPECT_TRUE(dialogs_.Messages[2].contains(unwritable)) << dialogs_.Messages[2].toStdString();
    // A file that can be written holds the pages, as another reader finds them.
    dialogs_.Texts = {out_.Path("report.pdf")};
    Child<QAction>(window.Preview(), "aPreviewExportPdf").trigger();
    EXPECT_EQ(dialogs_.Messages.size(), 3);
    QProcess reader;
    reader.start("pdftotext", {"-layout", out_.Path("report.pdf"), "-"});
    ASSERT_TRUE(reader.waitForFinished(60000));
    // Runs of blanks and line breaks become single spaces, so the check depends on the order of
    // the words and not on their spacing.
    const QString text = QString::fromUtf8(reader.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains("Boss under Ann under Cid Ann under Dee Cid Dee")) << text.toStdString();
}

TEST_F(ReportDesignerWindow, APreviewOfManyPagesDrawsThePagesInSightOnly) {
    // The generated numbers start at 3 because customers 1 and 2 exist already and the id is the
    // primary key. With them the table holds 3000 rows.
    db_.Run("INSERT INTO customers SELECT row_num, 'customer ' || row_num FROM sa_rowgenerator(3, 3000)\nGO\nCOMMIT");
    TfmDBAReportDesigner& window = Open();
    window.resize(800, 600);
    ShowActive(window);
    window.AddObject(*db_.Table("customers"));
    window.Designer().AddBand(bkMasterData, "DBA.customers");
    window.Designer().AddField("DBA.customers", "name");
    Child<QTabWidget>(window).setCurrentIndex(1);
    Settle();
    TfrmReportPreview& preview = window.Preview();
    ASSERT_GT(preview.PageCount(), 100);
    // No picture is kept for a page: one widget draws the pages that a paint touches.
    EXPECT_EQ(preview.findChildren<QLabel*>().size(), 1) << "the page counter";
    Screenshots(window, "report_preview");
    QAbstractScrollArea& scroll = preview.Pages();
    // The first and the last page stand for the two ends of the scroll range. The scroll bar
    // limits the value to its maximum, so a short last page may not reach the top of the view.
    for (const int page : {0, preview.PageCount() - 1}) {
        scroll.verticalScrollBar()->setValue(preview.PageRect(page).top());
        Settle();
        const QImage seen = scroll.viewport()->grab().toImage();
        int dark = 0;
        // Looks at every second pixel in both directions, a quarter of the picture. More than 20
        // dark ones count as text, so a page left blank fails.
        for (int y = 0; y < seen.height(); y += 2)
            for (int x = 0; x < seen.width(); x += 2)
                dark += qGray(seen.pixel(x, y)) < 100;
        EXPECT_GT(dark, 20) << "the text of page " << page;
    }
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(ReportDesignerWindow, AColumnAddedToASourceShowsAfterARefresh) {
    TfmDBAReportDesigner& window = Open();
    window.AddObject(*db_.Table("customers"));
    QTreeWidget& tree = window.Designer().DataTree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 2);
    // The catalog is deliberately not loaded by the test here, so the new column can reach the
    // tree just through the window's own refresh.
    db_.Run("ALTER TABLE customers ADD city VARCHAR(20)\nGO\nCOMMIT");
    // The window's Refresh reads its sources' columns anew.
    window.RefreshWindow();
    Settle();
    // The refresh must update the source in place, not add a second one. The new column follows id
    // and name, which makes it child 2.
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    ASSERT_EQ(tree.topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(tree.topLevelItem(0)->child(2)->text(0), "city");
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(ReportDesignerWindow, AKeyOnColumnsWhoseNamesNeedQuotesLinksItsDetails) {
    // The comma and the space sit inside the names. If the columns of a key were handled as a
    // comma-separated text, "order, number" would fall into two names and the link would fail.
    db_.Run("CREATE TABLE \"lines, of orders\" (\"order, number\" INT REFERENCES customers (id), amount INT)\nGO\n"
            "INSERT INTO \"lines, of orders\" VALUES (1, 5), (2, 7), (1, 9)\nGO\nCOMMIT");
    db_.Load();
    TfmDBAReportDesigner& window = Open();
    window.AddObject(*db_.Table("customers"));
    window.AddObject(*db_.Table("lines, of orders"));
    TfrmReportDesigner& designer = window.Designer();
    // No source is added after this point, so the reference stays good while its name is used for
    // the band and the field.
    const TReportDataSource& lines = designer.DataSources()[1];
    EXPECT_EQ(lines.Masters.at(0).DetailFields, QStringList{"order, number"});
    EXPECT_EQ(lines.Masters.at(0).MasterFields, QStringList{"id"});
    designer.AddBand(bkMasterData, "DBA.customers");
    designer.AddField("DBA.customers", "name");
    designer.AddBand(bkDetailData, lines.Name);
    designer.AddField(lines.Name, "amount");
    // The amounts 5 and 9 refer to customer 1 and 7 to customer 2, so the last row stored moves up
    // under Ann.
    EXPECT_EQ(PreviewLines(window), QStringList({"Ann", "5", "9", "Bob", "7"}));
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(ReportDesignerWindow, RestoreInitialPositionShowsInADockedWindowAndRestoresTheLayout) {
    TfmDBAReportDesigner& window = Open();
    window.resize(800, 600);
    ShowActive(window);
    // Brings the actions up to date with the window before their visibility and state are read.
    window.ObjectActions().Update();
    auto& restore = Child<QAction>(window, "aRestorePosition");
    EXPECT_TRUE(restore.isVisible());
    EXPECT_TRUE(restore.isEnabled());
    auto& sources = Child<TNavGroup>(window, "nbgReportDatasources");
    // Two separate parts of the layout are disturbed, the side group and the zoom, so that a
    // restore of just one of them would fail.
    sources.SetExpanded(false);
    window.Designer().SetZoom(3);
    restore.trigger();
    EXPECT_TRUE(sources.Expanded());
    // The exact zoom after the restore is left open; the check is that the 3 set above did not
    // survive.
    EXPECT_LT(window.Designer().Canvas().Zoom(), 3);
}

} // namespace
} // namespace morvane
