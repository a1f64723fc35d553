/*
 * Drives the object creation wizards, the view-from-SQL dialog and the SELECT generator behind the
 * view wizard against a real database, then compares the metadata model with what the catalog and
 * the created objects return. Most tests go through Create, which opens a wizard by way of the
 * form manager and runs the test's lambda while the window is modal; the lambda types, presses
 * Next, Back and Ready, and the new object or null comes back once the window has closed. Other
 * tests build a wizard directly and give it the object class and then the root before using it.
 * The tests share db_, forms_ and dialogs_, whose Buttons answer message boxes and whose Messages
 * record them. Tables made by script reach the model through Load or a refresh.
 */
#include "asa/connection/asa_connection_options.h"
#include "asa/routines/asa_routine.h"
#include "asa/tables/asa_table.h"
#include "asa/tables/asa_trigger.h"
#include "asa/tables/asa_view.h"
#include "core/system/clipboard.h"
#include "editor/control/editor_control.h"
#include "editor/sql/sql_edit.h"
#include "gui/grids/data_grid/filter_builder.h"
#include "gui/objects/items_frame.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/database/name_space.h"
#include "metadata/objects/interfaces.h"
#include "metadata/profiles/profile.h"
#include "metadata/tables/field.h"
#include "metadata/tables/trigger.h"
#include "object_editors/asa/asa_properties_factory.h"
#include "object_editors/editors/object_editor.h"
#include "object_editors/editors/sql_frame.h"
#include "object_editors/editors/sub_items_frame.h"
#include "object_editors/properties/object_properties.h"
#include "object_editors/properties/properties_support.h"
#include "object_editors/wizards/add_fields_frame.h"
#include "object_editors/wizards/create_body_wizard.h"
#include "object_editors/wizards/create_view_wizard.h"
#include "object_editors/wizards/creation_wizards.h"
#include "object_editors/wizards/updatable_view_options.h"
#include "object_editors/wizards/view_from_sql.h"
#include "object_editors/wizards/view_select.h"
#include "platform/system/registry.h"
#include "settings/option_groups/gui_settings.h"
#include "tools/query_builder/builder_frame.h"
#include "tools/query_builder/builder_window.h"
#include "tools/query_builder/modal_builder.h"
#include "tools/sql/script_window.h"
#include "tools/sql/sql_edit_frame.h"
#include "tools/sql/sql_tools.h"
#include "widgets/action.h"
#include "widgets/edits.h"
#include "widgets/labels.h"
#include "widgets/popup_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>

namespace morvane {
namespace {

// The base fixture: it fills the form manager's factories and gives the tests Create to open a
// wizard and Next, Back and Ready to walk it. The derived fixtures below call its SetUp before
// they add tables or users of their own.
class CreationWizards : public TPropertyFrameTest {
protected:
    void SetUp() override {
        // The factories belong to forms_, and GoogleTest builds a new fixture object for each
        // test, so they have to be registered again every time. Without them the form manager
        // would have no wizard to offer in CreateNewObject.
        TASAObjectPropertiesFactory::Register(forms_.Factories);
        RegisterCreationWizards(forms_.Factories);
        // The body page edits in the SQL edit frame.
        RegisterSQLTools();
    }

    // The schema that most tests pass as the root of the new object. The pointer is dereferenced
    // at once, so the database must already have a default name space in the model.
    TMetaNameSpace& Schema() const { return *db_.Database().GetDefaultNameSpace(); }

    /// Opens the wizard of the kind through the form manager and drives it; null after Cancel.
    template <class TWizard = TfmCreateMetaObjectWizard>
    TMetaObject* Create(TNvObject& root, TNvClassRef kind,
                        const std::function<void(std::type_identity_t<TWizard>&)>& drive, bool* openEditor = nullptr) {
        // CreateNewObject returns after the wizard has closed, so this is set later than
        // everything in drive. A lambda therefore has to look at wizard.GetNewObject(), not at the
        // result of Create.
        TMetaObject* created = nullptr;
        DriveModal([&] { created = forms_.CreateNewObject(root, kind, openEditor); },
                   [&](QWidget& window) {
                       // TWizard is the class that the test names, or the common base class. The
                       // callback's parameter is wrapped in type_identity_t, which keeps it out of
                       // template deduction; that is what lets the tests pass a plain lambda where
                       // a std::function is expected.
                       auto* wizard = dynamic_cast<TWizard*>(&window);
                       if (!wizard)
                           throw EError("The form manager opened another wizard");
                       window.resize(800, 600);
                       Settle();
                       drive(*wizard);
                   });
        Settle();
        return created;
    }

    // Throws when Next is disabled instead of recording a soft failure. Many tests loop "until
    // this page, press Next"; on a page that cannot be left, such a loop would otherwise go on
    // without end. The page's name in the error tells where it stopped.
    static void Next(TfmCoreWizard& wizard) {
        Settle();
        if (!wizard.NextAction()->isEnabled())
            throw EError("Next is disabled on " + wizard.ActivePage()->objectName());
        wizard.NextAction()->trigger();
        Settle();
    }

    // Unlike Next and Ready, this does not look whether the action is enabled, so callers use it
    // on pages that have one before them.
    static void Back(TfmCoreWizard& wizard) {
        wizard.BackAction()->trigger();
        Settle();
    }

    // Presses the finishing action if it is enabled. Returning from here is no proof that the
    // object exists: when the database refuses the statement, the wizard stays open and the new
    // object still counts as new. The result of Create and the catalog are what tell.
    static void Ready(TfmCoreWizard& wizard) {
        Settle();
        if (!wizard.ReadyAction()->isEnabled())
            throw EError("Ready is disabled on " + wizard.ActivePage()->objectName());
        wizard.ReadyAction()->trigger();
        Settle();
    }

    /// Names the object on the first page, then goes on until the last.
    static void NameAndGoToEnd(TfmCreateMetaObjectWizard& wizard, const QString& name) {
        wizard.NameEdit().setText(name);
        while (!wizard.IsLastPage())
            Next(wizard);
    }

    // Gives a list with the name itself if the catalog holds a table or view so called, and an
    // empty list if not. SYSTAB lists views beside tables, so one helper serves both. The name is
    // put into a quoted literal as it is and must hold no quote.
    QStringList Catalog(const QString& table) const {
        return db_.Rows("SELECT table_name FROM SYS.SYSTAB WHERE table_name = '" + table + "'");
    }
};

TEST_F(CreationWizards, ViewOverOneTableIsCreatedAndReturnsTheQuerysRows) {
    db_.Run("CREATE TABLE T (A INT PRIMARY KEY, B VARCHAR(10), C INT)\nGO\n"
            "INSERT INTO T VALUES (1, 'one', 10), (2, 'two', 20)");
    // T was made by a script that the model knows nothing about. Load reads the model again, so
    // that db_.Table("T") below finds an object to show in the wizard.
    db_.Load();
    // The wizard can be reached only inside the lambda, so the statement it builds is carried out
    // in a variable of the test.
    QString definition;
    TMetaObject* view = Create<TfmCreateViewWiz>(Schema(), TASAView::StaticClass(), [&](TfmCreateViewWiz& wizard) {
        wizard.NameEdit().setText("V");
        Screenshots(wizard, "create_view_begin");
        Next(wizard);
        EXPECT_EQ(wizard.ActivePage(), &wizard.FieldsPage());
        EXPECT_FALSE(wizard.NextAction()->isEnabled()) << "no column is chosen yet";
        // These are the columns of orders, the table that the fixture's database starts with; T is
        // shown only after ShowContainer.
        EXPECT_EQ(wizard.Fields().AvailableTexts(), (QStringList{"id", "note", "amount"}))
            << "the first table is offered";
        wizard.ShowContainer(db_.Table("T"));
        EXPECT_EQ(wizard.Fields().AvailableTexts(), (QStringList{"A", "B", "C"}));
        // An ASSERT in a lambda returns from the lambda, not from the test, and Create then still
        // goes on to its end. That is why the result of Create is checked against null again
        // afterwards.
        ASSERT_TRUE(wizard.Fields().Include({"A", "B"}));
        EXPECT_EQ(wizard.Fields().IncludedTexts(), (QStringList{"DBA.T.A", "DBA.T.B"}));
        Screenshots(wizard, "create_view_fields");
        Next(wizard);
        EXPECT_EQ(wizard.ActivePage(), &wizard.OptionsPage());
        Screenshots(wizard, "create_view_options");
        Next(wizard);
        Screenshots(wizard, "create_view_where");
        Next(wizard);
        Screenshots(wizard, "create_view_finish");
        definition = wizard.BuildSelect();
        Ready(wizard);
    });
    ASSERT_NE(view, nullptr);
    // With a single source table, the columns stand without qualifier and just FROM names the
    // schema, although the list on the fields page shows DBA.T.A and DBA.T.B. Lines end in CR LF,
    // which the comparison includes.
    EXPECT_EQ(definition, "SELECT \r\n  A,\r\n  B\r\nFROM DBA.T");
    EXPECT_EQ(Catalog("V"), QStringList{"V"});
    // Both sides are read from the database, so the view is tested by its rows, 1 and 2 with their
    // texts, and not by its wording.
    EXPECT_EQ(db_.Rows("SELECT * FROM DBA.V ORDER BY 1"), db_.Rows("SELECT A, B FROM DBA.T ORDER BY 1"));
    // The object that Create returns is the one that the wizard edited; after a successful
    // creation it has to count as stored.
    EXPECT_FALSE(view->IsNew());
}

/// Tables where T1 refers to T2 through a key of two columns, and T3 stands apart.
class ViewSelect : public CreationWizards {
protected:
    void SetUp() override {
        // The base registers the factories first, which the tests below need as soon as they open
        // a wizard.
        CreationWizards::SetUp();
        // T2 comes first because T1's foreign key refers to it. The rows are chosen to tell the
        // kinds of join apart: T1's rows 10, 11 and 12 pair with Y = 5, 2 and 9, while row 13 has
        // a null key and no partner. An outer join from T1 keeps row 13, a comma list with the key
        // condition in WHERE drops it.
        db_.Run("CREATE TABLE T2 (K1 INT, K2 INT, Y INT, PRIMARY KEY (K1, K2))\nGO\n"
                "CREATE TABLE T1 (ID INT PRIMARY KEY, R1 INT, R2 INT, X INT, "
                "FOREIGN KEY (R1, R2) REFERENCES T2 (K1, K2))\nGO\n"
                "CREATE TABLE T3 (Z INT)\nGO\n"
                "INSERT INTO T2 VALUES (1, 1, 5), (1, 2, 2), (2, 2, 9)\nGO\n"
                "INSERT INTO T1 VALUES (10, 1, 1, 1), (11, 1, 2, 0), (12, 2, 2, 0), (13, NULL, NULL, 1)");
        db_.Load();
    }

