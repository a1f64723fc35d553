/*
 * Checks the SQL that the model writes and what happens when it is applied. A new object scripts
 * itself as CREATE, while one loaded through Given or passed to MarkApplied scripts the difference
 * from its last applied state. GetChangeScript shows the pending text and ApplyChanges sends it,
 * after which the model is either in step with the server or, on failure, put back to the state
 * before. Tests of failures therefore look at both sides, the object and the server. Expected
 * texts are joined by Lines, and the server's answers are read through Server.Text.
 */
#include "core/errors.h"
#include "metadata/data/dataset_metadata.h"
#include "metadata/database/saved_query.h"
#include "metadata/model/test_dialect.h"
#include "metadata/objects/create_sql_generator.h"
#include "metadata/objects/meta_union.h"
#include "metadata/objects/pseudo_list.h"
#include "metadata/routines/routine.h"
#include "metadata/schema/domain.h"
#include "metadata/schema/generator.h"
#include "platform/data/memory_table.h"

namespace morvane {
namespace {

class Scripts : public TModelTest {
protected:
    // The table exists in the model alone until a test applies it. ID is marked as the key on the
    // column itself, not through an index, and several tests depend on that difference.
    TMetaTable& NewTable() {
        TMetaTable& table = *Schema().GetTables()->AddNew("T");
        AddField(table, "ID", "INTEGER").SetInPrimaryKey(true);
        AddField(table, "NAME", "VARCHAR(10)");
        return table;
    }
};

TEST_F(Scripts, OneKeyFieldCarriesTheKeyAndTwoNeedAClause) {
    TMetaTable& table = NewTable();
    EXPECT_EQ(table.GetChangeScript(),
              Lines({"CREATE TABLE DBA.T (", "  ID    INTEGER NOT NULL PRIMARY KEY,", "  NAME  VARCHAR(10)", ");"}));
    // With a second key column neither can carry the key inline. Both become NOT NULL, and a
    // clause after the columns names them in table order.
    table.FindField("NAME")->SetInPrimaryKey(true);
    EXPECT_EQ(table.GetChangeScript(), Lines({"CREATE TABLE DBA.T (", "  ID    INTEGER NOT NULL,",
                                              "  NAME  VARCHAR(10) NOT NULL,", "  PRIMARY KEY (ID, NAME)", ");"}));
}

TEST_F(Scripts, ConstraintsStandInsideTheTableAndIndexesAfterIt) {
    TMetaTable& table = NewTable();
    // An index of the primary key kind takes the key over from the column, so ID loses its inline
    // PRIMARY KEY and the script gets a named constraint instead.
    TMetaIndex* key = table.GetIndexes()->AddNew("PK");
    key->SetPrimaryKey(true);
    key->GetParts()->AddNew("ID");
    TMetaIndex* index = table.GetIndexes()->AddNew();
    index->AssignDefaultName();
    index->SetUnique(true);
    index->GetParts()->AddNew("NAME");
    TMetaCheck* check = table.GetChecks()->AddNew("unnamed");
    // A name given by the system is left out of the script, which then has a bare CHECK without
    // CONSTRAINT.
    check->GetConstraint()->SetSystemNamed(true);
    check->SetCondition("ID > 0");
    TMetaForeignKey* foreignKey = table.GetForeignKeys()->AddNew("FK");
    foreignKey->SetReferencedTable(&table);
    foreignKey->SetDeleteRule(frCascade);
    foreignKey->GetParts()->AddNew("ID")->SetPairedColumnName("ID");
    table.FindField("NAME")->SetComment("it's");

    EXPECT_EQ(table.GetCreateScript(), Lines({"CREATE TABLE DBA.T (",
                                              "  ID    INTEGER NOT NULL,",
                                              "  NAME  VARCHAR(10),",
                                              "  /* Keys */",
                                              "  CONSTRAINT PK",
                                              "    PRIMARY KEY (ID),",
                                              "  /* Checks */",
                                              "  CHECK (ID > 0),",
                                              "  /* Foreign keys */",
                                              "  CONSTRAINT FK",
                                              "    FOREIGN KEY (ID)",
                                              "    REFERENCES DBA.T(ID)",
                                              "    ON DELETE CASCADE",
                                              ");",
                                              "",
                                              "CREATE UNIQUE INDEX \"T_Index01\"",
                                              "  ON DBA.T",
                                              "  (NAME);",
                                              "",
                                              "COMMENT ON COLUMN DBA.T.NAME",
                                              "  IS 'it''s';"}));

    // From here on the table counts as existing on the server, so the edits further down give DROP
    // and ALTER statements.
    table.MarkApplied();
    const QString script = table.GetCreateScript();
    // T is taken, so the copy starts as T01. It is new, and once it bears the old name its change
    // script must equal the full create script.
    auto* copy = As<TMetaTable>(table.DuplicateInto(Schema(), false));
    EXPECT_EQ(copy->GetName(), "T01");
    copy->SetName("T");
    EXPECT_EQ(copy->GetChangeScript(), script);

    // The drop statement goes by the kind that was applied. The index is plain in the model now,
    // but the server still holds a key, which has to be dropped as a constraint.
    key->SetKind(ikPlain);
    EXPECT_EQ(key->GetDropStatement(false), Lines({"ALTER TABLE DBA.T", "  DROP CONSTRAINT PK;"}));
    // A changed key is dropped under its old name and added under the new one. The rule frNoAction
    // adds no clause to the script.
    foreignKey->SetName("FK2");
    foreignKey->SetDeleteRule(frNoAction);
    EXPECT_EQ(foreignKey->GetChangeScript(),
              Lines({"ALTER TABLE DBA.T", "  DROP CONSTRAINT FK;", "", "ALTER TABLE DBA.T", "  ADD CONSTRAINT FK2",
                     "  FOREIGN KEY (ID)", "    REFERENCES DBA.T(ID);"}));
}

TEST_F(Scripts, ATableTakesOnePrimaryKeyAndARefusedKindLeavesTheIndexAsItWas) {
    TMetaTable& table = NewTable();
    TMetaIndex* key = table.GetIndexes()->AddNew("PK");
    key->SetPrimaryKey(true);
    TMetaIndex* other = table.GetIndexes()->AddNew("UQ");
    other->SetUnique(true);
    // The first flag asks for the primary key, which PK already holds. The refusal must come
    // before any flag is changed, so UQ is still unique afterwards.
    EXPECT_THROW(other->SetKindFlags(true, false, false), EIntegrityViolation);
    EXPECT_THROW(other->SetKind(ikPrimaryKey), EIntegrityViolation);
    EXPECT_TRUE(other->IsUnique());
    other->SetUniqueConstraint(true);
    // Making PK plain frees the place for UQ, and from then on PK is the one refused.
    key->SetKind(ikPlain);
    other->SetKindFlags(true, false, false);
    EXPECT_TRUE(other->IsPrimaryKey());
    EXPECT_THROW(key->SetPrimaryKey(true), EIntegrityViolation);

    // A new table whose column holds its key takes a key index on that column alone.
    TMetaTable& keyed = *Schema().GetTables()->AddNew("K");
    AddField(keyed, "ID", "INTEGER").SetInPrimaryKey(true);
    AddField(keyed, "NAME", "VARCHAR(10)");
    TMetaIndex* byName = keyed.GetIndexes()->AddNew("BY_NAME");
    byName->GetParts()->AddNew("NAME");
    // The key sits on ID, so an index on NAME cannot become the primary key. With ID as its single
    // part it can.
    EXPECT_THROW(byName->SetPrimaryKey(true), EIntegrityViolation);
    byName->GetParts()->Clear();
    byName->GetParts()->AddNew("ID");
    byName->SetPrimaryKey(true);
    EXPECT_TRUE(byName->IsPrimaryKey());
}

TEST_F(Scripts, ChangesComeOnceEachAndAfterTheRename) {
    TMetaTable& table = Given("CREATE TABLE T (ID INT, OLD INT)", "T");
    // The later of two equal kinds of edit replaces the earlier, so "first" and U do not show up
    // in the script.
    table.SetComment("first");
    table.SetComment("second");
    table.SetName("U");
    table.SetName("V");
    table.SetPrimaryKeyColumns({"ID"});
    table.FindField("OLD")->SetDropping(true);
    const QString script =
        Lines({"ALTER TABLE DBA.T RENAME V;", "", "COMMENT ON TABLE DBA.V", "  IS 'second';", "", "ALTER TABLE DBA.V",
               "  DROP OLD;", "", "ALTER TABLE DBA.V", "  ADD PRIMARY KEY(ID);"});
    EXPECT_EQ(table.GetChangeScript(), script);
    EXPECT_EQ(table.GetChangeScript(), script) << "asking changes nothing";

    EXPECT_TRUE(table.ApplyChanges());
    EXPECT_EQ(table.GetFields()->GetNamesText(), "ID");
    EXPECT_FALSE(table.IsModified());
    EXPECT_EQ(table.GetSelectAllStatement(), "SELECT * FROM DBA.V");
}

TEST_F(Scripts, ANewTableIsCreatedOnceAndDropped) {
    TMetaTable& table = NewTable();
    // A handler that returns false stops the apply before anything is sent, and the table stays
    // new. It has to be cleared again, or the next apply would be stopped as well.
    Manager->OnBeforeApply = [](TMetaObject&) { return false; };
    EXPECT_FALSE(table.ApplyChanges());
    EXPECT_TRUE(table.IsNew());
    Manager->OnBeforeApply = nullptr;

    EXPECT_TRUE(table.ApplyChanges());
    EXPECT_EQ(Server.Text(table.GetRowCountStatement()), "0");
    EXPECT_TRUE(table.HasObjectId());
    EXPECT_EQ(table.GetChangeScript(), "");

    EXPECT_TRUE(table.Drop());
    EXPECT_TRUE(Schema().GetTables()->IsEmpty());
    // ErrorOf gives "(no error)" when nothing is thrown, so a different text proves that the
    // server no longer knows the table.
    EXPECT_NE(ErrorOf([&] { Server.Rows("SELECT * FROM T"); }), "(no error)");
}

TEST_F(Scripts, AFailedApplyOrDropRestoresTheObjectAndLaterEditsCount) {
    TMetaTable& table = Given("CREATE TABLE T (ID INT PRIMARY KEY); CREATE TABLE TAKEN (ID INT)", "T");
    // The server refuses the rename because the name is in use, and the object goes back to T with
    // nothing pending.
    table.SetName("TAKEN");
    EXPECT_THROW(table.ApplyChanges(), EError);
    EXPECT_EQ(table.GetName(), "T");
    EXPECT_FALSE(table.IsModified());

    // Renaming the table behind the model's back makes the drop fail on the server.
    Server.Execute("ALTER TABLE T RENAME HIDDEN");
    EXPECT_THROW(table.Drop(), EError);
    // The failed drop must not leave its mark behind: the next script holds the new comment and no
    // DROP.
    table.SetComment("later");
    EXPECT_EQ(table.GetChangeScript(), Lines({"COMMENT ON TABLE DBA.T", "  IS 'later';"}));
}

TEST_F(Scripts, AFailedApplyTakesBackTheChangesOfChildrenUnlessAnEditorHoldsThem) {
    TMetaTable& table = Given("CREATE TABLE T (X VARCHAR(5)); CREATE TABLE TAKEN (ID INT)", "T");
    TMetaField& field = *table.FindField("X");
    // Used twice, with and without an editor lock. It edits the table and one of its fields, lets
    // the apply fail on the taken name, and gives the field's name and definition as they are
    // afterwards.
    const auto failToApply = [&] {
        table.SetName("TAKEN");
        field.SetName("Y");
        field.SetSize(9);
        EXPECT_THROW(table.ApplyChanges(), EError);
        return field.GetName() + " " + field.GetColumnDefinition();
    };
    EXPECT_EQ(failToApply(), "X VARCHAR(5)");
    EXPECT_FALSE(table.IsModified());

    // The lock is set on the table but also protects the edits of its field, which stay pending so
    // that the user does not lose them.
    table.AddEditorLock();
    EXPECT_EQ(failToApply(), "Y VARCHAR(9)");
    EXPECT_TRUE(field.IsRenamed());
}

TEST_F(Scripts, WhatIsMarkedForDroppingIsNotCreatedWithItsContainer) {
    TMetaTable& table = NewTable();
    // Taken before the extra children are added, as the text that must come out again.
    const QString script = table.GetChangeScript();
    TMetaField& field = AddField(table, "X", "INT");
    // If the dropped column still counted as part of the key, ID would lose its inline PRIMARY KEY
    // and a clause would appear.
    field.SetInPrimaryKey(true);
    field.SetComment("gone");
    for (TMetaObject* child :
         std::initializer_list<TMetaObject*>{&field, table.GetIndexes()->AddNew("I"), table.GetChecks()->AddNew("C")})
        child->SetDropping(true);
    EXPECT_EQ(table.GetChangeScript(), script);

    TMetaForeignKey* key = table.GetForeignKeys()->AddNew("FK");
    key->SetReferencedTable(&table);
    for (const char* column : {"ID", "NAME"})
        key->GetParts()->AddNew(column)->SetPairedColumnName(column);
    table.MarkApplied();
    // The key has been applied, so losing one of its two parts means making it again with ID
    // alone.
    key->GetParts()->GetItem(1)->SetDropping(true);
    EXPECT_THAT(key->GetChangeScript().toStdString(), testing::EndsWith("(ID)\r\n    REFERENCES DBA.T(ID);"));
}

TEST_F(Scripts, AFailedRecreationFallsBackOnTheDefinitionFromBeforeAnyEdit) {
    Given("CREATE TABLE T (ID INT); INSERT INTO T VALUES (1); CREATE VIEW V AS SELECT ID FROM T", "T");
    TMetaView& view = *Database->FindView("V");
    // Loads the details before the edit, so the original definition is known when it is needed as
    // a fallback.
    view.RefreshWithDefaultFlags();
    Manager->RegisterEditedObject(&view);
    view.SetName("W");
    view.SetDefinition("SELECT nonsense FROM nowhere");
    // This refresh comes after the edits. It must not let the edited text take the place of the
    // definition that a failure falls back on.
    view.RefreshWithDefaultFlags();
    EXPECT_THROW(view.ApplyChanges(), EError);
    EXPECT_EQ(Server.Text("SELECT ID FROM V"), "1");
}

TEST_F(Scripts, AUnionAppliesAndAPseudoListDropsThroughTheOwners) {
    TMetaTable& first = Given("CREATE TABLE A (ID INT, X INT); CREATE TABLE B (ID INT)", "A");
    AddField(*Database->FindTable("B"), "Y", "INT");
    first.FindField("X")->SetDropping(true);
    // Gathers the fields of the schema's tables into unions. The lookup on the next line depends
    // on it.
    Schema().CollectGrandChildren();
    auto& fields = *As<TMetaUnion>(Schema().FindChildList(TMetaField::StaticClass(), true));
    // Applying the union applies its members in their own tables: X is dropped from A and Y is
    // added to B, which leaves ID, ID, Y.
    fields.ApplyChanges();
    EXPECT_EQ(fields.GetNamesText(), "ID, ID, Y");
    EXPECT_FALSE(Schema().IsModified());

    const auto selection = Create<TPseudoObjectList>(nullptr);
    selection->SetDatabase(Database.get());
    // The selection lists the table without owning it. The drop goes through the real owner, so
    // the table leaves both the selection and the schema's list.
    selection->Add(&first);
    first.SetDropping(true);
    selection->ApplyPendingDrops();
    EXPECT_TRUE(selection->IsEmpty());
    EXPECT_EQ(Schema().GetTables()->GetNamesText(), "B");
}

TEST_F(Scripts, AViewIsAlteredInPlaceAndComesBackWhenItsRecreationFails) {
    Given("CREATE TABLE T (ID INT); INSERT INTO T VALUES (1); CREATE VIEW V AS SELECT ID FROM T", "T");
    TMetaView& view = *Database->FindView("V");
    view.SetDefinition("SELECT ID + 1 AS N FROM T");
    // When just the definition changes, the script opens with CREATE VIEW and has no DROP in front
    // of it.
    EXPECT_THAT(view.GetChangeScript().toStdString(), testing::StartsWith("CREATE VIEW"));
    view.ApplyChanges();
    EXPECT_EQ(Server.Text("SELECT N FROM V"), "2");

    // A new name together with a bad definition makes the apply fail. The view must come back as V
    // with its last applied definition, whose N is still 1 + 1 = 2.
    view.SetName("W");
    view.SetDefinition("SELECT nonsense FROM nowhere");
    EXPECT_THROW(view.ApplyChanges(), EError);
    EXPECT_EQ(view.GetName(), "V");
    EXPECT_EQ(Server.Text("SELECT N FROM V"), "2");

    // The object stays usable after the failure, and the rename alone now goes through.
    view.SetName("W");
    view.ApplyChanges();
    EXPECT_EQ(Server.Text("SELECT N FROM W"), "2");
}

TEST_F(Scripts, AKeeperUndoesAnEdit) {
    TMetaField& field = *Given("CREATE TABLE T (X VARCHAR(5))", "T").FindField("X");
    const TNvObjectKeeper keeper = CreateObjectKeeper(field);
    field.SetName("Y");
    field.SetSize(9);
    field.SetDefaultValue("'a'");
    field.MakeAutoIncrement();
    EXPECT_TRUE(field.IsModificationOf(mcDataType));
    // One keeper takes back the name, the size, the default and the auto-increment together, and
    // the database no longer counts as modified.
    field.RestoreFromKeeper(keeper);
    EXPECT_EQ(field.GetName() + " " + field.GetColumnDefinition(), "X VARCHAR(5)");
    EXPECT_FALSE(Database->IsModified());
}

TEST_F(Scripts, IdentifiersAreQuotedOnlyWhereNeededAndCannotBreakOut) {
    // Pairs of input and expected text. A name is cut at its first dot outside quotes, so A.B.C
    // becomes A and "B.C", while "a.b" stays one name. Quotes that are not needed go, as in "DBA",
    // and a quote inside a name is doubled. The input of two bare quotes is read as text: both are
    // doubled and a pair is put around them, which makes six.
    const std::pair<const char*, const char*> cases[] = {
        {"ORDERS", "ORDERS"},    {"Orders", R"("Orders")"}, {"public", "public"},
        {"WHERE", R"("WHERE")"}, {"1A", R"("1A")"},         {R"("done")", R"("done")"},
        {R"("")", R"("""""")"},  {R"(a"b)", R"("a""b")"},   {R"("DBA".t)", R"(DBA."t")"},
        {"A.B.C", R"(A."B.C")"}, {R"("a.b")", R"("a.b")"},  {R"("a.b"."c""d")", R"("a.b"."c""d")"},
    };
    for (const auto& [name, quoted] : cases)
        EXPECT_EQ(Database->QuoteIdentifier(name), quoted);
    // The text is taken as one name part, although it starts and ends with a quote. Doubling the
    // inner quotes keeps the DROP inside the name.
    EXPECT_EQ(Database->QuoteNamePart(R"("a"; DROP TABLE "b")"), R"("""a""; DROP TABLE ""b""")");
}

TEST_F(Scripts, CommentsCannotBeEndedByTheirText) {
    EXPECT_EQ(Database->CommentOutText("one"), "--one");
    EXPECT_EQ(Database->CommentOutText("one\r\ntwo"), "/* one\r\ntwo */");
    EXPECT_EQ(Database->CommentOutText("a */\r\nDROP"), "--a */\r\n--DROP");
}

TEST_F(Scripts, TheSQLPageHasAHeaderAndThePartsThatWereAskedFor) {
    TMetaView* view = Schema().GetViews()->AddNew("V");
    view->SetDefinition("SELECT 1");
    view->GetFields()->AddNew("A");
    view->SetCheckOption(true);
    view->SetComment("note");
    // The options ask for grants and the drop but not for comments, so "note" stays out of the
    // page. The view has no grants to show, and the DROP is written as a comment.
    TCreateSQLGenerator generator({.IncludeGrants = true, .IncludeDrop = true, .DropCommented = true});
    view->Accept(generator);
    EXPECT_EQ(generator.GetSQL(), Lines({"--View: DBA.V", "", "--DROP VIEW DBA.V;", "", "CREATE VIEW DBA.V", "(", "  A",
                                         ")", "AS", "SELECT 1", "WITH CHECK OPTION;"}));
    view->SetName("O'Brien");
    EXPECT_EQ(view->GetDescriptionText(acDrop), "Drop View 'O''Brien'");
    EXPECT_EQ(Schema().GetViews()->GetDescriptionText(acConfirmDrop), "Do you really want to drop selected Views?");
}

TEST_F(Scripts, ATableFromADatasetHoldsItsValues) {
    TMemoryTable dataSet;
    const TFieldDef fields[] = {
        {"S", ftString, 50}, {"W", ftWideString, 7}, {"L", ftLargeint}, {"T", ftTimeStamp}, {"B", ftVarBytes, 4}};
    for (const TFieldDef& field : fields)
        dataSet.AddField(field);
    // Builds the table from the field definitions: the text types keep their sizes, while the four
    // bytes of B become a BLOB without one.
    const auto table = TEngDatasetMetadata(Database.get()).CreateTableFromDataset(dataSet, "N");
    EXPECT_EQ(table->GenerateScript(), Lines({"CREATE TABLE N (", "  S  VARCHAR(50),", "  W  NVARCHAR(7),",
                                              "  L  BIGINT,", "  T  DATETIME,", "  B  BLOB", ");"}));
}

TEST_F(Scripts, ADomainIsScriptedAndServesAsAType) {
    // The type is named before the domain exists. The field finds the domain when its definition
    // is written, and does not repeat the domain's NOT NULL and default.
    TMetaField& field = AddField(NewTable(), "X", "Money");
    TMetaDomain* domain = Schema().GetDomains()->AddNew("Money");
    domain->GetDataType()->SetTypeText("numeric(10,2)");
    domain->SetNotNull(true);
    domain->SetDefaultValue("0");
    EXPECT_EQ(domain->GenerateScript(),
              Lines({"CREATE DOMAIN DBA.\"Money\" AS", "  NUMERIC(10,2)", "  NOT NULL", "  DEFAULT 0;"}));
    EXPECT_EQ(field.GetColumnDefinition(), "DBA.\"Money\"");
}

TEST_F(Scripts, ASequenceIsCreatedWithWhatDiffersAndAlteredWithEverything) {
    TMetaGenerator* generator = Schema().GetGenerators()->AddNew("S");
    EXPECT_EQ(generator->GetChangeScript(), "CREATE SEQUENCE DBA.S;");
    // The value does not fit in 32 bits, so it also checks that limits are kept in a wider type.
    generator->SetMaxValue(9'000'000'000);
    generator->SetNoCache(true);
    EXPECT_EQ(generator->GetChangeScript(), Lines({"CREATE SEQUENCE DBA.S", "  MAXVALUE 9000000000", "  NO CACHE;"}));
    generator->MarkApplied();
    const TNvObjectKeeper keeper = CreateObjectKeeper(*generator);
    generator->SetStartValue(5);
    // The alter statement writes out unchanged settings too, such as NO MINVALUE and INCREMENT BY
    // 1, where the create statement leaves them out.
    EXPECT_EQ(generator->GetChangeScript(),
              Lines({"ALTER SEQUENCE DBA.S", "  START WITH 5", "  NO MINVALUE", "  MAXVALUE 9000000000",
                     "  INCREMENT BY 1", "  NO CACHE", "  NO CYCLE;"}));
    generator->RestoreFromKeeper(keeper);
    EXPECT_EQ(generator->GetStartValue(), 1);
}

TEST_F(Scripts, ParametersGiveTheirDeclarationsAndValues) {
    TMetaParameters& parameters = *Schema().GetProcedures()->AddNew("P")->GetParameters();
    parameters.AddNew("A")->SetValue(7);
    TMetaParameter* second = parameters.AddNew("longer");
    second->GetScope()->SetValueText("inout");
    second->SetTypeName("INT");
    EXPECT_EQ(parameters.GetDeclarationsText(true), "IN A CHAR, INOUT \"longer\" INT");
    // The template text separates the parameters, and the columns are padded to the widest entry
    // plus two spaces: INOUT makes the first one 7 wide, and "longer" with its quotes makes the
    // second one 10 wide.
    EXPECT_EQ(parameters.ExpandTemplate("|"), "IN     A         CHAR|INOUT  \"longer\"  INT");
    EXPECT_EQ(parameters.GetValuesText(), "7, NULL");
}

TEST_F(Scripts, ASavedQueryDeliversDataOnlyWhenItIsASelect) {
    TMetaQuery* query = Database->GetQueries()->AddNew("Q");
    // The closing semicolon and line break are cut off, since they could not stand inside the
    // derived table. The condition 1 = 0 yields the columns without any rows.
    query->SetSQL("  (select 1);\r\n");
    EXPECT_EQ(query->GetEmptySelectStatement(),
              Lines({"SELECT * FROM (", "  (select 1)", ") NV_SOURCE_QUERY WHERE 1 = 0"}));
    query->SetSQL("DELETE FROM T");
    EXPECT_EQ(query->GetSelectAllStatement(), "");
    // A saved query is not an object of the server, so it adds nothing to the database's change
    // script.
    EXPECT_EQ(Database->GetChangeScript(), "");
}

// The server refuses a common table expression inside a derived table, so such a query is asked for its columns whole.
TEST_F(Scripts, ASavedQueryThatBeginsWithCommonTableExpressionsDeliversData) {
    TMetaQuery* query = Database->GetQueries()->AddNew("Q");
    // The line comment has to be skipped before WITH can be recognised as the first word.
    const QString select = "-- named rows\r\nWITH w (a) AS (SELECT 1) SELECT * FROM w";
    query->SetSQL(select + ";\r\n");
    EXPECT_TRUE(query->HasData());
    EXPECT_EQ(query->GetSelectAllStatement(), select);
    EXPECT_EQ(query->GetEmptySelectStatement(), select);
    // The text begins with the letters WITH but not with that word, so the whole word must be
    // compared.
    query->SetSQL("WITHOUT_A_CTE");
    EXPECT_FALSE(query->HasData());
}

} // namespace
} // namespace morvane
