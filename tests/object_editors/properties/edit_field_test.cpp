/*
 * Changes existing columns through EditFieldDialog and compares the messages shown, the column in
 * the metadata and the row in the system catalog. EditField covers size, NOT NULL and renaming on
 * a small table whose data makes NOT NULL fail. EditDefault covers defaults and precision on
 * number columns, with SetDefault doing one full pass through the dialog. Reading the catalog by
 * query shows what the database holds, whatever the metadata objects say.
 */
#include "metadata/tables/field.h"
#include "metadata/tables/table.h"
#include "object_editors/asa/asa_properties_factory.h"
#include "object_editors/properties/properties_support.h"
#include "settings/option_groups/dba_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

// The column dialog on an existing column: OK sends the change at once, and a refusal leaves nothing changed.

namespace morvane {
namespace {

class EditField : public TPropertyFrameTest {
protected:
    void SetUp() override {
        TASAObjectPropertiesFactory::Register(forms_.Factories);
        // The single row holds NULL in note. The refusal tests depend on it, because the database
        // cannot make that column NOT NULL while the row is there.
        db_.Run("CREATE TABLE memo (id INT PRIMARY KEY, note VARCHAR(20))\nGO\nINSERT INTO memo VALUES (1, NULL)");
        db_.Reconnect();
    }

    // Looks the column up by name on each call, so it works only while the column is still called
    // note.
    TMetaField& Note() const { return *As<TMetaField>(db_.Table("memo")->GetFields()->FindByName("note")); }

    // Reads width and nullability over a connection of its own and joins them into one string: the
    // untouched column gives "20|Y".
    QStringList Stored() const {
        // The query takes a bare pointer, so the connection is kept in a local that outlives it.
        const auto other = ConnectToBuiltin(db_.Path());
        TEngQuery query(other.get());
        query.SetSQL("SELECT c.width, c.nulls FROM SYS.SYSTABCOL c JOIN SYS.SYSTAB t ON t.table_id = c.table_id "
                     "WHERE t.table_name = 'memo' AND c.column_name = 'note'");
        query.Open();
        return {query.FieldAsString(0) + "|" + query.FieldAsString(1)};
    }
};

TEST_F(EditField, OKSendsTheNewSizeAtOnce) {
    DriveModal([&] { EXPECT_TRUE(forms_.Factories.Properties.EditFieldDialog(Note(), nullptr)); },
               [&](QWidget& window) {
                   auto& size = Child<QSpinBox>(window, "edSize");
                   // Selecting the old 20 first makes the typed digits replace it instead of
                   // joining it.
                   size.selectAll();
                   QTest::keyClicks(&size, "40");
                   Settle();
                   Click(window, "OK");
               });
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    // The width is now 40, and the Y shows that the column still accepts NULL.
    EXPECT_EQ(Stored(), QStringList{"40|Y"});
    // An empty list ends the test here, before item 0 is read.
    ASSERT_GT(GetDBAProperties().RecentTypes()->GetCount(), 0);
    EXPECT_EQ(GetDBAProperties().RecentTypes()->GetItem(0)->TypeName.toUpper(), "VARCHAR") << "the type comes first";
}

TEST_F(EditField, ARefusedChangeStaysOpenAndCancelLeavesTheColumnAsItWas) {
    // Taken before the dialog opens, as the measure for what the catalog must still say after the
    // refusal.
    const QStringList before = Stored();
    bool stayed = false;
    DriveModal([&] { EXPECT_FALSE(forms_.Factories.Properties.EditFieldDialog(Note(), nullptr)); },
               [&](QWidget& window) {
                   Click(Child<QCheckBox>(window, "chNotNull"));
                   Click(window, "OK");
                   // The state is noted before Cancel closes the window, and Cancel is pressed
                   // only if the dialog is still there.
                   stayed = window.isVisible();
                   if (stayed)
                       Click(window, "Cancel");
               });
    EXPECT_TRUE(stayed) << "the refusal keeps the dialog open";
    EXPECT_EQ(dialogs_.Messages.size(), 1) << "a row holds no note, so NOT NULL is refused";
    EXPECT_FALSE(Note().IsNotNull()) << "Cancel restores the column";
    EXPECT_EQ(Stored(), before);
    // An empty change script means the column has no pending difference that a later apply could
    // send.
    EXPECT_TRUE(Note().GetChangeScript().isEmpty()) << Note().GetChangeScript().toStdString();
}

// A column is never made again, so what ran before the refusal stays, as the message says.
TEST_F(EditField, AChangeRefusedAfterItsFirstStatementNamesWhatTheDatabaseKept) {
    DriveModal([&] { forms_.Factories.Properties.EditFieldDialog(Note(), nullptr); },
               [&](QWidget& window) {
                   auto& name = Child<QLineEdit>(window, "edFieldName");
                   name.selectAll();
                   // The new name and NOT NULL are two separate changes, hence two statements. The
                   // rename can succeed before the NULL in the row stops the second.
                   QTest::keyClicks(&name, "remark");
                   Click(Child<QCheckBox>(window, "chNotNull"));
                   Click(window, "OK");
                   if (window.isVisible())
                       Click(window, "Cancel");
               });
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    const std::string message = dialogs_.Messages[0].toStdString();
    QStringList names;
    // A new connection lists the columns in table order, so the renamed one must come second,
    // after id.
    ConnectToBuiltin(db_.Path())
        ->ForEachRow("SELECT c.column_name FROM SYS.SYSTABCOL c JOIN SYS.SYSTAB t ON "
                     "t.table_id = c.table_id WHERE t.table_name = 'memo' ORDER BY c.column_id",
                     [&](TEngQuery& row) { names << row.FieldAsString(0); });
    EXPECT_EQ(names, QStringList({"id", "remark"})) << "the rename ran before NOT NULL was refused";
    EXPECT_THAT(message,
                testing::HasSubstr("Applied, and kept by the database:\r\nALTER TABLE DBA.\"memo\" \r\n  RENAME"));
    // The failed statement already uses the name remark, as the rename before it had taken effect.
    EXPECT_THAT(message, testing::HasSubstr("Failed:\r\nALTER TABLE DBA.\"memo\" \r\n  ALTER \"remark\" NOT NULL"));
}

class EditDefault : public TPropertyFrameTest {
protected:
    void SetUp() override {
        TASAObjectPropertiesFactory::Register(forms_.Factories);
        // Column n starts with a default and d, f and r without one, so both starting points are
        // covered. Column g has the one default that is a counter and not an expression.
        db_.Run("CREATE TABLE nums (id INT PRIMARY KEY, n NUMERIC(10,2) DEFAULT 5, d DECIMAL(8,2), f FLOAT, "
                "r REAL, g INT DEFAULT GLOBAL AUTOINCREMENT (1000))");
        db_.Reconnect();
    }