    TMetaField* Column(const QString& table, const QString& name) const {
        // A name that is not found ends in the same error as a field of another class, since
        // dynamic_cast turns null into null. The tests thus fail with the column's name and not
        // inside the generator.
        auto* column = dynamic_cast<TMetaField*>(db_.Table(table)->GetFields()->FindByName(name));
        if (!column)
            throw EError("No column " + name + " in " + table);
        return column;
    }

    QString Select(bool generateWhere, const QString& filter = {}) const {
        // T2's column is put before T1's on purpose of the tests: the order of the columns is the
        // reverse of the order in which the tables must be joined. With generateWhere the key
        // condition goes into WHERE, without it into a LEFT OUTER JOIN.
        return BuildViewSelect({{Column("T2", "Y"), Column("T1", "X")}, generateWhere, filter});
    }
};

TEST_F(ViewSelect, JoinsFollowTheKeyOfTheTableThatRefersToTheOthers) {
    // The key has two columns, so the ON condition has two comparisons joined by AND. Comparing R1
    // alone would pair T1's row 11, with the key (1, 2), with T2's row (1, 1) as well.
    const QString joined = "SELECT \r\n  DBA.T2.Y,\r\n  DBA.T1.X\r\nFROM \r\n  DBA.T1\r\n"
                           "  LEFT OUTER JOIN DBA.T2 ON ((DBA.T1.R1 = DBA.T2.K1) AND \r\n   "
                           "(DBA.T1.R2 = DBA.T2.K2))";
    EXPECT_EQ(Select(false), joined) << "T1 is the main table though T2's column comes first";
    // The column list stays as chosen while the tables stand in the order of the relation, T1
    // before T2, now separated by a comma. The same two comparisons move from ON to WHERE.
    EXPECT_EQ(Select(true), "SELECT \r\n  DBA.T2.Y,\r\n  DBA.T1.X\r\nFROM \r\n  DBA.T1,\r\n  DBA.T2\r\n"
                            "WHERE \r\n  ((DBA.T1.R1 = DBA.T2.K1) AND \r\n   (DBA.T1.R2 = DBA.T2.K2))");
    // T3 is chosen between the two related tables, yet the join must not be torn apart: T3 follows
    // it after a comma. The two members left out here take their defaults, which give the form
    // with joins.
    EXPECT_EQ(BuildViewSelect({{Column("T1", "X"), Column("T3", "Z"), Column("T2", "Y")}}),
              "SELECT \r\n  DBA.T1.X,\r\n  DBA.T3.Z,\r\n  DBA.T2.Y\r\nFROM \r\n  DBA.T1\r\n"
              "  LEFT OUTER JOIN DBA.T2 ON ((DBA.T1.R1 = DBA.T2.K1) AND \r\n   (DBA.T1.R2 = DBA.T2.K2)),\r\n"
              "  DBA.T3")
        << "a table without relation follows the joins";
}

TEST_F(ViewSelect, AFilterThatJoinsByOrStaysWithinItsBrackets) {
    const QString filter = "(DBA.T1.X = 1) OR (DBA.T2.Y = 2)";
    // The whole filter gets a pair of brackets of its own because AND binds tighter than OR.
    // Without it the condition would read as (keys match and X = 1) or Y = 2, and T2's row with Y
    // = 2 would pair with all four rows of T1.
    EXPECT_EQ(Select(true, filter), "SELECT \r\n  DBA.T2.Y,\r\n  DBA.T1.X\r\nFROM \r\n  DBA.T1,\r\n  DBA.T2\r\n"
                                    "WHERE \r\n  ((DBA.T1.R1 = DBA.T2.K1) AND \r\n   (DBA.T1.R2 = DBA.T2.K2)) AND \r\n"
                                    "  ((DBA.T1.X = 1) OR\r\n  (DBA.T2.Y = 2))");
    // No key condition stands before the filter here, as that went into ON, so the outer brackets
    // are not needed.
    EXPECT_TRUE(Select(false, filter).endsWith("\r\nWHERE \r\n  (DBA.T1.X = 1) OR\r\n  (DBA.T2.Y = 2)"))
        << "with joins, the filter is the whole condition";

    // The statement means what the conditions say: rows of related pairs where X = 1 or Y = 2.
    const QString where = Select(true, filter);
    // Running the statement shows that the brackets mean what they should. Row 10 gives 5|1 and
    // passes by X = 1, row 11 gives 2|0 and passes by Y = 2, row 12 gives 9|0 and fails both, and
    // row 13 has no partner in a comma join.
    db_.Run("CREATE VIEW DBA.W AS " + where);
    EXPECT_EQ(db_.Rows("SELECT Y, X FROM DBA.W ORDER BY 1"), (QStringList{"2|0", "5|1"}));
}

TEST_F(ViewSelect, TheWizardWritesTheJoinAndTheFilterAndTheViewReturnsTheirRows) {
    TMetaObject* view = Create<TfmCreateViewWiz>(Schema(), TASAView::StaticClass(), [&](TfmCreateViewWiz& wizard) {
        wizard.NameEdit().setText("JV");
        Next(wizard);
        // The columns are taken from T2 before T1, so that the wizard, like the generator's tests
        // above, has to find the main table by the foreign key.
        wizard.ShowContainer(db_.Table("T2"));
        ASSERT_TRUE(wizard.Fields().Include({"Y"}));
        wizard.ShowContainer(db_.Table("T1"));
        ASSERT_TRUE(wizard.Fields().Include({"X"}));
        EXPECT_EQ(wizard.Fields().IncludedTexts(), (QStringList{"DBA.T2.Y", "DBA.T1.X"}));
        while (wizard.ActivePage() != &wizard.WherePage())
            Next(wizard);
        // The conditions name their columns in the qualified form in which the fields page lists
        // them. Both columns must be included before this page is reached.
        wizard.Filter().SetFilter({TFilterJoin::Or,
                                   {{"DBA.T1.X", TFilterOperator::Equal, TValue(qint64(1))},
                                    {"DBA.T2.Y", TFilterOperator::Equal, TValue(qint64(2))}}});
        Screenshots(wizard, "create_view_filter");
        Next(wizard);
        Ready(wizard);
    });
    ASSERT_NE(view, nullptr);
    const QString definition = As<TMetaView>(view)->GetDefinition();
    EXPECT_TRUE(definition.contains("LEFT OUTER JOIN DBA.T2 ON ((DBA.T1.R1 = DBA.T2.K1) AND")) << definition;
    // The expected rows come from a statement written by hand, so the generator is not measured by
    // its own output. The outer join lets T1's row 13 through with a null Y because its X is 1;
    // with 5|1 and 2|0 that makes three rows, one more than the comma form returns.
    EXPECT_EQ(db_.Rows("SELECT * FROM DBA.JV ORDER BY 1, 2"),
              db_.Rows("SELECT Y, X FROM DBA.T1 LEFT OUTER JOIN DBA.T2 ON T1.R1 = T2.K1 AND T1.R2 = T2.K2 "
                       "WHERE X = 1 OR Y = 2 ORDER BY 1, 2"));
}

TEST_F(ViewSelect, AConditionOnATableThatLeftTheViewGoesWithIt) {
    TMetaObject* view = Create<TfmCreateViewWiz>(Schema(), TASAView::StaticClass(), [&](TfmCreateViewWiz& wizard) {
        wizard.NameEdit().setText("LV");
        Next(wizard);
        wizard.ShowContainer(db_.Table("T1"));
        ASSERT_TRUE(wizard.Fields().Include({"ID"}));
        wizard.ShowContainer(db_.Table("T2"));
        ASSERT_TRUE(wizard.Fields().Include({"Y"}));
        while (wizard.ActivePage() != &wizard.WherePage())
            Next(wizard);
        // The condition is set while T2.Y is still part of the view; the steps below take the
        // column away and come back to this page.
        wizard.Filter().SetFilter({TFilterJoin::And, {{"DBA.T2.Y", TFilterOperator::Equal, TValue(qint64(2))}}});
        while (wizard.ActivePage() != &wizard.FieldsPage())
            Back(wizard);
        wizard.ShowContainer(db_.Table("T2"));
        // Each row's selection is set by comparing its text, so that whatever was selected before
        // is cleared and RemoveSelected takes T2.Y alone.
        QListWidget& included = wizard.Fields().IncludedList();
        for (int row = 0; row < included.count(); ++row)
            included.item(row)->setSelected(included.item(row)->text() == "DBA.T2.Y");
        wizard.Fields().RemoveSelected();
        while (wizard.ActivePage() != &wizard.WherePage())
            Next(wizard);
        EXPECT_EQ(wizard.Filter().FilterText(), "") << "the condition is not moved to another column";
        Next(wizard);
        Ready(wizard);
    });
    ASSERT_NE(view, nullptr);
    const QString definition = As<TMetaView>(view)->GetDefinition();
    // FilterText showed what the page holds; this looks at what was really sent. A condition left
    // behind would name T2, which is no longer in FROM.
    EXPECT_FALSE(definition.contains("WHERE")) << definition.toStdString();
    // All four rows of T1 are counted, row 13 with its null key included, as neither a join nor a
    // condition is left.
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM DBA.LV"), QStringList{"4"});
}

TEST_F(ViewSelect, AColumnOfAnotherSourceGoesWhenItIsRemoved) {
    // The frame is tested by itself, without a wizard around it. In qualified mode it can hold
    // columns of several tables at once, which is the case in question here.
    TfrmAddFields fields;
    fields.SetQualifiedMode(true);
    fields.SetContainer(db_.Table("T1"));
    ASSERT_TRUE(fields.Include({"X", "ID"}));
    fields.SetContainer(db_.Table("T2"));
    // The columns stand in the order in which they were included, so item 0 is X of T1, while the
    // frame now shows T2.
    fields.IncludedList().item(0)->setSelected(true);
    fields.RemoveSelected();
    EXPECT_EQ(fields.IncludedTexts(), QStringList{"DBA.T1.ID"});
    EXPECT_EQ(fields.AvailableTexts(), (QStringList{"K1", "K2", "Y"})) << "X does not join the columns of T2";

    // The frame still shows T2 and the column left is T1's ID. Without qualifiers, the list can
    // speak of the shown table only, so ID has to go.
    fields.SetQualifiedMode(false);
    EXPECT_TRUE(fields.IncludedTexts().isEmpty()) << "leaving the qualified mode drops other sources' columns";
}

TEST(CaretMarker, OnlyALoneBarIsTheMarker) {
    // Caret is the offset at which the bar stood, or -1 if there was no marker. In the first case
    // that is 5 for BEGIN, 2 for CR LF and 2 for the blanks, so 9. In the third, the two bars of
    // the operator are passed over and the bar at the end, after 27 characters, is taken. Three
    // bars in a row hold no lone one, so the text stays whole.
    const struct {
        QString Text;
        QString Left;
        qsizetype Caret;
    } cases[] = {{"BEGIN\r\n  |\r\nEND", "BEGIN\r\n  \r\nEND", 9},
                 {"SELECT a || b", "SELECT a || b", -1},
                 {"SELECT a || b FROM t WHERE |", "SELECT a || b FROM t WHERE ", 27},
                 {"|||", "|||", -1},
                 {"", "", -1}};
    for (const auto& each : cases) {
        // TakeCaretMarker changes the text it is given, so it works on a copy and the message can
        // still show the original case.
        QString text = each.Text;
        EXPECT_EQ(TakeCaretMarker(text), each.Caret) << each.Text.toStdString();
        EXPECT_EQ(text, each.Left);
    }
}

TEST_F(CreationWizards, ABodyWithAnOperatorOfBarsSurvivesNextAndBack) {
    // The operator has two bars side by side. If one of them were taken for the caret marker on a
    // change of page, the procedure would be broken without a word.
    const QString body = "BEGIN\r\n  SELECT 'a' || 'b' AS joined;\r\nEND";
    TMetaObject* procedure = Create<TfmCreateBodyObjectWizard>(
        Schema(), TASAProcedure::StaticClass(), [&](TfmCreateBodyObjectWizard& wizard) {
            wizard.NameEdit().setText("glue");
            // The definition is put into the new object before the body page is reached, because
            // the page takes its text from the object. The lone bar in it stands for the place of
            // the caret.
            dynamic_cast<IBodyContainer&>(*wizard.GetNewObject()).SetDefinition("BEGIN\r\n  |\r\nEND");
            while (wizard.ActivePage() != &wizard.BodyPage())
                Next(wizard);
            EXPECT_EQ(wizard.BodyEditor().GetText(), "BEGIN\r\n  \r\nEND") << "the template's marker is taken";
            ASSERT_NE(wizard.BodyEditor().EditFrame(), nullptr);
            EXPECT_EQ(wizard.BodyEditor().EditFrame()->Editor().Editor().GetSelStart(), 9) << "where the marker stood";
            wizard.BodyEditor().SetText(body);
            Screenshots(wizard, "create_procedure_body");
            Next(wizard);
            Back(wizard);
            EXPECT_EQ(wizard.BodyEditor().GetText(), body);
            // One pass could leave the text whole and still change what is stored in the object;
            // the second pass loads that stored text once more.
            Next(wizard);
            Back(wizard);
            EXPECT_EQ(wizard.BodyEditor().GetText(), body) << "a second pass takes nothing either";
            Next(wizard);
            Ready(wizard);
        });
    ASSERT_NE(procedure, nullptr);
    // The result "ab" shows that the operator reached the server unharmed, not just the editor.
    EXPECT_EQ(db_.Rows("CALL DBA.glue()"), QStringList{"ab"});
}

TEST_F(CreationWizards, ABodyDesignedInTheQueryBuilderComesBackBuilt) {
    RegisterQueryBuilder();
    db_.Run("CREATE TABLE T (A INT PRIMARY KEY, B VARCHAR(10))");
    db_.Load();
    // This wizard is used without being run as a modal window. The class of the object is set
    // before the root, as in the other tests that build a wizard directly, and the active page is
    // set straight to the body without walking there.
    TfmCreateBodyObjectWizard wizard;
    wizard.SetObjectClass(TASAView::StaticClass());
    wizard.SetRoot(&Schema());
    wizard.SetActivePage(&wizard.BodyPage());
    Settle();
    // isHidden asks whether the link itself was hidden. isVisible would not do, as it is false for
    // the children of a window that has not been shown.
    EXPECT_FALSE(wizard.QueryBuilderLink().isHidden()) << "a query's body may be designed";
    wizard.BodyEditor().SetText("SELECT A FROM T");
    // Cancel comes first for a reason: the body then still is the plain SELECT A FROM T, and a
    // WHERE in it could only come from the cancelled dialog. After a round with OK the WHERE would
    // be there already and the check would tell nothing.
    for (const bool confirm : {false, true}) {
        DriveModal([&] { wizard.DesignInQueryBuilder(); },
                   [&](QWidget& dialog) {
                       Settle();
                       Child<TfrmSQLBuilder>(dialog).SetSQL("SELECT A, B FROM T WHERE A > 1");
                       Settle();
                       Click(dialog, confirm ? "OK" : "Cancel");
                   });
        Settle();
        const QString body = wizard.BodyEditor().GetText();
        EXPECT_EQ(body.contains("WHERE"), confirm) << body.toStdString();
    }
}

TEST_F(CreationWizards, CancelFreesTheObjectAndAsksOnlyWhileAsked) {
    // The setting is taken from the program's common GUI properties and not from the fixture, so
    // the test sets the value it relies on instead of trusting what another test left.
    GetGUIProperties().Confirmations()->ExitWizard = true;
    // Counted before a wizard opens, since the wizard puts its new object into the owner's list
    // while the user is still working on it.
    const int tables = Schema().GetTables()->GetCount();
    // The answers for the question to come have to be in place before the lambda clicks Cancel,
    // because the question is asked during that click. Tick stands for the box "Don't ask me
    // again".
    dialogs_.Buttons = {"Yes"};
    dialogs_.Tick = true;
    EXPECT_EQ(Create(Schema(), TASATable::StaticClass(),
                     [&](TfmCreateMetaObjectWizard& wizard) {
                         wizard.NameEdit().setText("kept");
                         wizard.CancelButton()->click();
                         Settle();
                     }),
              nullptr);
    EXPECT_EQ(dialogs_.Messages, QStringList{"Do you really want to cancel the wizard?"});
    EXPECT_FALSE(GetGUIProperties().Confirmations()->ExitWizard) << "Don't ask me again was ticked";
    // The second round changes no setting by itself; it depends on the first having switched the
    // question off. Messages is not cleared in between, so a size of 1 means that no second
    // question came.
    EXPECT_EQ(Create(Schema(), TASATable::StaticClass(),
                     [&](TfmCreateMetaObjectWizard& wizard) {
                         wizard.CancelButton()->click();
                         Settle();
                     }),
              nullptr);
    EXPECT_EQ(dialogs_.Messages.size(), 1) << "a later Cancel closes at once";
    EXPECT_EQ(Schema().GetTables()->GetCount(), tables) << "the new table left its list";
    EXPECT_TRUE(Catalog("kept").isEmpty());
}

TEST_F(CreationWizards, ATableWithoutPrimaryKeyIsCreatedOnlyAfterYes) {
    GetGUIProperties().Confirmations()->ExitWizard = false;
    // Starts as true, so that false at the end can only have been written by the wizard.
    bool openEditor = true;
    TMetaObject* table = Create(
        Schema(), TASATable::StaticClass(),
        [&](TfmCreateMetaObjectWizard& wizard) {
            EXPECT_EQ(wizard.windowTitle(), "Create table wizard");
            wizard.NameEdit().setText("loose");
            Next(wizard);
            Screenshots(wizard, "create_table_options");
            while (wizard.ActivePage() != &wizard.SubItemsPage())
                Next(wizard);
            ASSERT_NE(wizard.SubItemsFrame(), nullptr);
            EXPECT_FALSE(wizard.NextAction()->isEnabled()) << "a table needs a column";
            // The Fields tab makes its column through the form manager, which asks in the column's dialog.
            wizard.SubItemsFrame()->SelectTab(0);
            // The presentation is the list on the selected tab, so it has to be fetched after
            // SelectTab.
            TfrmGridPresentation& fields = wizard.SubItemsFrame()->GetPresentation();
            // The column's dialog opens on top of the wizard, so one modal drive runs inside
            // another. The inner one must close its dialog before the wizard can go on.
            DriveModal([&] { fields.FrameActions().Find("acNewObject")->trigger(); },
                       [&](QWidget& dialog) {
                           TypeInto(Child<QLineEdit>(dialog, "edFieldName"), "c");
                           ChooseInPopup(Child<TPopupEdit>(dialog, "prxpeFieldDataType"), "INTEGER");
                           Click(dialog, "OK");
                       });
            Settle();
            EXPECT_EQ(fields.GetItemCount(), 1);
            Screenshots(wizard, "create_table_subitems");
            // Next is enabled once there is a column; the missing key is asked about on pressing
            // it. The answer No must therefore leave the page as it is, and the same press with
            // Yes must go on.
            dialogs_.Buttons = {"No"};
            Next(wizard);
            EXPECT_EQ(wizard.ActivePage(), &wizard.SubItemsPage()) << "No stays";
            // Checked before the second press, while the list holds just the message of the first
            // one.
            ASSERT_EQ(dialogs_.Messages.size(), 1) << dialogs_.Messages.join("\n").toStdString();
            EXPECT_TRUE(dialogs_.Messages.first().contains("primary key")) << dialogs_.Messages.first();
            dialogs_.Buttons = {"Yes"};
            Next(wizard);
            EXPECT_EQ(wizard.ActivePage(), &wizard.FinishPage());
            Screenshots(wizard, "create_table_finish");
            Ready(wizard);
        },
        &openEditor);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Catalog("loose"), QStringList{"loose"});
    EXPECT_FALSE(openEditor) << "no editor is registered here";
}

TEST_F(CreationWizards, ATableWhoseColumnHoldsTheKeyOffersNoOtherPrimaryKeyIndex) {
    GetGUIProperties().Confirmations()->ExitWizard = false;
    TMetaObject* table = Create(Schema(), TASATable::StaticClass(), [&](TfmCreateMetaObjectWizard& wizard) {
        wizard.NameEdit().setText("keyed");
        while (wizard.ActivePage() != &wizard.SubItemsPage())
            Next(wizard);
        wizard.SubItemsFrame()->SelectTab(0);
        TfrmGridPresentation& fields = wizard.SubItemsFrame()->GetPresentation();
        // Two equal columns, of which a alone gets the tick for the primary key. Column b is there
        // for the index that is made next.
        for (const QString name : {"a", "b"})
            DriveModal([&] { fields.FrameActions().Find("acNewObject")->trigger(); },
                       [&](QWidget& dialog) {
                           TypeInto(Child<QLineEdit>(dialog, "edFieldName"), name);
                           ChooseInPopup(Child<TPopupEdit>(dialog, "prxpeFieldDataType"), "INTEGER");
                           if (name == "a")
                               Click(Child<QWidget>(dialog, "chPrimary"));
                           Click(dialog, "OK");
                       });
        // The second tab holds the indexes. The presentation is asked for again below, as the one
        // fetched for the first tab shows the columns.
        wizard.SubItemsFrame()->SelectTab(1);
        Settle();
        DriveModal(
            [&] { wizard.SubItemsFrame()->GetPresentation().FrameActions().Find("acNewObject")->trigger(); },
            [&](QWidget& dialog) {
                TypeInto(Child<QWidget>(dialog, "vrName"), "by_b");
                auto& columns = Child<TButtonEdit>(dialog, "vrColumns");
                // The picker of the columns is a third window, above the index dialog and the
                // wizard. The item has to be selected before the button moves it to the right, and
                // OK hands the choice back to the index.
                DriveModal(
                    [&] { columns.Button()->trigger(); },
                    [&](QWidget& picker) {
                        Child<QTreeWidget>(picker, "tlItems").findItems("b", Qt::MatchExactly)[0]->setSelected(true);
                        Click(picker, "bToRight");
                        Click(picker, "OK");
                    });
                QWidget& primary = Child<QWidget>(dialog, "vrPrimary");
                EXPECT_FALSE(primary.isEnabled()) << "column a holds the key";
                // Qt gives no mouse clicks to a disabled widget. The click shows that the box
                // cannot be ticked this way, so that by_b is sent as an ordinary index.
                Click(primary);
                Screenshots(dialog, "create_table_second_key");
                Click(dialog, "OK");
            });
        while (!wizard.IsLastPage())
            Next(wizard);
        Ready(wizard);
    });
    // The question about a missing primary key must not come up here, since column a provides the
    // key.
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join("\n").toStdString();
    ASSERT_NE(table, nullptr);
    // Read through a connection of its own, so that what the wizard's connection still holds
    // cannot answer. The key covers a and nothing else, although an index on b was confirmed as
    // well.
    EXPECT_EQ(CatalogRows("SELECT c.column_name FROM SYS.SYSIDXCOL x JOIN SYS.SYSIDX i ON i.table_id = x.table_id AND "
                          "i.index_id = x.index_id JOIN SYS.SYSTABCOL c ON c.table_id = x.table_id AND c.column_id = "
                          "x.column_id JOIN SYS.SYSTAB t ON t.table_id = i.table_id WHERE t.table_name = 'keyed' AND "
                          "i.index_category = 1"),
              QStringList{"a"});
}

TEST_F(CreationWizards, ANewTablesColumnsTakeTheirCounterFromTheColumnDialogOnlyWhereTheTypeHasOne) {
    GetGUIProperties().Confirmations()->ExitWizard = false;
    TMetaObject* table = Create(Schema(), TASATable::StaticClass(), [&](TfmCreateMetaObjectWizard& wizard) {
        wizard.NameEdit().setText("counted");
        while (wizard.ActivePage() != &wizard.SubItemsPage())
            Next(wizard);
        ASSERT_NE(wizard.SubItemsFrame(), nullptr);
        wizard.SubItemsFrame()->SelectTab(0);
        TfrmGridPresentation& fields = wizard.SubItemsFrame()->GetPresentation();
        // Both columns first get INTEGER and the tick for autoincrement; the second value is the
        // type chosen after that. For n it is INTEGER again and the tick has to last, for code it
        // is VARCHAR and the counter has to go.
        for (const auto& [name, lastType] : {std::pair{"n", "INTEGER"}, std::pair{"code", "VARCHAR"}})
            DriveModal([&] { fields.FrameActions().Find("acNewObject")->trigger(); },
                       [&](QWidget& dialog) {
                           ASSERT_NE(dialog.findChild<QComboBox*>("cbDefaultValueKind"), nullptr)
                               << "the dialect's own column dialog";
                           TypeInto(Child<QLineEdit>(dialog, "edFieldName"), name);
                           ChooseInPopup(Child<TPopupEdit>(dialog, "prxpeFieldDataType"), "INTEGER");
                           Click(Child<QCheckBox>(dialog, "cbAutoincrement"));
                           ChooseInPopup(Child<TPopupEdit>(dialog, "prxpeFieldDataType"), lastType);
                           Settle();
                           Click(dialog, "OK");
                       });
        Settle();
        EXPECT_EQ(fields.GetItemCount(), 2);
        // Neither column is a primary key, so pressing Next brings up the question, which has to
        // be answered for the loop to pass.
        dialogs_.Buttons = {"Yes"};
        while (!wizard.IsLastPage())
            Next(wizard);
        Ready(wizard);
    });
    ASSERT_NE(table, nullptr) << dialogs_.Messages.join('\n').toStdString();
    // A column without default has null in the catalog; COALESCE turns it into a dash that can be
    // compared. Ordering by column_id puts the columns in the order in which they were made.
    EXPECT_EQ(CatalogRows("SELECT c.column_name, COALESCE(c.\"default\", '-') FROM SYS.SYSTABCOL c JOIN SYS.SYSTAB t "
                          "ON c.table_id = t.table_id WHERE t.table_name = 'counted' ORDER BY c.column_id"),
              QStringList({"n|autoincrement", "code|-"}));
}

TEST_F(CreationWizards, AnotherSchemaTakesTheObjectAndKeepsItsNameUnlessTaken) {
    db_.Run("GRANT CONNECT TO ann IDENTIFIED BY 'x'\nGO\nCREATE TABLE ann.T (A INT)");
    // The schema of the new user has to be in the model before it can be found by name.
    db_.Database().RefreshNameSpaces(rfNames | rfChildren);
    auto* ann = As<TMetaNameSpace>(db_.Database().GetNameSpaces()->FindByName("ann"));
    ASSERT_NE(ann, nullptr);
    // The list of ann's tables is read as well, so that the model knows her table T. The clash of
    // names that is tested below is decided by that list.
    ann->GetTables()->Refresh(rfNames);
    TfmCreateMetaObjectWizard wizard;
    wizard.SetObjectClass(TASATable::StaticClass());
    wizard.SetRoot(&Schema());
    wizard.NameEdit().setText("W");
    // Calls the selector's handler directly, without its drop-down, to test what the wizard does
    // on a change of place. The choice through the drop-down has its own test further down.
    wizard.PlaceSelector().OnChange(wizard.PlaceSelector(), ann);
    EXPECT_EQ(wizard.GetNewObject()->GetOwnerList(), ann->GetTables());
    EXPECT_EQ(wizard.NameEdit().text(), "W") << "the typed name is free there";
    EXPECT_EQ(wizard.GetDatabase(), &db_.Database());

    // T is typed while ann is the place already, so the wizard is moved away and back. The default
    // schema has no T, ann has one, and the second move has to replace the name.
    wizard.NameEdit().setText("T");
    wizard.PlaceSelector().OnChange(wizard.PlaceSelector(), &Schema());
    wizard.PlaceSelector().OnChange(wizard.PlaceSelector(), ann);
    EXPECT_NE(wizard.GetNewObject()->GetName(), "T") << "ann has a T already";
    // The new name has to appear in the box too, or the user would create an object under a name
    // not shown.
    EXPECT_EQ(wizard.NameEdit().text(), wizard.GetNewObject()->GetName());
}

TEST_F(CreationWizards, ATypedNameFollowsTheLetterCaseOfTheProfile) {
    GetGUIProperties().Confirmations()->ExitWizard = false;
    // The name space has to be written out, because the fixture's own Create, which opens a
    // wizard, hides the function of that name.
    const auto profile = morvane::Create<TDBAProfile>();
    // The handler gives this profile for any database. It holds profile by reference, so profile
    // must live as long as wizards are opened through forms_.
    forms_.FindProfile = [&](const TMetaDatabase&) { return profile.get(); };
    for (const bool upper : {true, false}) {
        profile->SetUseUpperCase(upper);
        profile->SetUseLowerCase(!upper);
        TMetaObject* table = Create(Schema(), TASATable::StaticClass(), [&](TfmCreateMetaObjectWizard& wizard) {
            EXPECT_TRUE(wizard.NameEdit().isVisible());
            EXPECT_FALSE(wizard.NameChoice().isVisible()) << "a table's name has no list to drop down";
            wizard.NameEdit().clear();
            // Sent as key strokes and not by setText, since the rule is about typing. "Orders" has
            // to arrive as ORDERS in the first round and as orders in the second.
            QTest::keyClicks(&wizard.NameEdit(), "Orders");
            EXPECT_EQ(wizard.NameEdit().text(), upper ? "ORDERS" : "orders");
            Next(wizard);
            // Next hands the name over to the object, which must get the changed spelling and not
            // the keys as they were pressed.
            EXPECT_EQ(wizard.GetNewObject()->GetName(), wizard.NameEdit().text());
            wizard.CancelButton()->click();
            Settle();
        });
        EXPECT_EQ(table, nullptr);
    }
}

TEST_F(CreationWizards, TheChoiceToOpenTheEditorIsKeptForTheNextWizardOfTheKind) {
    GetGUIProperties().Confirmations()->ExitWizard = false;
    // Any handler here makes the kind count as editable, which enables the check box. It opens no
    // window, as this test is about the choice alone.
    forms_.Factories.EditObject = [](TNvObject&, bool) { return true; };
    // The two rounds depend on each other. The first finds the box ticked and clears it; the
    // second opens a new wizard and has to find it clear, although its own openEditor starts as
    // true again.
    for (const bool first : {true, false}) {
        bool openEditor = true;
        TMetaObject* procedure = Create(
            Schema(), TASAProcedure::StaticClass(),
            [&](TfmCreateMetaObjectWizard& wizard) {
                wizard.NameEdit().setText(first ? "first" : "second");
                while (!wizard.IsLastPage())
                    Next(wizard);
                ASSERT_TRUE(wizard.OpenEditorCheck().isEnabled()) << "the kind has an editor";
                EXPECT_EQ(wizard.OpenEditorCheck().isChecked(), first) << "checked at first, then as last left";
                wizard.OpenEditorCheck().setChecked(false);
                Ready(wizard);
            },
            &openEditor);
        ASSERT_NE(procedure, nullptr);
        EXPECT_FALSE(openEditor);
    }
    // The form's stored values sit in a subkey of its section.
    const TRegistryKey values(GetWizardWindowsKey() + "\\" + TASAProcedure::StaticClass()->Name() + "\\Values");
    // The fallback is true, so a value that was not written fails the test just as a wrong one
    // does.
    EXPECT_FALSE(values.ReadBool("OpenEditor", true));
}

TEST_F(CreationWizards, AWizardAboveANewRootSendsNothingAndStoresItsSettingsApart) {
    GetGUIProperties().Confirmations()->ExitWizard = false;
    // The table exists in the model alone; no statement has made it in the database. A trigger on
    // it cannot be sent before the table is, which is why the wizard must hold it back.
    auto* table = As<TMetaTable>(Schema().GetTables()->AddNew());
    table->SetName("fresh");
    TfmCreateBodyObjectWizard wizard;
    wizard.SetObjectClass(TASATrigger::StaticClass());
    wizard.SetRoot(table);
    As<TMetaTrigger>(wizard.GetNewObject())->SetEvents(tevInsert);
    // The events were set on the object directly, past the property frame, which has to read the
    // object again to show them.
    wizard.PropertyFrame()->Reload();
    EXPECT_TRUE(wizard.IsMultiModal());
    EXPECT_FALSE(wizard.PlaceSelector().isEnabled());
    ShowActive(wizard);
    wizard.NameEdit().setText("watch");
    while (!wizard.IsLastPage())
        Next(wizard);
    EXPECT_FALSE(wizard.OpenEditorCheck().isEnabled());
    EXPECT_FALSE(wizard.OpenEditorCheck().isChecked());
    Ready(wizard);
    // The wizard was shown without Create and its modal call, so the result is read from the
    // window itself.
    EXPECT_EQ(wizard.ModalResult(), mrOk);
    // The same class of object would otherwise use the key without this suffix. Keeping the two
    // apart means that a wizard above a new object does not overwrite the choices made in an
    // ordinary one.
    EXPECT_TRUE(
        TRegistryKey(GetWizardWindowsKey() + "\\" + TASATrigger::StaticClass()->Name() + "\\MultiModal").Exists());
    // Two sides of one rule: the catalog must not know the trigger, while the new table's own list
    // must hold it until the table is created.
    EXPECT_TRUE(db_.Rows("SELECT trigger_name FROM SYS.SYSTRIGGER WHERE trigger_name = 'watch'").isEmpty());
    EXPECT_NE(table->GetTriggers()->FindByName("watch"), nullptr) << "the trigger waits in its new table";
}

TEST_F(CreationWizards, TheOptionsOfUpdatableViewsNameEachObjectAfterItsTable) {
    // Made without a parent widget, so the pointer here owns the frame and deletes it at the end
    // of the test.
    const std::unique_ptr<QWidget> made(forms_.Factories.UpdatableViewOptionsFrame(nullptr));
    auto& frame = dynamic_cast<TfrmUpdatableViewGenerationOptions&>(*made);
    // The argument chooses the letter case of the fixed parts of the names: V_ and TR_BD_ with
    // true, tr_bi_ with false. The placeholder %TableName% keeps its spelling in both cases.
    frame.SetDefaults(true);
    EXPECT_TRUE(frame.InsertAbility() && frame.UpdateAbility() && frame.DeleteAbility());
    EXPECT_EQ(frame.ViewNameTemplate(), "V_%TableName%");
    EXPECT_EQ(frame.DeleteTriggerNameTemplate(), "TR_BD_%TableName%");
    frame.SetDefaults(false);
    EXPECT_EQ(frame.InsertTriggerNameTemplate(), "tr_bi_%TableName%");
    EXPECT_EQ(frame.UpdateTriggerNameTemplate(), "tr_bu_%TableName%");
}

/// "Create view from SQL" of the Query Builder window.
class ViewFromQuery : public CreationWizards {
protected:
    void SetUp() override {
        CreationWizards::SetUp();
        RegisterQueryBuilderWindow();
        // The builder's query asks for A > 1, so of the two rows the second alone should come
        // through the created view.
        db_.Run("CREATE TABLE T (A INT PRIMARY KEY, B VARCHAR(10))\nGO\nINSERT INTO T VALUES (1, 'one'), (2, 'two')");
        db_.Load();
    }

