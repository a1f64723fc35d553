/*
 * Drives the user editor against a test database and compares its list tabs with the system
 * catalog. The fixture creates the group staff and the login bob; its helpers find a tab by
 * caption and a row by name, then set or read the box in that row's Granted column. Ticks stay
 * pending in the editor until Compile writes them, and SQL queries on the catalog then tell what
 * bob really holds.
 */
#include "editor_support.h"
#include "object_editors/editors/sub_items_frame.h"

#include <QTreeWidget>

namespace morvane {
namespace {

class UserEditor : public TObjectEditorTest {
protected:
    void SetUp() override {
        TObjectEditorTest::SetUp();
        db_.Run("GRANT CONNECT TO staff\nGO\nGRANT GROUP TO staff\nGO\nGRANT CONNECT TO bob IDENTIFIED BY pw");
        // The script adds the users to the server, and this refresh reads them into the metadata,
        // where the test looks bob up by name.
        db_.Database().GetUsers()->Refresh(rfDetails | rfChildren);
    }

    /// The tab of the editor's lists with that caption.
    static QTreeWidget& Tab(TfmDBCompileObject& editor, const QString& caption) {
        TfrmSubItems& items = *editor.SubItemsFrame();
        for (int tab = 0; tab < items.Tabs().count(); ++tab) {
            // Part of the caption is enough, so text around the word does no harm; the first
            // matching tab wins.
            if (items.Tabs().tabText(tab).contains(caption)) {
                // The view is asked of the whole frame, not of a tab, so the tab must be selected
                // and settled before View() is taken.
                items.SelectTab(tab);
                Settle();
                return *items.GetPresentation().View();
            }
        }
        throw EError("No tab " + caption);
    }

    static int GrantedColumn(const QTreeWidget& list) {
        for (int column = 0; column < list.columnCount(); ++column) {
            if (list.headerItem()->text(column) == "Granted")
                return column;
        }
        return -1;
    }

    /// Ticks or clears the box of the row of that name, as a click on it does.
    static void Tick(QTreeWidget& list, const QString& name, bool ticked) {
        const QList<QTreeWidgetItem*> rows = list.findItems(name, Qt::MatchExactly);
        if (rows.size() != 1)
            throw EError("No single row " + name);
        const int column = GrantedColumn(list);
        // An invalid check state means that the cell has no box. Without this check setCheckState
        // would create one, and the test would tick something the editor never offered.
        if (column < 0 || !rows[0]->data(column, Qt::CheckStateRole).isValid())
            throw EError("No box to tick on " + name);
        rows[0]->setCheckState(column, ticked ? Qt::Checked : Qt::Unchecked);
        Settle();
    }

    // PartiallyChecked stands for a missing or ambiguous row, a missing column or a cell without a
    // box, so a comparison with Checked or Unchecked fails instead of passing by accident.
    static Qt::CheckState Ticked(QTreeWidget& list, const QString& name) {
        const QList<QTreeWidgetItem*> rows = list.findItems(name, Qt::MatchExactly);
        const int column = GrantedColumn(list);
        if (rows.size() != 1 || column < 0 || !rows[0]->data(column, Qt::CheckStateRole).isValid())
            return Qt::PartiallyChecked;
        return rows[0]->checkState(column);
    }

    QStringList GroupsOfBob() const {
        // SYSUSER is joined twice: g names the group and u picks the member.
        return Catalog("SELECT g.user_name FROM SYS.SYSGROUP m JOIN SYS.SYSUSER g ON g.user_id = m.group_id "
                       "JOIN SYS.SYSUSER u ON u.user_id = m.group_member WHERE u.user_name = 'bob' "
                       "ORDER BY g.user_name");
    }

    QStringList AuthoritiesOfBob() const {
        return Catalog("SELECT a.auth FROM SYS.SYSUSERAUTHORITY a JOIN SYS.SYSUSER u ON u.user_id = a.user_id "
                       "WHERE u.user_name = 'bob' ORDER BY a.auth");
    }
};

TEST_F(UserEditor, TickedMembershipsAndAuthoritiesAreGrantedAndClearedOnesRevoked) {
    // The baseline is read, not assumed, because a new user may already belong to PUBLIC.
    const QStringList groups = GroupsOfBob();
    const QStringList authorities = AuthoritiesOfBob();
    ASSERT_FALSE(groups.contains("staff"));
    auto& editor = Edit<TfmUserEditor>(*db_.Database().GetUsers()->FindObject("bob"));
    QTreeWidget& memberOf = Tab(editor, "Member of");
    EXPECT_EQ(Ticked(memberOf, "staff"), Qt::Unchecked);
    EXPECT_EQ(Ticked(memberOf, "PUBLIC"), groups.contains("PUBLIC") ? Qt::Checked : Qt::Unchecked)
        << "the list shows what the catalog holds";
    Compile(editor);
    EXPECT_EQ(GroupsOfBob(), groups) << "opening and compiling changes nothing";
    EXPECT_EQ(AuthoritiesOfBob(), authorities);

    // Two tabs are changed before a single Compile, so edits on the tab left behind must survive
    // the switch.
    Tick(Tab(editor, "Member of"), "staff", true);
    Tick(Tab(editor, "Permissions"), "RESOURCE", true);
    ASSERT_TRUE(editor.IsModified());
    Compile(editor);
    EXPECT_TRUE(GroupsOfBob().contains("staff")) << GroupsOfBob().join(", ").toStdString();
    EXPECT_TRUE(AuthoritiesOfBob().contains("RESOURCE")) << AuthoritiesOfBob().join(", ").toStdString();
    EXPECT_EQ(Ticked(Tab(editor, "Member of"), "staff"), Qt::Checked) << "the box stays as the database now holds it";

    // Clearing both boxes must bring back the exact baseline, which also proves that nothing else
    // was revoked.
    Tick(Tab(editor, "Member of"), "staff", false);
    Tick(Tab(editor, "Permissions"), "RESOURCE", false);
    Compile(editor);
    EXPECT_EQ(GroupsOfBob(), groups);
    EXPECT_EQ(AuthoritiesOfBob(), authorities);
}

} // namespace
} // namespace morvane
