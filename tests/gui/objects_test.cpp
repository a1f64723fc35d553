/*
 * Runs the dual list, the properties dialog, the command menus and the object picker on small sets
 * of test objects. Columns builds the lists, and the fixture's source_ holds "ID", "id" and
 * "name", so the first two differ in case alone and must still be kept apart. The tests type and
 * click through named child widgets, then read the outcome from the objects, the frames or the
 * recorded messages.
 */
#include "gui/objects/dual_list.h"
#include "gui/objects/object_dialogs.h"
#include "gui/objects/object_menus.h"
#include "gui/objects/object_properties.h"
#include "gui/objects/select_objects.h"
#include "metadata/framework/nv_object_list.h"
#include "support/gui_test.h"

#include <QLineEdit>
#include <QListWidget>

namespace morvane {
namespace {

class TColumn : public TNvObject {
public:
    MORVANE_NV_CLASS(TColumn, TNvObject)

    const TNvDisplayProperties& GetDisplayProperties() const override {
        // The name turns up again in the dialog test: in the title "Column properties" and, in
        // lower case, in the message about a duplicate. It is static because the method returns a
        // reference.
        static constexpr TNvDisplayProperties kDisplay = {"Column"};
        return kDisplay;
    }
    int GetImageIndex() const override { return 7; }
};

TOwned<TNvObjectList> Columns(const QStringList& names) {
    auto list = Create<TNvObjectList>();
    // The class has to be set before the loop, since AddNew is not told what type to create.
    list->SetItemClass(TColumn::StaticClass());
    for (const QString& name : names)
        list->AddNew()->SetName(name);
    return list;
}

class Objects : public TGuiTest {
protected:
    TOwned<TNvObjectList> source_ = Columns({"ID", "id", "name"});
};

TEST_F(Objects, TheDualListPicksAndOrders) {
    const TOwned<TNvObjectList> selected = Columns({"ID"});
    TfrmDualList frame;
    frame.SetLists(source_.get(), selected.get());
    frame.UpdateItems();
    // With "name" barred, moving everything to the right adds just "id" to the "ID" that was
    // already selected.
    frame.OnCanAdd = [](const TfrmDualList::TRow& row) { return row.Name != "name"; };
    ShowActive(frame);
    Click(frame, "bAllToRight");
    EXPECT_EQ(frame.GetSelectedItemsText(), "ID, id");

    frame.AddVirtualItem("a + b");
    // The expected order comes about when the virtual item is last and current: Down has nowhere
    // to go, and Up turns ID, id, a + b into ID, a + b, id.
    Click(frame, "bFieldDown");
    Click(frame, "bFieldUp");
    EXPECT_FALSE(Button(frame, "bToLeft").isEnabled());
    Screenshots(frame, "dual_list");
    EXPECT_TRUE(frame.IsChanged());
    frame.ApplySelection();
    EXPECT_EQ(selected->GetNames(), QStringList({"ID", "a + b", "id"}));
    EXPECT_FALSE(frame.IsChanged());

    // The virtual item stays on the right even when everything is moved left, in line with the
    // disabled bToLeft button above.
    Click(frame, "bAllToLeft");
    EXPECT_EQ(frame.GetSelectedItemsText(), "a + b");
}

TEST_F(Objects, WithoutASelectedListARemovedItemLosesItsMark) {
    source_->GetItem(0)->SetMarked(true);
    source_->GetItem(2)->SetMarked(true);
    TfrmDualList frame;
    // Without a second list, the marks on the source objects are the selection. "ID" and "name"
    // start out picked, and removing the first row must clear the mark of "ID" once the selection
    // is applied.
    frame.SetLists(source_.get(), nullptr);
    frame.UpdateItems();
    ShowActive(frame);
    Child<QListWidget>(frame, "tvItems").setCurrentRow(0);
    Click(frame, "bToLeft");
    frame.ApplySelection();
    EXPECT_EQ(source_->GetNames(TNameForm::Name, &TNvObject::IsMarked), QStringList{"name"});
}

class TNameProperties : public TfrmGridObjectProperties {
public:
    using TfrmGridObjectProperties::TfrmGridObjectProperties;
    bool AppliesImmediately() const override { return true; }

protected:
    // The getter and setter capture a plain pointer to the column, so the rows must not outlive
    // the object being edited. The identifier "name" is also what the test uses to find the
    // editor.
    std::vector<TPropertyRow> CreateRows() override {
        auto* column = As<TColumn>(Object());
        return {{"name", "Name", TRowKind::Text, [column] { return column->GetName(); },
                 [column](const QVariant& name) { column->SetName(name.toString()); }}};
    }
};

class TNewColumnDialog : public TfmObjectProperties {
public:
    using TfmObjectProperties::TfmObjectProperties;

protected:
    bool AppliesImmediately() const override { return false; }
};

TEST_F(Objects, ADuplicateNameKeepsTheDialogOpenAndCancelPutsTheObjectBack) {
    TNvObject& column = *source_->GetItem(2);
    EXPECT_FALSE(manager_.EditObjectProperties(column));
    // Until a factory is registered, EditObjectProperties returns false. Registering it for the
    // base class TNvObject is enough to serve a TColumn.
    manager_.Factories.Properties.Register(TNvObject::StaticClass(),
                                           [](QWidget* parent) { return new TNameProperties(parent); });
    TNewColumnDialog dialog(nullptr, column, true);
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Column properties");
    // "ID" is the name of item 0 in the same list, so OK has to refuse it. Cancel must then bring
    // back "name".
    TypeInto(Child<QLineEdit>(dialog, "name"), "ID");
    Screenshots(dialog, "object_properties");
    Click(dialog, "OK");
    EXPECT_EQ(dialogs_.Messages, QStringList{"The list already contains column named ID."});
    EXPECT_TRUE(dialog.isVisible());
    Click(dialog, "Cancel");
    EXPECT_EQ(column.GetName(), "name");
}

class TNamedCommand : public TNvCustomCommand {
public:
    QString GetDescriptionText(int) const override { return GetName(); }
    // The menu marks a command that asks for input with dots after its caption, hence "Ask..." in
    // the outlines.
    bool AsksForInput() const override { return GetName() == "Ask"; }
};

TEST_F(Objects, CommandGroupsStandByDescendingOrderThenByCaption) {
    // The number is the order, and higher comes first: A and B tie at 2 and are sorted by caption,
    // and Low follows with 1. The flag makes A and B submenus in the nested menu, while Low stays
    // inline.
    const TNvCommandGroup low{"Low", false, 1}, first{"A", true, 2}, second{"B", true, 2};
    TNvCommandRegistry registry;
    for (const auto& [name, group] : {std::pair("Ask", &low), {"b", &second}, {"a1", &first}, {"a2", &first}}) {
        auto command = Create<TNamedCommand>();
        command->SetName(name);
        // The reference is taken before the move, because the pointer is empty afterwards and the
        // group is set on the registered command.
        TNamedCommand& registered = *command;
        registry.Register(std::move(command));
        registered.SetGroup(group);
    }
    TNvCommandContext context;
    QMenu nested, flat;
    AddCommandsToMenu(nested, false, context, nested, registry);
    AddCommandsToMenu(flat, true, context, flat, registry);
    EXPECT_EQ(Outline(nested), "A[a1 a2] B[b] - Ask...");
    EXPECT_EQ(Outline(flat), "a1 a2 - b - Ask...");
}

TEST_F(Objects, SelectAllTicksOnlyWhatTheFilterShows) {
    TfmSelectObjects dialog(source_->Items(), true);
    ShowActive(dialog);
    EXPECT_FALSE(Button(dialog, "OK").isEnabled());
    // "d" matches "ID" and "id" but not "name", so the filter ignores case. Emptying it afterwards
    // must neither lose the two ticks nor add a third.
    TypeInto(Child<QLineEdit>(dialog, "edFilter"), "d");
    Click(dialog, "Select all");
    TypeInto(Child<QLineEdit>(dialog, "edFilter"), "");
    Screenshots(dialog, "select_objects");
    EXPECT_EQ(dialog.ChosenObjects(), std::vector({source_->GetItem(0), source_->GetItem(1)}));
}

} // namespace
} // namespace morvane