    TfmSQLBuilder& Builder() {
        // A cast to a reference throws if the form manager opened a window of another class, so
        // the caller gets a usable window or the test ends. The test holds a mere reference and
        // does not delete the window.
        auto& window = dynamic_cast<TfmSQLBuilder&>(*forms_.OpenQueryBuilder(db_.Database()));
        window.Builder().SetSQL("SELECT A, B FROM T WHERE A > 1");
        Settle();
        return window;
    }

    /// Names the view in the dialog and confirms it, or cancels it; before that, adjust may change the dialog.
    void Generate(TfmSQLBuilder& window, const QString& name, bool confirm,
                  const std::function<void(TfrmGenerateViewFromSQL&)>& adjust = {}) {
        // Looked up by name among the window's actions and triggered as the menu would. The ASSERT
        // after it needs a function that returns void, which is why Generate gives back nothing
        // and callers check the database instead.
        TAction& command = *window.ObjectActions().Find("aCreateViewFromSQL");
        ASSERT_TRUE(command.isEnabled());
        DriveModal([&] { command.trigger(); },
                   [&](QWidget& dialog) {
                       auto& frame = Child<TfrmGenerateViewFromSQL>(dialog);
                       EXPECT_TRUE(frame.SchemaBox().isVisible()) << "SQL Anywhere qualifies names by schema";
                       EXPECT_EQ(frame.SchemaBox().GetSelectedObject(), &Schema());
                       ASSERT_NE(frame.PropertiesFrame(), nullptr);
                       // Were the owner's row shown as well, the dialog would have two controls
                       // for the same thing, which could contradict each other.
                       EXPECT_FALSE(frame.PropertiesFrame()->Grid().IsRowVisible("vrOwner"))
                           << "the schema box chooses the owner";
                       // The dialog opens with a proposed name, so OK is enabled from the start.
                       // The name has to be cleared first to see that OK follows it, down and up
                       // again.
                       TypeInto(*frame.PropertiesFrame()->Grid().Editor("vrName"), "");
                       EXPECT_FALSE(Button(dialog, "OK").isEnabled()) << "a view needs a name";
                       TypeInto(*frame.PropertiesFrame()->Grid().Editor("vrName"), name);
                       EXPECT_TRUE(Button(dialog, "OK").isEnabled());
                       // An empty std::function counts as false, so callers without changes pass
                       // nothing. It runs after the name is typed and before the dialog closes, so
                       // it has the last word on the dialog's state.
                       if (adjust)
                           adjust(frame);
                       Settle();
                       Screenshots(dialog, "view_from_sql");
                       Click(dialog, confirm ? "OK" : "Cancel");
                   });
        Settle();
    }
};

TEST_F(ViewFromQuery, ExecutingTheScriptCreatesTheViewAndLoadsIt) {
    TfmSQLBuilder& window = Builder();
    Generate(window, "BIG", true);
    EXPECT_EQ(Catalog("BIG"), QStringList{"BIG"});
    // Row 1 is left out by the condition A > 1, which shows that the builder's query became the
    // view's definition.
    EXPECT_EQ(db_.Rows("SELECT * FROM DBA.BIG"), QStringList{"2|two"});
    const auto* loaded = As<TMetaView>(Schema().GetViews()->FindByName("BIG"));
    ASSERT_NE(loaded, nullptr) << "the list was read again";
    EXPECT_FALSE(loaded->IsNew());
    // The dialog works on a view object of its own. Had it stayed in the list beside the one that
    // was read back, there would be two.
    EXPECT_EQ(Schema().GetViews()->GetCount(), 1) << "the dialog's own view went";
}

TEST_F(ViewFromQuery, AnotherSchemaNamesTheViewInTheCopiedScript) {
    db_.Run("GRANT CONNECT TO ann IDENTIFIED BY 'x'");
    db_.Database().RefreshNameSpaces(rfNames | rfChildren);
    TMetaObject* ann = As<TMetaObject>(db_.Database().GetNameSpaces()->FindByName("ann"));
    ASSERT_NE(ann, nullptr);
    TfmSQLBuilder& window = Builder();
    Generate(window, "COPIED", true, [&](TfrmGenerateViewFromSQL& frame) {
        // The box is filled again before ann is selected, then the command is switched from
        // running the script to copying it. OK in Generate acts on whatever command is set at that
        // time.
        frame.SchemaBox().Reload();
        frame.SchemaBox().SetSelectedObject(ann);
        frame.CommandFrame().SetCommand(tcCopyToClipboard);
    });
    const QString script = GetClipboard().GetAsText();
    // The schema chosen in the box has to qualify the name in the script, in quotes for the
    // lower-case ann, while COPIED stands without them.
    EXPECT_TRUE(script.contains("CREATE VIEW \"ann\".COPIED")) << script.toStdString();
    EXPECT_TRUE(script.contains("WHERE")) << "the builder's query is the view's";
    EXPECT_TRUE(Catalog("COPIED").isEmpty()) << "copying runs nothing";
}

TEST_F(ViewFromQuery, CancelLeavesTheDatabaseAndTheModel) {
    TfmSQLBuilder& window = Builder();
    Generate(window, "NEVER", false);
    EXPECT_TRUE(Catalog("NEVER").isEmpty());
    // The name was typed into the dialog's own view object before Cancel, so an object that was
    // not removed would show up in this count.
    EXPECT_EQ(Schema().GetViews()->GetCount(), 0);
}

TEST_F(ViewFromQuery, TheScriptWindowTakesTheScriptOfTheProposedViewAsANewText) {
    TfmSQLBuilder& window = Builder();
    DriveModal([&] { window.ObjectActions().Find("aCreateViewFromSQL")->trigger(); },
               [&](QWidget& dialog) {
                   auto& frame = Child<TfrmGenerateViewFromSQL>(dialog);
                   // The grid gives its editors as general widgets; the cast is needed to read the
                   // proposed name, and the ASSERT after it guards the use of the pointer.
                   auto* name = dynamic_cast<QLineEdit*>(frame.PropertiesFrame()->Grid().Editor("vrName"));
                   ASSERT_TRUE(name);
                   EXPECT_EQ(name->text().toStdString(), "View01");
                   EXPECT_TRUE(Button(dialog, "OK").isEnabled());
                   frame.CommandFrame().SetCommand(tcSendToScriptEditor);
                   Click(dialog, "OK");
               });
    Settle();
    // The command does not return the window it opens, so the test looks through all widgets of
    // the application. If there were several script windows, the last one found would count.
    TfmSQLScript* script = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* found = dynamic_cast<TfmSQLScript*>(widget))
            script = found;
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->Editor().GetText().contains("CREATE VIEW")) << script->Editor().GetText().toStdString();
    EXPECT_EQ(script->FileNamePanelText(), "*New script");
    // Sending the script to the editor runs nothing, so the model must have gained no view.
    EXPECT_EQ(Schema().GetViews()->GetCount(), 0);
}

