/*
 * Opens object editors on a test database, works the rows of their property grid with mouse and
 * keyboard, and checks the outcome. The fixture's query reads a table's name, owner and remark
 * from the system catalog as one string, so a test can tell what Compile wrote from what the
 * widgets merely show. Input marks the editor as modified, Compile sends the change, and the
 * catalog and the loaded model are then compared with it. The row names, such as vrName and
 * vrComment, are the keys by which a test finds a row's widget.
 */
#include "editor_support.h"

#include "metadata/profiles/profile.h"
#include "widgets/action.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

// The property grid on an editor's Properties page: what it writes, and only that.

namespace morvane {
namespace {

class PropertyGrid : public TObjectEditorTest {
protected:
    // Each entry joins its columns with '|', so a table with a remark reads "orders|ann|moved".
    // The LEFT JOIN keeps a table without a remark in the result, with an empty third section. The
    // name goes between the quotes as it is, so it must not contain an apostrophe.
    QStringList TableRow(const QString& table) const {
        return Catalog("SELECT t.table_name, u.user_name, r.remarks FROM SYS.SYSTAB t JOIN SYS.SYSUSER u ON "
                       "u.user_id = t.creator LEFT JOIN SYS.SYSREMARK r ON r.object_id = t.object_id WHERE "
                       "t.table_name = '" +
                       table + "'");
    }
};

TEST_F(PropertyGrid, LeavingTheRowsUntouchedWritesNothing) {
    // A comment of several lines, with blanks at its ends, and a table without any.
    db_.Run("CREATE TABLE plain (id INT)\nGO\n"
            "COMMENT ON TABLE orders IS ' first line\r\n\tsecond line  '");
    db_.Reconnect();
    for (const QString& table : {QString("orders"), QString("plain")}) {
        // Taken before the editor opens. The line break, the tab and the outer blanks are
        // characters that a text widget may convert or cut, so writing the displayed text back
        // would show in the comparison at the end.
        const QStringList before = TableRow(table);
        TfmDBCompileObject& editor = Edit(*db_.Table(table));
        ASSERT_NE(editor.PropertiesFrame(), nullptr);
        EXPECT_FALSE(editor.IsModified()) << table.toStdString();
        // The second click moves the focus out of the comment row, so the path that takes over a
        // row's value on leaving runs with a text nobody edited.
        QTest::mouseClick(Grid(editor).Grid().Editor("vrComment"), Qt::LeftButton);
        QTest::mouseClick(Grid(editor).Grid().Editor("vrName"), Qt::LeftButton);
        Settle();
        EXPECT_FALSE(editor.IsModified()) << table.toStdString() << ": a visit is no change";
        // Compile runs here on an unmodified editor, which must neither raise a message nor touch
        // the table.
        editor.CompileAction().trigger();
        Settle();
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
        editor.SubWindow()->close();
        Settle();
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << "nothing to ask on close";
        EXPECT_EQ(TableRow(table), before) << table.toStdString();
    }
}

TEST_F(PropertyGrid, ARenameTypedInTheGridIsWhatTheCatalogHolds) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    TypeInto(*Grid(editor).Grid().Editor("vrName"), "Orders_2026");
    Settle();
    EXPECT_TRUE(editor.IsModified());
    editor.CompileAction().trigger();
    Settle();
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    // value(0) yields an empty string when no row came back, so a lost table fails the comparison
    // instead of stopping the test run. Sections 0 to 1 leave the remark out.
    EXPECT_EQ(TableRow("Orders_2026").value(0).section('|', 0, 1), "Orders_2026|DBA");
    EXPECT_TRUE(TableRow("orders").isEmpty());
}

// Two changes are typed, and the first one fails because the name is in use. A COMMENT sent under
// the new name would still succeed, but on the other table, which is why the remark of "taken" is
// read at the end.
TEST_F(PropertyGrid, ARenameThatTheDatabaseRefusesIsShownAndNothingStays) {
    db_.Run("CREATE TABLE taken (id INT)");
    db_.Load();
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    TypeInto(*Grid(editor).Grid().Editor("vrName"), "taken");
    TypeInto(*Grid(editor).Grid().Editor("vrComment"), "renamed");
    Settle();
    editor.CompileAction().trigger();
    Settle();
    EXPECT_FALSE(dialogs_.Messages.isEmpty()) << "the refusal is shown";
    EXPECT_EQ(TableRow("orders").size(), 1) << "the table keeps its name";
    EXPECT_EQ(TableRow("taken").value(0).section('|', 2), "") << "the other table keeps its own comment";
}

TEST_F(PropertyGrid, ALongValueShowsItsStart) {
    db_.Run("GRANT CONNECT TO clerk IDENTIFIED BY 'x'");
    db_.Database().GetUsers()->Refresh(rfDetails | rfChildren);
    TfmDBCompileObject& editor = Edit(*db_.Database().GetUsers()->FindObject("clerk"));
    auto& password = static_cast<QLineEdit&>(*Grid(editor).Grid().Editor("vrPassword"));
    ASSERT_TRUE(password.text().startsWith("Click here"));
    // Guards the next check: if the text fitted into the row, a cursor at position 0 would say
    // nothing about which part is visible. A QLineEdit scrolls to its cursor, and setting a text
    // puts the cursor at the end.
    ASSERT_LT(password.width(), password.fontMetrics().horizontalAdvance(password.text())) << "the row is too narrow";
    EXPECT_EQ(password.cursorPosition(), 0) << "the invitation is read from its first word";
    Screenshots(area_, "user_editor_password_row");
}

TEST_F(PropertyGrid, AnOwnerChangeMovesTheTableAndTheNextEditFindsIt) {
    db_.Run("GRANT CONNECT TO ann IDENTIFIED BY 'x'\nGO\nGRANT RESOURCE TO ann");
    db_.Reconnect();
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    auto& owner = static_cast<QComboBox&>(*Grid(editor).Grid().Editor("vrOwner"));
    QStringList offered;
    for (int index = 0; index < owner.count(); ++index)
        offered << owner.itemText(index);
    EXPECT_TRUE(offered.contains("ann")) << offered.join(", ").toStdString();
    EXPECT_FALSE(offered.contains("SYS", Qt::CaseInsensitive)) << "SYS owns no table of ours";
    // The choice is made by name, as the order of the entries is not fixed here. An absent name
    // would give index -1 and clear the box.
    owner.setCurrentIndex(owner.findText("ann"));
    Settle();
    Compile(editor);
    EXPECT_EQ(TableRow("orders").value(0).section('|', 0, 1), "orders|ann");
    TMetaDatabase& database = db_.Database();
    // The catalog alone does not show whether the lists in memory followed. The table has to
    // appear under ann and be gone from the default name space, or it would be listed twice.
    const auto* ann = As<TMetaNameSpace>(database.GetNameSpaces()->FindByName("ann"));
    ASSERT_NE(ann, nullptr);
    EXPECT_NE(ann->GetTables()->FindByName("orders"), nullptr) << "the model moved it with the database";
    EXPECT_EQ(database.GetDefaultNameSpace()->GetTables()->FindByName("orders"), nullptr);

    // The same editor is still open, so its next statement must address the table under its new
    // owner.
    TypeInto(*Grid(editor).Grid().Editor("vrComment"), "moved");
    Settle();
    Compile(editor);
    EXPECT_EQ(TableRow("orders").value(0), "orders|ann|moved") << "the remark typed after the move is kept";
}

// A user whose schema the program does not list (dbo, for one) would take the table out of every list.
TEST_F(PropertyGrid, EveryOwnerOfferedTakesTheTableAndKeepsItInTheModel) {
    // No owner is chosen here. The test compares the offered names with the name spaces of the
    // model, since a table given to an owner without one would have no list to appear in.
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    auto& owner = static_cast<QComboBox&>(*Grid(editor).Grid().Editor("vrOwner"));
    QStringList offered;
    for (int index = 0; index < owner.count(); ++index)
        offered << owner.itemText(index);
    const TMetaNameSpaces& spaces = *db_.Database().GetNameSpaces();
    for (const QString& name : offered)
        EXPECT_NE(spaces.FindByName(name), nullptr) << name.toStdString() << " is offered without a schema to show";
    EXPECT_FALSE(offered.contains("dbo", Qt::CaseInsensitive)) << offered.join(", ").toStdString();
}

TEST_F(PropertyGrid, ANewLetterCaseIsARename) {
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    TypeInto(*Grid(editor).Grid().Editor("vrName"), "Orders");
    Settle();
    ASSERT_TRUE(editor.IsModified());
    Compile(editor);
    // The lookup by "orders" still finds the table, because the catalog compares names without
    // regard to case, while the returned section carries the stored spelling.
    EXPECT_EQ(TableRow("orders").value(0).section('|', 0, 1), "Orders|DBA") << "the catalog has the new case";
    EXPECT_EQ(db_.Table("Orders")->GetName(), "Orders");
    EXPECT_FALSE(editor.IsModified());
}

TEST_F(PropertyGrid, TheNameTakesTheProfilesLetterCase) {
    const auto profile = morvane::Create<TDBAProfile>();
    forms_.FindProfile = [&](const TMetaDatabase&) { return profile.get(); };
    // Set before the editor opens, so the check on the stored name also covers opening: showing
    // "ORDERS" there would already be a rename.
    profile->SetUseUpperCase(true);
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    auto& name = static_cast<QLineEdit&>(*Grid(editor).Grid().Editor("vrName"));
    EXPECT_EQ(name.text(), "orders") << "the stored name is shown as it is";
    TypeInto(name, "Archive");
    // Read without a Settle or a Compile in between: the text is converted in the row itself as it
    // is typed.
    EXPECT_EQ(name.text(), "ARCHIVE");
    Compile(editor);
    EXPECT_EQ(TableRow("archive").value(0).section('|', 0, 0), "ARCHIVE");
}

TEST_F(PropertyGrid, ACommentTypedBackToItsStoredTextIsNoChange) {
    db_.Run("COMMENT ON TABLE orders IS 'kept'");
    db_.Reconnect();
    TfmDBCompileObject& editor = Edit(*db_.Table("orders"));
    QWidget& comment = *Grid(editor).Grid().Editor("vrComment");
    TypeInto(comment, "kept!");
    EXPECT_TRUE(editor.IsModified());
    // Being modified depends on the value and not on the row having been touched: "kept" to
    // "kept!" counts as a change, and back to "kept" does not.
    TypeInto(comment, "kept");
    EXPECT_FALSE(editor.IsModified()) << "the comment is the stored one again";

    // Now another row holds a pending change. Taking the comment back must withdraw the comment
    // alone, and Compile must still send the name, which gives "orders2|DBA|kept".
    TypeInto(*Grid(editor).Grid().Editor("vrName"), "orders2");
    TypeInto(comment, "kept!");
    TypeInto(comment, "kept");
    EXPECT_TRUE(editor.IsModified()) << "the new name is still to be applied";
    Compile(editor);
    EXPECT_EQ(TableRow("orders2").value(0).toStdString(), "orders2|DBA|kept");
}

} // namespace
} // namespace morvane
