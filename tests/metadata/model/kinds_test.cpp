/*
 * Checks the behaviour particular to triggers, synonyms, users, fields and views. Given runs SQL
 * on the test server and hands back the loaded table that the test names, after which the tests
 * edit the model and compare its texts, or ask the server directly through Server.
 */
#include "metadata/model/test_dialect.h"
#include "metadata/schema/synonym.h"
#include "metadata/security/user.h"

namespace morvane {
namespace {

using Kinds = TModelTest;

TEST_F(Kinds, ATriggerKnowsItsEventsAndOffersTheFieldsOfItsRows) {
    TMetaTable& table = Given("CREATE TABLE T (A INT, B INT)", "T");
    const auto trigger = Create<TMetaTrigger>(&table);
    // Events come out in a fixed order, whatever the order in the text, and "after" is passed over
    // because it is no event.
    trigger->SetEvents(TMetaTrigger::EventsFromText("after delete, insert"));
    EXPECT_EQ(trigger->GetEventsText(), "INSERT OR DELETE");
    trigger->GetTriggerType()->SetValueText("instead of");
    EXPECT_EQ(trigger->GetTriggerType()->GetScriptText(), "BEFORE") << "not on offer";

    const TTriggerCompletion completion = trigger->GetCompletionItems("new");
    EXPECT_EQ(completion.Caption, "Fields of table DBA.T");
    EXPECT_EQ(completion.Fields, table.GetFields()->Items());
    EXPECT_TRUE(trigger->GetCompletionItems("other").Fields.empty());
}

TEST_F(Kinds, ASynonymAnswersForItsTargetAndARingHasNoData) {
    Given("CREATE TABLE T (A INT)", "T");
    const auto synonym = Create<TMetaSynonym>(&Schema());
    synonym->SetName("S");
    synonym->GetTargetProperty()->SetName("DBA.T");
    EXPECT_EQ(synonym->GetEmptyStatement(false), "DELETE FROM DBA.T");
    synonym->SetUnqualified(true);
    EXPECT_EQ(synonym->GetRowCountStatement(), "SELECT COUNT(*) FROM S");

    // A synonym that is its own target leads to no table, so HasData must answer false instead of
    // following the ring.
    synonym->GetTargetProperty()->SetObject(synonym.get());
    EXPECT_FALSE(synonym->HasData());
}

TEST_F(Kinds, AUserOwnsWhatBearsItsName) {
    TMetaTable& table = Given("CREATE TABLE T (A INT); CREATE TABLE U (A INT)", "T");
    TOwnObjectList& owned = *Database->GetUsers()->FindObject("DBA")->GetOwnObjects();
    owned.RefreshNames();
    EXPECT_EQ(owned.GetNamesText(), "T, U");
    // Dropping the table takes it out of the user's list without another refresh.
    table.Drop();
    EXPECT_EQ(owned.GetNamesText(), "U");
}

TEST_F(Kinds, AFieldCarriesItsSettingsToAnother) {
    TMetaTable& table = *Schema().GetTables()->AddNew("T");
    TMetaField& source = AddField(table, "A", "NUMERIC(10,2)");
    source.SetNotNull(true);
    source.SetDefaultValue("1.5");
    TMetaField& target = AddField(table, "B", "DECIMAL");
    // The type travels apart from the other settings: NUMERIC(10,2) arrives as DECIMAL(10,2),
    // while the info carries NOT NULL and the default.
    target.GetDataType()->Deserialize(source.GetDataType()->Serialize());
    target.ApplySerializationInfo(source.GetSerializationInfo());
    EXPECT_EQ(target.GetColumnDefinition(), "DECIMAL(10,2) NOT NULL DEFAULT 1.5");

    // SYSDATE is not among the listed defaults, so it is not taken over. The info leaves not-null
    // unset, which clears that setting too.
    target.ApplySerializationInfo({.HasDefault = true, .DefaultText = "SYSDATE", .DefaultMustBeListed = true});
    EXPECT_EQ(target.GetColumnDefinition(), "DECIMAL(10,2)");
}

TEST_F(Kinds, ReorderingFieldsKeepsTheNamedOnesInTheOrderOfTheirFirstMention) {
    TMetaTable& table = Given("CREATE TABLE T (A INT, B INT, C INT)", "T");
    // Unknown names and the second C are skipped, and B, which is not mentioned, leaves the list.
    table.ReorderFields({"C", "missing", "A", "C"});
    EXPECT_EQ(table.GetFields()->GetNamesText(), "C, A");
}

TEST_F(Kinds, TheEditOfAChildIsNotPartOfTheDefinitionThatAFailureBringsBack) {
    Given("CREATE TABLE T (ID INT); CREATE VIEW V AS SELECT ID FROM T", "T");
    TMetaView& view = *Database->FindView("V");
    view.RefreshFields(rfDetails);
    // This edit belongs to the field, so the restored view must come back without the comment on
    // the server.
    view.GetFields()->GetItem(0)->SetComment("refused");
    view.SetName("W");
    view.SetDefinition("SELECT nonsense FROM nowhere");
    EXPECT_THROW(view.ApplyChanges(), EError);
    EXPECT_EQ(Server.Text("SELECT COUNT(*) FROM V"), "0");
    EXPECT_EQ(Server.Text("SELECT COUNT(*) FROM SYS.SYSREMARK WHERE remarks = 'refused'"), "0");
}

} // namespace
} // namespace morvane