TEST_F(ViewFromQuery, AViewThatTheDatabaseRefusesLeavesNoTraceInTheModel) {
    TfmSQLBuilder& window = Builder();
    // Tables and views of one owner share their names, so the server refuses a view called T
    // beside the table T. The dialog is confirmed all the same, as the refusal comes from the
    // database and not from a check of the name.
    Generate(window, "T", true);
    // The name is the table's: the error is shown once, and the list read again holds no view.
    EXPECT_EQ(dialogs_.Messages.size(), 1) << dialogs_.Messages.join("|").toStdString();
    EXPECT_EQ(Schema().GetViews()->GetCount(), 0);
    // The table whose name was used has to be whole, with both of its rows.
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T"), QStringList{"2"});
}

TEST_F(CreationWizards, ARefusedCreationKeepsTheWizardOpenAndASecondReadyCreates) {
    GetGUIProperties().Confirmations()->ExitWizard = false;
    // Made behind the model's back, so that only the database refuses the name.
    db_.Run("CREATE PROCEDURE tally() BEGIN SELECT 1 AS one; END");
    // Set inside the lambda after the first press of Ready and checked outside, so that the test
    // also fails if the lambda ended before that point.
    bool stayed = false;
    TMetaObject* procedure = Create<TfmCreateBodyObjectWizard>(
        Schema(), TASAProcedure::StaticClass(), [&](TfmCreateBodyObjectWizard& wizard) {
            wizard.NameEdit().setText("tally");
            while (wizard.ActivePage() != &wizard.BodyPage())
                Next(wizard);
            wizard.BodyEditor().SetText("BEGIN\r\n  SELECT 7 AS seven;\r\nEND");
            while (!wizard.IsLastPage())
                Next(wizard);
            Ready(wizard);
            stayed = wizard.isVisible();
            EXPECT_EQ(dialogs_.Messages.size(), 1) << "the refusal is shown";
            EXPECT_TRUE(wizard.GetNewObject()->IsNew()) << "nothing counts as created";
            // Cleared so that the check after the second attempt sees new messages alone.
            dialogs_.Messages.clear();
            // The name is edited on the first page, so the wizard goes all the way back. The way
            // passes the body page in both directions, and the body must come through unchanged.
            while (wizard.ActivePage() != &wizard.BeginPage())
                Back(wizard);
            wizard.NameEdit().setText("tally2");
            while (!wizard.IsLastPage())
                Next(wizard);
            Ready(wizard);
            EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
        });
    EXPECT_TRUE(stayed);
    ASSERT_NE(procedure, nullptr);
    // The two procedures return different numbers, 7 and 1, so that a replaced or mixed-up body
    // would be noticed.
    EXPECT_EQ(db_.Rows("CALL DBA.tally2()"), QStringList{"7"}) << "the body typed before the refusal";
    EXPECT_EQ(db_.Rows("CALL DBA.tally()"), QStringList{"1"}) << "the other procedure is left alone";
}

