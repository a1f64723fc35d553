/*
 * Drives the visual query builder with real mouse and key events against a live two-table
 * database, and judges the SQL it yields by running it or comparing its text. The modal tests go
 * through one helper that opens the dialog on a text, lets the test act, presses OK and returns
 * the text as the dialog left it. The last two tests show the builder and its frame as plain
 * widgets, to look at scrolling, dropped tables and saved diagrams. Positions are asked of the
 * diagram just before they are used, because scrolling and moving tables change them.
 */
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/object_menus.h"
#include "metadata/tables/table.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/query_builder/builder_frame.h"
#include "tools/query_builder/clause_grid.h"
#include "tools/query_builder/modal_builder.h"
#include "tools/query_builder/query_diagram.h"

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Customers have a key of two columns, so a proper link must pair both. The orders add up to 10 +
// 20 = 30 for Ada, 5 for Bo and 70 for Cy, the sums that the tests expect.
constexpr char kShop[] = R"(
CREATE TABLE customers (region INT, id INT, name VARCHAR(20), PRIMARY KEY (region, id))
GO
CREATE TABLE orders (id INT PRIMARY KEY, region INT, customer INT, "order" NUMERIC(8,2),
                     FOREIGN KEY (region, customer) REFERENCES customers (region, id))
GO
INSERT INTO customers VALUES (1, 1, 'Ada'), (1, 2, 'Bo'), (2, 3, 'Cy')
GO
INSERT INTO orders VALUES (1, 1, 1, 10), (2, 1, 1, 20), (3, 1, 2, 5), (4, 2, 3, 70))";

// The WHERE lets all three customers through, Cy by name alone. HAVING then drops Bo, whose sum of
// 5 is not above 5, and the descending order puts Cy (70) before Ada (30).
constexpr char kReport[] = "select c.name, sum(o.\"order\") as total from DBA.customers c left join orders o "
                           "on o.customer = c.id and o.region = c.region where c.region = 1 or c.name like 'C%' "
                           "group by c.name having sum(o.\"order\") > 5 order by total desc";

class QueryBuilder : public TGuiTest {
protected:
    QueryBuilder() { RegisterQueryBuilder(); }

    // The text is this function's own copy, captured by reference, so what the builder writes into
    // it is what comes back. OK is pressed after the test's own steps.
    QString Design(QString text, const std::function<void(QWidget&)>& drive) {
        DriveModal([&] { forms_.ExecuteQueryBuilder(text, db_.Database()); },
                   [&](QWidget& dialog) {
                       drive(dialog);
                       Click(dialog, "OK");
                   });
        return text;
    }

