/*
 * Checks the parts of the form manager that depend on the dialect or the server: the connection
 * frame, the object chooser, dropping an object and the choice between a shared and a separate
 * connection. One fixture works without a server, on metadata built in memory from a minimal
 * dialect, and the other uses a real test database. Modal dialogs are operated by DriveModal,
 * whose second callback runs while the first one is blocked in the dialog.
 */
#include "asa/connection/asa_connection.h"
#include "asa/connection/asa_connection_options.h"
#include "gui/connection/asa_connection_frame.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/host/host.h"
#include "metadata/tables/table.h"
#include "settings/option_groups/dba_settings.h"
#include "support/asa_database.h"
#include "support/gui_test.h"

namespace morvane {
namespace {

// The least a dialect needs for these tests: a key, a name and the connection classes, which it
// borrows from ASA. Databases made from it are never connected here.
class TSmallDialect : public TDBACoreClassManager {
public:
    QString GetDialectKey() const override { return "test"; }
    QString GetDialectShortName() const override { return "Test"; }

protected:
    const TClass* GetConnectionClass() const override { return TASAConnection::StaticClass(); }
    const TClass* GetConnectionOptionsClass() const override { return TASAConnectionOptions::StaticClass(); }
};

class DatabaseForms : public TGuiTest {
protected:
    // Declared first and so destroyed last, after the manager.
    TOwned<TSmallDialect> dialect_ = Create<TSmallDialect>();
    TDBAFormManager forms_;
};

TEST_F(DatabaseForms, TheConnectionFrameIsThatOfTheDialect) {
    // The caller owns the frame, since no parent is given that would delete it.
    const std::unique_ptr<TfrmConnectionOptions> frame(forms_.CreateConnectionFrame());
    EXPECT_TRUE(dynamic_cast<TfrmASAConnectionOptions*>(frame.get()));
}

TEST_F(DatabaseForms, TheChooserOffersTheAcceptedObjectsOfEverySchema) {
    const TOwned<TMetaDatabase> database = dialect_->CreateDatabase();
    std::vector<TMetaObject*> wanted;
    for (const char* owner : {"DBA", "shop"}) {
        auto* schema = As<TMetaNameSpace>(database->GetNameSpaces()->AddNew());
        schema->SetName(owner);
        // Each schema gets one table that the filter turns down and one that it accepts. Only the
        // accepted ones are collected in wanted.
        schema->GetTables()->AddNew()->SetName("refused");
        wanted.push_back(As<TMetaObject>(schema->GetTables()->AddNew()));
        wanted.back()->SetName("orders");
    }
    const auto accept = [](TMetaObject& table) { return table.GetName() != "refused"; };
    std::vector<TMetaObject*> chosen;
    // SelectObjects returns only after the dialog has closed, so the clicks have to come from the
    // second callback.
    DriveModal([&] { chosen = forms_.SelectObjects(*database, {TMetaTable::StaticClass()}, accept); },
               [](QWidget& dialog) {
                   Click(dialog, "Select all");
                   Screenshots(dialog, "select_tables");
                   Click(dialog, "OK");
               });
    // "Select all" takes just what the filter let through. The comparison also fixes the order:
    // the table of DBA before that of shop.
    EXPECT_EQ(chosen, wanted);
}

class BuiltinDatabaseForms : public TGuiTest {
protected:
    TASATestDatabase db_{"CREATE TABLE orders (id INT PRIMARY KEY)"};
    TDBAFormManager forms_;
};

TEST_F(BuiltinDatabaseForms, TheBehaviourManagerDropsOnTheServer) {
    forms_.GetBehaviourManager().DropObject(*db_.Table("orders"), false);
    // After reconnecting, the lookup speaks for the server and not for metadata that was loaded
    // before the drop.
    db_.Reconnect();
    EXPECT_EQ(db_.Table("orders"), nullptr);
}

TEST_F(BuiltinDatabaseForms, AServerThatCannotListItsDatabasesLeavesTheTypedNameAndShowsNoError) {
    const std::unique_ptr<TfrmConnectionOptions> frame(forms_.CreateConnectionFrame());
    frame->LoadOptions(db_.Database().GetConnectionOptions());
    ShowActive(*frame);
    QComboBox& box = *frame->DatabaseFrame()->Box();
    // Opening the list is what makes the frame ask the server for its databases.
    box.showPopup();
    box.hidePopup();
    // The failed request must not clear or replace the name that LoadOptions has put in.
    EXPECT_EQ(box.currentText(), db_.Path());
    EXPECT_THAT(dialogs_.Messages, testing::IsEmpty());
}

/// A server that serves one connection only.
class TOneConnectionHost : public THost {
public:
    using THost::THost;
    bool SupportsSeparateConnections() const override { return false; }
};

TEST_F(BuiltinDatabaseForms, AWindowSharesTheConnectionWhenTheOptionSaysSoOrTheHostCannotOpenAnother) {
    // Created without a connection, because only its answer to SupportsSeparateConnections
    // matters.
    const TOwned<TOneConnectionHost> single = Create<TOneConnectionHost>(nullptr);
    const THost& separate = *db_.Database().GetHost();
    for (const bool shared : {false, true}) {
        GetDBAProperties().DBAGrids()->UseSharedConnection = shared;
        // The mode is true when the connection is shared. A host that can open more follows the
        // option in both directions.
        EXPECT_EQ(forms_.GetConnectionMode(separate), shared);
        // This host cannot open a second connection, so it shares even when the option is off.
        EXPECT_TRUE(forms_.GetConnectionMode(*single));
    }
    // The option is global, so it is switched off again after the loop has left it on.
    GetDBAProperties().DBAGrids()->UseSharedConnection = false;
}

} // namespace
} // namespace morvane