TEST_F(CreationWizards, ANewUserLogsInWithThePasswordTypedTwice) {
    GetGUIProperties().Confirmations()->ExitWizard = false;
    // A user belongs to the database and not to a schema, so the database is the root here. The
    // class comes from the list of users itself, which spares the test from naming the dialect's
    // class.
    TMetaObject* user =
        Create(db_.Database(), db_.Database().GetUsers()->GetItemClass(), [&](TfmCreateMetaObjectWizard& wizard) {
            wizard.NameEdit().setText("typist");
            Next(wizard);
            ASSERT_EQ(wizard.ActivePage(), &wizard.OptionsPage());
            TPropertyGrid& grid = wizard.PropertyFrame()->Grid();
            TypeInto(*grid.Editor("vrComment"), "types");
            // The password has an upper-case letter, a digit and a blank, so that a change of case
            // or a cut at the blank would make the login below fail.
            TypeInto(*grid.Editor("vrPassword"), "Ab1 c");
            EXPECT_FALSE(wizard.NextAction()->isEnabled()) << "one entry only";
            TypeInto(*grid.Editor("vrPasswordConfirmation"), "Ab1 c");
            Screenshots(wizard, "create_user_options");
            while (!wizard.IsLastPage())
                Next(wizard);
            Ready(wizard);
        });
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    // A login is the real proof, as the catalog does not give the password back. It takes a second
    // database object with a connection of its own, since db_ is connected as another user.
    TOwned<TMetaDatabase> second = db_.Manager().CreateDatabase();
    UseBuiltinDatabase(second->GetConnectionOptions(), db_.Path());
    // The options are first pointed at the same database file; the new user's name and password
    // are set after that, so that they are the ones used to connect.
    As<TASAConnectionOptions>(&second->GetConnectionOptions())->SetLogin("typist");
    As<TASAConnectionOptions>(&second->GetConnectionOptions())->SetPassword("Ab1 c");
    EXPECT_NO_THROW(second->Connect()) << "the password as typed, blank and case kept";
    // The comment is stored apart from the user and is tied to it by the object's id, hence the
    // join.
    EXPECT_EQ(db_.Rows("SELECT r.remarks FROM SYS.SYSREMARK r JOIN SYS.SYSUSER u ON u.object_id = r.object_id "
                       "WHERE u.user_name = 'typist'"),
              QStringList{"types"});
}

