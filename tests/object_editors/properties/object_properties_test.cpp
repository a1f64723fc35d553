#include "metadata/properties/properties.h"
#include "metadata/properties/value_properties.h"
#include "metadata/tables/table.h"
#include "object_editors/properties/properties_support.h"

namespace morvane {
namespace {

/// Shows the property set, as the frames of a table's parts do.
class TPropertySetFrame : public TfrmObjectProperties {
public:
    using TfrmObjectProperties::TfrmObjectProperties;

protected:
    bool ShowsPropertySetRows() const override { return true; }
};

class ObjectProperties : public TPropertyFrameTest {
protected:
    void SetUp() override {
        forms_.Factories.Properties.Register(TMetaTable::StaticClass(),
                                             [](QWidget* parent) { return new TPropertySetFrame(parent); });
    }

    TMetaTable& Orders() const { return *db_.Table("orders"); }
};

TEST_F(ObjectProperties, PropertiesWithTheSameByteSumShowTheirOwnValues) {
    TCustomMetaObjectProperties& set = *Orders().GetProperties();
    for (const auto& [name, value] : {std::pair("ab", "first"), {"ba", "second"}}) {
        auto* property = set.Add<TStringObjectProperty>();
        property->SetName(name);
        property->SetValue(value);
    }
    const auto frame = OpenFrame(Orders());
    EXPECT_EQ(Text(*frame, TfrmObjectProperties::PropertySetRowName("ab")), "first");
    EXPECT_EQ(Text(*frame, TfrmObjectProperties::PropertySetRowName("ba")), "second");
    EXPECT_FALSE(frame->Grid().IsRowEnabled(TfrmObjectProperties::PropertySetRowName("ab")));
}

TEST_F(ObjectProperties, TheCommonRowsShowTheObjectAndWriteBackOnApply) {
    db_.Run("COMMENT ON TABLE orders IS 'all of them'");
    db_.Reconnect();
    const auto frame = OpenFrame(Orders());
    EXPECT_EQ(Text(*frame, "vrName"), "orders");
    EXPECT_EQ(Text(*frame, "vrOwner"), "DBA");
    EXPECT_EQ(Text(*frame, "vrComment"), "all of them");
    EXPECT_TRUE(frame->Grid().IsRowVisible("vrOid"));
    EXPECT_FALSE(frame->Grid().IsRowEnabled("vrOid"));
    EXPECT_TRUE(frame->IsInputComplete());

    TypeInto(*frame->Grid().Editor("vrComment"), "some of them");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Orders().GetComment(), "all of them") << "a deferred frame writes only when it is applied";
    frame->ApplyToObject();
    EXPECT_EQ(Orders().GetComment(), "some of them");
    forms_.GetBehaviourManager().ApplyObject(Orders());
    EXPECT_EQ(db_.Rows("SELECT remarks FROM SYS.SYSREMARK r JOIN SYS.SYSTAB t ON r.object_id = t.object_id "
                       "WHERE t.table_name = 'orders'"),
              QStringList{"some of them"});
}

TEST_F(ObjectProperties, ABlankNameLeavesTheInputIncomplete) {
    const auto frame = OpenFrame(Orders());
    TypeInto(*frame->Grid().Editor("vrName"), " ");
    EXPECT_FALSE(frame->IsInputComplete());
}

} // namespace
} // namespace morvane