    static void Drag(TQueryDiagram& diagram, QPoint from, QPoint to) {
        QTest::mousePress(diagram.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseRelease(diagram.viewport(), Qt::LeftButton, {}, to);
    }

    // The click makes the field the current one, and the space key then toggles it. The mouse
    // event goes to the viewport, the key to the diagram itself.
    static void Tick(TQueryDiagram& diagram, int table, const QString& field) {
        QTest::mouseClick(diagram.viewport(), Qt::LeftButton, {}, diagram.FieldPosition(table, field));
        QTest::keyClick(&diagram, Qt::Key_Space);
    }

    // Declared before the form manager, so it is destroyed after it and the forms never outlive
    // their database.
    TASATestDatabase db_{kShop};
    TDBAFormManager forms_;
};

TEST_F(QueryBuilder, ARoundTripReturnsTheSameRowsAndKeepsTheTerminator) {
    const QString built = Design(QString(kReport) + "\r\nGO", [](QWidget& dialog) {
        // It can shrink to a screen of 800 by 600 below a title bar, its buttons whole.
        EXPECT_LE(dialog.layout()->minimumSize().width(), 800);
        EXPECT_LE(dialog.layout()->minimumSize().height(), 560);
        Screenshots(dialog, "query_builder");
    });
    ASSERT_TRUE(built.startsWith("SELECT\r\n") && built.endsWith("\r\nGO")) << built;
    EXPECT_THAT(db_.Rows(kReport), ElementsAre("Cy|70.00", "Ada|30.00"));
    // Taking off two characters removes the GO and leaves the line break before it, so a plain
    // statement is run.
    EXPECT_EQ(db_.Rows(built.chopped(2)), db_.Rows(kReport));
}

TEST_F(QueryBuilder, ATextThatDoesNotParseSurvivesOK) {
    // Column 17 is where the word natural begins: "select * from a " is 16 characters long.
    EXPECT_EQ(Design("select * from a natural join b", [](QWidget&) {}), "select * from a natural join b");
    EXPECT_THAT(dialogs_.Messages.value(0).toStdString(), HasSubstr("line 1, column 17"));
}

TEST_F(QueryBuilder, BuildsAQueryThatRunsFromClicksAndKeys) {
    const QString built = Design({}, [](QWidget& dialog) {
        Screenshots(dialog, "query_builder_empty");
        DriveModal([&] { Click(dialog, "Add Table(s)"); },
                   [](QWidget& chooser) {
                       Click(chooser, "Select all");
                       Click(chooser, "OK");
                   });
        auto& diagram = Child<TQueryDiagram>(dialog);
        // The link pairs the customer number alone, without the region. That is enough here, since
        // the ids 1, 2 and 3 do not repeat between regions.
        Drag(diagram, diagram.FieldPosition(1, "customer"), diagram.FieldPosition(0, "id"));
        Tick(diagram, 0, "name");
        Tick(diagram, 1, "\"order\"");

        Child<QTabWidget>(dialog).setCurrentIndex(1);
        auto& criteria = Child<TClauseGrid>(dialog, "grCriteria");
        // The click opens the cell's editor, the combo box that is looked up next. The condition
        // keeps orders 3 and 4, hence Bo with 5 and Cy with 70.
        QTest::mouseClick(criteria.viewport(), Qt::LeftButton, {},
                          criteria.visualRect(criteria.model()->index(0, 1)).center());
        TypeInto(Child<QComboBox>(criteria), "orders.id > 2");
        Screenshots(dialog, "query_builder_criteria");
    });
    EXPECT_THAT(db_.Rows(built), testing::UnorderedElementsAre("Bo|5.00", "Cy|70.00")) << built;
}

TEST_F(QueryBuilder, TickingAFieldLeavesALongListWhereItWasScrolled) {
    TSQLQueryBuilder builder;
    builder.OnGetTableFields = [](const QString&) { return QString("a b c d e f g h i j k l m n").split(u' '); };
    builder.SetModel(ParseQuery("select 1 from wide"));
    builder.resize(900, 600);
    ShowActive(builder);
    TQueryDiagram& diagram = *builder.Diagram();
    Tick(diagram, 0, "a");
    for (int step = 0; step < 13; ++step)
        QTest::keyClick(&diagram, Qt::Key_Down);

    // Thirteen steps down from the first of fourteen fields reach the last, so the list has
    // scrolled by now. The place of "g" is taken after that, to compare with its place once it is
    // ticked.
    const QPoint place = diagram.FieldPosition(0, "g");
    Tick(diagram, 0, "g");
    EXPECT_TRUE(builder.CurrentQuery().IsSelected(0, "g"));
    EXPECT_EQ(diagram.FieldPosition(0, "g"), place);
}

TEST_F(QueryBuilder, DroppedTablesLinkOnEveryKeyColumnAndTheirDiagramReloads) {
    TfrmSQLBuilder frame;
    frame.SetDatabase(&db_.Database());
    frame.AutoLink = true;
    frame.resize(900, 600);
    ShowActive(frame);
    TDragNvObject dragged;
    dragged.Objects.Add(db_.Table("orders"));
    dragged.Objects.Add(db_.Table("customers"));
    // The frame gets the events, so the point is mapped from the viewport into its coordinates.
    // The first table dropped must then stand at (100, 50) in the diagram.
    const QPoint place = frame.Builder().Diagram()->viewport()->mapTo(&frame, QPoint(100, 50));
    QDragEnterEvent enter(place, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QDropEvent drop(place, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(&frame, &enter);
    QApplication::sendEvent(&frame, &drop);
    const QString text = frame.GetSQL();
    EXPECT_THAT(text.toStdString(),
                HasSubstr("ON orders.region = customers.region AND orders.customer = customers.id"));

    TQueryDiagram& diagram = *frame.Builder().Diagram();
    // An empty field name gives the place by which the table itself is dragged. The second table
    // lands 20 pixels right of and below the first, at (120, 70), and the drag takes it to (320,
    // 70).
    Drag(diagram, diagram.FieldPosition(1, {}), diagram.FieldPosition(1, {}) + QPoint(200, 0));
    const TScratchFolder folder;
    // One answer for the save dialog and one for the load dialog, both naming the same file.
    dialogs_.Texts = {folder.Path("shop.vqb"), folder.Path("shop.vqb")};
    ASSERT_TRUE(frame.SaveDiagram());
    EXPECT_EQ(dialogs_.LastFileRequest.DefaultExt, "vqb");
    frame.SaveDiagramToRegistry("Test\\Diagram");

    for (const bool fromFile : {true, false}) {
        frame.ClearQueries();
        ASSERT_TRUE(fromFile ? frame.LoadDiagram() : frame.LoadDiagramFromRegistry("Test\\Diagram"));
        EXPECT_EQ(frame.GetSQL(), text);
        const auto& tables = frame.Builder().CurrentQuery().Tables;
        EXPECT_EQ(tables[0].Bounds.topLeft(), QPoint(100, 50));
        EXPECT_EQ(tables[1].Bounds.topLeft(), QPoint(320, 70));
    }
}

} // namespace
} // namespace morvane