/// A second user whose schema can hold what the wizards create.
class CreationPlaces : public CreationWizards {
protected:
    void SetUp() override {
        CreationWizards::SetUp();
        GetGUIProperties().Confirmations()->ExitWizard = false;
        // The user is made by script, so the refresh after it is what brings her schema into the
        // model and into the wizard's list of places.
        db_.Run("GRANT CONNECT TO ann IDENTIFIED BY 'x'");
        db_.Database().RefreshNameSpaces(rfNames | rfChildren);
    }

    TMetaNameSpace& Ann() const { return *As<TMetaNameSpace>(db_.Database().GetNameSpaces()->FindByName("ann")); }

    /// The name and the owner of each table or view of that name, as another connection reads them.
    QStringList Owned(const QString& name) const {
        // Joins each entry to the user who owns it, so a table W of ann reads as "W|ann". One of
        // that name in another schema would add a row and break the comparison.
        return CatalogRows("SELECT t.table_name, u.user_name FROM SYS.SYSTAB t JOIN SYS.SYSUSER u ON u.user_id = "
                           "t.creator WHERE t.table_name = '" +
                           name + "'");
    }

    /// Gives the new table a column and goes to the finish page, agreeing to a table without primary key.
    void ColumnAndFinish(TfmCreateMetaObjectWizard& wizard) {
        // Goes on from wherever the wizard stands, so a test can type the name and pick the schema
        // first. The table needs one column before Next is enabled.
        while (wizard.ActivePage() != &wizard.SubItemsPage())
            Next(wizard);
        wizard.SubItemsFrame()->SelectTab(0);
        DriveModal([&] { wizard.SubItemsFrame()->GetPresentation().FrameActions().Find("acNewObject")->trigger(); },
                   [&](QWidget& dialog) {
                       TypeInto(Child<QLineEdit>(dialog, "edFieldName"), "c");
                       ChooseInPopup(Child<TPopupEdit>(dialog, "prxpeFieldDataType"), "INTEGER");
                       Click(dialog, "OK");
                   });
        Settle();
        // Set after the column's dialog has closed and before Next is pressed, as the question
        // about the missing primary key comes with that press.
        dialogs_.Buttons = {"Yes"};
        while (!wizard.IsLastPage())
            Next(wizard);
    }