    // The result is dereferenced at once, so the name must be that of a column of nums.
    TMetaField& Column(const QString& name) const {
        return *As<TMetaField>(db_.Table("nums")->GetFields()->FindByName(name));
    }

    // Returns the default as the catalog spells it. value(0) turns a missing row into an empty
    // string, so an empty result stands for no default as well as for no such column.
    QString StoredDefault(const QString& column) const {
        return CatalogRows("SELECT c.\"default\" FROM SYS.SYSTABCOL c JOIN SYS.SYSTAB t ON t.table_id = c.table_id "
                           "WHERE t.table_name = 'nums' AND c.column_name = '" +
                           column + "'")
            .value(0);
    }

    /// Picks the kind of default and, for an expression, types it; then OK.
    void SetDefault(const QString& column, const QString& kind, const QString& text = {}) {
        DriveModal([&] { EXPECT_TRUE(forms_.Factories.Properties.EditFieldDialog(Column(column), nullptr)); },
                   [&](QWidget& window) {
                       auto& kinds = Child<QComboBox>(window, "cbDefaultValueKind");
                       ASSERT_TRUE(kinds.isEnabled()) << column.toStdString();
                       // findText gives -1 for a kind that is not offered, and setting index -1
                       // would clear the choice, so this is ruled out first.
                       ASSERT_GE(kinds.findText(kind), 0)
                           << column.toStdString() << " offers no " << kind.toStdString();
                       kinds.setCurrentIndex(kinds.findText(kind));
                       // Choosing the kind decides whether the expression box can be used, so the
                       // dialog gets time to react before the box is checked.
                       Settle();
                       // A kind such as "None" comes without text, and the expression box is then
                       // left alone.
                       if (!text.isEmpty()) {
                           auto& edit = Child<QComboBox>(window, "edDefaultString");
                           ASSERT_TRUE(edit.isEnabled());
                           edit.setFocus();
                           // Replaces an expression already there, such as the 5 of column n.
                           edit.lineEdit()->selectAll();
                           QTest::keyClicks(&edit, text);
                           Settle();
                       }
                       Click(window, "OK");
                   });
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
        // Emptied so that the next call in a loop judges only its own messages.
        dialogs_.Messages.clear();
    }
};

TEST_F(EditDefault, ANumberColumnTakesAndLosesADefaultTypedWithBlanks) {
    for (const char* column : {"n", "d", "f", "r"}) {
        // The typed text is "  7  " and the catalog must hold "7", so the outer blanks may not
        // reach the stored default.
        SetDefault(column, "Expression (User defined)", "  7  ");
        EXPECT_EQ(StoredDefault(column), "7") << column;
        SetDefault(column, "None");
        EXPECT_TRUE(StoredDefault(column).isEmpty()) << column;
    }
}

TEST_F(EditDefault, AGlobalAutoincrementShowsAsItsKind) {
    DriveModal([&] { forms_.Factories.Properties.EditFieldDialog(Column("g"), nullptr); },
               [&](QWidget& window) {
                   EXPECT_EQ(Child<QComboBox>(window, "cbDefaultValueKind").currentText(), "Global autoincrement");
                   // The plain autoincrement box must stay clear, because the global kind is shown
                   // in the list of kinds instead.
                   EXPECT_FALSE(Child<QCheckBox>(window, "cbAutoincrement").isChecked());
                   Click(window, "Cancel");
               });
    // The number in brackets must still be in the stored default after the dialog was opened and
    // cancelled.
    EXPECT_THAT(StoredDefault("g").toStdString(), testing::HasSubstr("1000"));
}

TEST_F(EditDefault, ASizeTypedOverAnotherKeepsThePrecision) {
    // "12" typed over 10 passes through the size 1, which must not cut the column's two decimals on the way.
    DriveModal([&] { EXPECT_TRUE(forms_.Factories.Properties.EditFieldDialog(Column("n"), nullptr)); },
               [&](QWidget& window) {
                   TypeInto(Child<QSpinBox>(window, "edSize"), "12");
                   Click(window, "OK");
               });
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    // Width and scale are read together: the size went from 10 to 12 and the scale is still 2.
    EXPECT_EQ(CatalogRows("SELECT c.width, c.scale FROM SYS.SYSTABCOL c JOIN SYS.SYSTAB t ON t.table_id = c.table_id "
                          "WHERE t.table_name = 'nums' AND c.column_name = 'n'"),
              QStringList{"12|2"});
}

} // namespace
} // namespace morvane
