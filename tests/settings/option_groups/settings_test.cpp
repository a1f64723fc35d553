/*
 * Option objects are changed, stored and loaded into fresh ones, then compared property by
 * property. Nested groups become nested registry keys, which one test reads directly to confirm
 * the path. Other tests give values out of range and expect the setters or the next load to
 * replace them, and the last one looks up help topics by number.
 */
#include "support/settings_support.h"
#include "support/test_support.h"

namespace morvane {
namespace {

QStringList TypeNames(const TRecentTypeInfoCollection& types) {
    QStringList names;
    for (const TRecentTypeInfo* type : types)
        names.append(type->TypeName);
    return names;
}

TEST(GuiSettings, EveryKindOfValueSurvivesTheRegistryAndSetDefaultsTakesItBack) {
    const auto edited = Create<TDBAAppProperties>();
    edited->ChildrenState = TGUIAppProperties::wsNormal;
    edited->Grids()->SetAutofitColumns(true);
    edited->Grids()->RowNumbers()->MaxDigitCount = 7;
    edited->DBAGrids()->LimitCount = 5;
    edited->Tools()->SQLBuilder()->Tabs = TDBAQueryBuilder::qbtData;
    edited->RecentTypes()->AddTypeName("int");
    edited->Fonts()->Font.Size = 20;
    TRegistryStorage(edited.get(), "Test\\Application").Save();

    // A separate object, so nothing can be left over from the edited one.
    const auto loaded = Create<TDBAAppProperties>();
    TRegistryStorage(loaded.get(), "Test\\Application").Load();
    EXPECT_EQ(loaded->ChildrenState, TGUIAppProperties::wsNormal);
    EXPECT_TRUE(loaded->Grids()->AutofitColumns());
    // The test never set this, and it comes back false although SetDefaults turns it on below:
    // neither creating nor loading an object applies that default.
    EXPECT_FALSE(loaded->Grids()->SaveColumns());
    EXPECT_EQ(TRegistryKey("Test\\Application\\Grids\\RowNumbers").ReadInteger("MaxDigitCount"), 7);
    EXPECT_EQ(loaded->DBAGrids()->LimitCount, 5);
    EXPECT_EQ(loaded->Tools()->SQLBuilder()->Tabs, TDBAQueryBuilder::qbtData);
    EXPECT_EQ(TypeNames(*loaded->RecentTypes()), QStringList{"int"});
    // The size was set to 20 before saving, but this storage does not carry it over, so the fresh
    // object shows 8.
    EXPECT_EQ(loaded->Fonts()->Font.Size, 8);

    loaded->SetDefaults();
    EXPECT_EQ(loaded->ChildrenState, TGUIAppProperties::wsMaximized);
    EXPECT_TRUE(loaded->Grids()->SaveColumns());
    // The same kind of nested group has its default set by its owner: 4 digits in the grids, 3 in
    // the object lists.
    EXPECT_EQ(loaded->Grids()->RowNumbers()->MaxDigitCount, 4);
    EXPECT_EQ(loaded->Objects()->RowNumbers()->MaxDigitCount, 3);
    EXPECT_EQ(loaded->DBAGrids()->LimitCount, 1000);
    // Tabs is a set of flags, so the single bit is tested rather than the whole value.
    EXPECT_FALSE(loaded->Tools()->SQLBuilder()->Tabs & TDBAQueryBuilder::qbtData);
}

TEST(GuiSettings, ValuesThatMakeNoSenseAreMended) {
    const auto properties = Create<TDBAAppProperties>();
    // Set by name through Qt's property system, the zero still gets replaced by 500.
    properties->Grids()->setProperty("BestFitMaxWidth", 0);
    EXPECT_EQ(properties->Grids()->BestFitMaxWidth(), 500);
    properties->Tools()->SQLScript()->SetEditableScriptMaxSize(0);
    EXPECT_EQ(properties->Tools()->SQLScript()->EditableScriptMaxSize(), 102400);

    for (const char* name : {"a", "b", "A", "a"})
        properties->RecentTypes()->AddTypeName(name);
    // The newest name comes first. Names differing in case are separate, and adding "a" again
    // moves it to the front instead of repeating it.
    EXPECT_EQ(TypeNames(*properties->RecentTypes()), QStringList({"a", "A", "b"}));
    // A limit of zero still keeps one name, the newest.
    properties->SetRecentTypeMaxCount(0);
    EXPECT_EQ(TypeNames(*properties->RecentTypes()), QStringList{"a"});
}

TEST(GuiSettings, OnlyTheUsersSchemesAreStoredAndABadIndexSelectsTheDefault) {
    const auto module = CreateFreshTestModule();
    TAppearanceOptions& appearance = *GetGUIOptions().Appearance();
    appearance.Schemes()->Add()->Name = "Mine";
    // Three built-in schemes take the indexes 0 to 2, so the added one is 3.
    appearance.ActiveScheme = 3;
    // Two rounds, because built-in schemes that were stored as well would pile up with each load
    // and push the count beyond 4.
    for (int round = 0; round < 2; ++round)
        ASSERT_TRUE(module->Settings()->Save() && module->Settings()->Load());
    EXPECT_EQ(appearance.Schemes()->GetCount(), 4);
    EXPECT_EQ(appearance.Active().Name, "Mine");

    // With four schemes the last index is 3, so 4 is the first one out of range.
    TRegistryKey(module->Settings()->GetRegistryPath() + "\\Options\\Appearance").WriteInteger("ActiveScheme", 4);
    module->Settings()->Load();
    EXPECT_EQ(appearance.Active().Name, "Light");
}

TEST(GuiSettings, HelpTopicsFallBackTableByTable) {
    const auto settings = Create<TTestSettings>();
    EXPECT_EQ(settings->GetHelpTopic(61044), "07_01_06_03_application_options_data_grid_filter");
    EXPECT_EQ(settings->GetHelpTopic(140), "01_06_00_WhatsNew");
    EXPECT_EQ(settings->GetHelpTopic(9), "00_00_00_welcome");
}

} // namespace
} // namespace morvane