    static QString FinishText(const TfmCreateMetaObjectWizard& wizard) {
        // The labels for the place and for the name are joined by a blank, for example "ann W", so
        // that one comparison covers both.
        return Child<QLabel>(wizard.FinishPage(), "laDatabaseName").text() + ' ' +
               Child<QLabel>(wizard.FinishPage(), "laCreateObjectName").text();
    }
};

TEST_F(CreationPlaces, TheSchemaPickedOnTheFirstPageIsWhereTheTableIsCreated) {
    // Typing the name before and after the choice of the schema are two different paths, as a
    // change of place may propose another name. The rounds use the names W and T01, so that the
    // second does not meet the table of the first.
    for (const bool typedFirst : {true, false}) {
        const QString name = typedFirst ? "W" : "T01";
        QString finish;
        TMetaObject* table = Create(Schema(), TASATable::StaticClass(), [&](TfmCreateMetaObjectWizard& wizard) {
            if (typedFirst)
                TypeInto(wizard.NameEdit(), name);
            // Picks from the real drop-down tree, so that the way from the item to the new owner
            // is tested as a whole.
            ChooseInPopup(wizard.PlaceSelector().Edit(), "ann");
            EXPECT_EQ(wizard.PlaceSelector().Edit().DisplayText(), "ann");
            if (!typedFirst)
                TypeInto(wizard.NameEdit(), name);
            EXPECT_EQ(wizard.NameEdit().text(), name) << "the box keeps what was typed";
            ColumnAndFinish(wizard);
            finish = FinishText(wizard);
            Screenshots(wizard, "create_table_in_schema_finish");
            Ready(wizard);
        });
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(finish, "ann " + name);
        EXPECT_EQ(Owned(name), QStringList{name + "|ann"}) << "what the finish page showed is what is made";
        // The object in the model must have moved along with the schema, or the tree would show
        // the table under its old place.
        EXPECT_EQ(table->GetOwnerList(), Ann().GetTables());
    }
}

TEST_F(CreationPlaces, ANewObjectOffersNoOwnerBesideItsSchema) {
    TMetaObject* procedure = Create(Schema(), TASAProcedure::StaticClass(), [&](TfmCreateMetaObjectWizard& wizard) {
        TypeInto(wizard.NameEdit(), "pp");
        ChooseInPopup(wizard.PlaceSelector().Edit(), "ann");
        Next(wizard);
        Screenshots(wizard, "create_procedure_options");
        // The options page may come without a property frame; the row of the owner is looked for
        // only if there is one.
        if (TfrmObjectProperties* frame = wizard.PropertyFrame()) {
            EXPECT_FALSE(frame->Grid().IsRowVisible("vrOwner")) << "the schema is the owner: one control for it";
        }
        while (!wizard.IsLastPage())
            Next(wizard);
        Ready(wizard);
    });
    ASSERT_NE(procedure, nullptr);
    EXPECT_EQ(CatalogRows("SELECT p.proc_name, u.user_name FROM SYS.SYSPROCEDURE p JOIN SYS.SYSUSER u ON "
                          "u.user_id = p.creator WHERE p.proc_name = 'pp'"),
              QStringList{"pp|ann"});
}

TEST_F(CreationPlaces, OpenEditorAfterCreatingOpensTheEditorOfTheNewObject) {
    // This makes editors for the objects known, which is what enables the check box on the finish
    // page.
    RegisterObjectEditorForms(forms_.Factories);
    QMdiArea area;
    area.resize(800, 600);
    forms_.SetWindowArea(&area);
    area.show();
    // The wizard is started from a list's own command and not through Create. Create gets
    // openEditor back as a plain flag and opens nothing, whereas the test needs the whole path
    // from the command to the editor's window.
    TfrmGridPresentation list;
    list.SetObjectList(Schema().GetProcedures());
    for (const bool open : {false, true}) {
        const QString name = open ? "opened" : "closed";
        DriveModal([&] { list.FrameActions().Find("acNewObject")->trigger(); },
                   [&](QWidget& window) {
                       auto& wizard = dynamic_cast<TfmCreateMetaObjectWizard&>(window);
                       TypeInto(wizard.NameEdit(), name);
                       while (!wizard.IsLastPage())
                           Next(wizard);
                       ASSERT_TRUE(wizard.OpenEditorCheck().isEnabled());
                       // Set in both rounds, since the wizard remembers the last choice for the
                       // kind of object.
                       wizard.OpenEditorCheck().setChecked(open);
                       Ready(wizard);
                   });
        Settle();
        TMetaObject* made = As<TMetaObject>(Schema().GetProcedures()->FindByName(name));
        ASSERT_NE(made, nullptr);
        // Looks for an open editor of exactly this object. In the round without the tick there
        // must be none, though the procedure itself was made.
        EXPECT_EQ(forms_.FindWindowBy(TSameObjectAcceptFormPolicy<TfmDBObjectEditor>{made}) != nullptr, open)
            << name.toStdString();
    }
    // The area is a local of this test and goes before forms_, which belongs to the fixture, so
    // the form manager must let go of it here.
    forms_.SetWindowArea(nullptr);
}

TEST_F(CreationWizards, ThePlaceDropDownIsAsHighAsItsNodesNeed) {
    GetGUIProperties().Confirmations()->ExitWizard = false;
    // Counts the users over all calls of heightFor, so that their names, u0, u1 and so on, do not
    // repeat. The number passed in is added to the users already there.
    int made = 0;
    const auto heightFor = [&](int users) {
        for (int user = 0; user < users; ++user)
            db_.Run(QString("GRANT CONNECT TO u%1 IDENTIFIED BY 'x'").arg(made++));
        db_.Database().RefreshNameSpaces(rfNames | rfChildren);
        std::pair<int, int> shown;
        Create(Schema(), TASATable::StaticClass(), [&](TfmCreateMetaObjectWizard& wizard) {
            TPopupEdit& edit = wizard.PlaceSelector().Edit();
            edit.ShowPopup();
            Settle();
            // Read while the drop-down is open, as its window is what is being measured. The
            // height is that of the window around the popup, not of the tree in it.
            shown = {wizard.PlaceSelector().TreeList().NodeCount(), edit.Popup()->window()->height()};
            // Closes the drop-down without taking a choice, so the wizard can then be cancelled;
            // the result of Create is null and is not used.
            edit.ClosePopup(false);
            wizard.CancelButton()->click();
            Settle();
        });
        return shown;
    };
    // Each user brings a schema, so that the tree grows past each step of the rule: 4, 5, 10, 11, 14 and 15 nodes.
    for (const auto& [users, height] :
         std::vector<std::pair<int, int>>{{0, 100}, {1, 100}, {1, 200}, {5, 200}, {1, 250}, {3, 250}, {1, 300}}) {
        // The numbers of new users add up to 0, 1, 2, 7, 8, 11 and 12. With one user the tree has
        // 4 nodes and the height is still 100; the fifth node makes it 200, the eleventh 250 and
        // the fifteenth 300. The order of the pairs therefore matters, as does leaving none out.
        const auto [nodes, shown] = heightFor(users);
        EXPECT_EQ(shown, height) << nodes << " nodes";
    }
}

} // namespace
} // namespace morvane
