/*
 * Puts a trigger's clauses into the rows of a property grid and takes them back through a mediator
 * that holds a working copy. AttachObject makes the mediator, FillControls loads it from the
 * trigger and ShowMediator writes it to the grid. RowEdited carries each edit the other way; a new
 * subject, timing or set of events fires OnChange, which sets the row states and shows the working
 * copy again. ApplyToObject saves from the grid and not from the mediator, so the two must agree
 * whenever control returns to the user.
 */
#include "object_editors/asa/asa_trigger_properties.h"

#include "asa/sql/asa_tokens.h"
#include "asa/tables/asa_trigger.h"
#include "core/localization/localizer.h"
#include "core/sql/sql_names.h"
#include "gui/common/messages.h"
#include "gui/manager/form_manager.h"
#include "metadata/framework/nv_object_list.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "object_editors/properties/key_column_pickers.h"
#include "platform/text/format.h"
#include "widgets/guard.h"
#include "widgets/property_grid.h"

namespace morvane {
namespace {

// The position in this list is the value itself: RowEdited and ApplyToObject use the row's index
// as the trigger level, so the order must follow TTriggerLevel.
const QStringList kSubjects = {"Row", "Statement"};
// UpdateControlStates asks the mediator about these rows alone. A new row whose state depends on
// the trigger needs an entry here as well as a rule in IsRowEditable.
constexpr const char* kEditableRows[] = {"vrEvents", "vrNewName",    "vrOldName", "vrSubject",       "vrWhenExpression",
                                         "vrOrder",  "vrRemoteName", "vrType",    "vrUpdateOfFields"};

/// A list of plain named items, for a picker that chooses among names.
TOwned<TNvObjectList> NameList(const QStringList& names) {
    auto list = Create<TNvObjectList>();
    list->SetItemClass(TNvObject::StaticClass());
    for (const QString& name : names)
        list->AddNew()->SetName(name);
    return list;
}

} // namespace

// Mediator

TASATriggerMediator::TASATriggerMediator(const TASACustomTrigger& trigger) : trigger_(trigger) {
    // Only a reference to the trigger is kept, so the trigger must outlive the mediator.
    Load();
}

// Overwrites whatever was edited in the working copy and does not fire OnChange, so the caller has
// to show the result itself.
void TASATriggerMediator::Load() {
    events_ = trigger_.GetEvents();
    subject_ = trigger_.GetLevel();
    timing_ = trigger_.GetTriggerType()->GetValue();
    order_ = trigger_.GetOrder();
    header_ = trigger_.GetHeader();
}

void TASATriggerMediator::SetEvents(int events) {
    // The statement has no room for other events beside UPDATE OF: the event just ticked wins, so that the row
    // never shows an event that Compile would leave out.
    if (events & tevUpdateColumns && events != tevUpdateColumns)
        events = events & ~events_ & tevUpdateColumns ? tevUpdateColumns : events & ~tevUpdateColumns;
    // The exchange stores the new value and yields the old one for the comparison. With Insert
    // held and Update Fields ticked as well, the lines above leave Update Fields alone, which
    // differs from Insert and fires.
    if (std::exchange(events_, events) != events)
        Fire(OnChange);
}

void TASATriggerMediator::SetSubject(int subject) {
    if (subject == subject_)
        return;
    subject_ = subject;
    // Goes together with the subject, before the one OnChange. The earlier timing is not
    // remembered: Row with another timing, switched to Statement and back to Row, stays at After.
    if (subject == tlStatement)
        timing_ = ttAfter;
    Fire(OnChange);
}

QString TASATriggerMediator::GetTimingText() const {
    for (const TObjectState& state : trigger_.GetTriggerType()->GetStates()) {
        if (state.Value == timing_)
            return state.Caption;
    }
    // A timing without a matching state gives an empty text, for which ShowMediator falls back to
    // the first entry.
    return {};
}

// Ignores case, and a text that matches no caption leaves the timing as it is. That covers an
// index outside the list, for which RowEdited passes an empty text.
void TASATriggerMediator::SetTimingText(const QString& text) {
    for (const TObjectState& state : trigger_.GetTriggerType()->GetStates()) {
        if (state.Caption.compare(text, Qt::CaseInsensitive) == 0 && state.Value != timing_) {
            timing_ = state.Value;
            Fire(OnChange);
        }
    }
}

bool TASATriggerMediator::IsOnView() const {
    return trigger_.OwnerInheritsFrom(TMetaView::StaticClass());
}

// Decides from the working copy, not from the trigger, so rows open and close while the user
// edits. Closing a row does not clear its value: ApplyToObject still reads it.
bool TASATriggerMediator::IsRowEditable(const QString& row) const {
    if (!trigger_.IsUserTrigger())
        return false;
    if (row == u"vrOrder")
        return !IsOnView();
    if (row == u"vrRemoteName")
        return timing_ == ttResolve;
    if (row == u"vrType")
        return subject_ == tlRow && !IsOnView();
    if (row == u"vrUpdateOfFields")
        return events_ & tevUpdateColumns;
    return true;
}

// Frame

TfrmASATriggerProperties::~TfrmASATriggerProperties() = default;

// Null when the frame has no object or one of another class. AttachObject, AddAdditionalRows,
// EditUpdateColumns and ApplyToObject use the result unchecked and need a trigger in place.
TASACustomTrigger* TfrmASATriggerProperties::GetTrigger() const {
    return dynamic_cast<TASACustomTrigger*>(Object());
}

void TfrmASATriggerProperties::AttachObject() {
    // Made before the base class runs, because FillControls uses the mediator without a check.
    // Each attached trigger gets a new one, since the reference inside cannot be pointed
    // elsewhere.
    mediator_ = std::make_unique<TASATriggerMediator>(*GetTrigger());
    mediator_->OnChange = [this] {
        UpdateControlStates();
        ShowMediator();
    };
    TfrmObjectProperties::AttachObject();
}

void TfrmASATriggerProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    TASACustomTrigger& trigger = *GetTrigger();
    const auto text = [](const QString& name, const QString& caption) {
        return TPropertyRow{name, caption, TRowKind::Text};
    };
    rows.push_back({"vrSubject", LookupLangString("langSubject", "Subject"), TRowKind::Choice, {}, {}, kSubjects});
    rows.push_back({"vrType",
                    LookupLangString("langType", "Type"),
                    TRowKind::Choice,
                    {},
                    {},
                    trigger.GetTriggerType()->GetValueTexts()});
    // The value of this row is a bit mask in the order of the names: ticks on the first and third
    // give 1 + 4 = 5.
    rows.push_back({"vrEvents",
                    LookupLangString("langEvents", "Events"),
                    TRowKind::CheckList,
                    {},
                    {},
                    TASACustomTrigger::GetEventNames()});
    TPropertyRow fields = text("vrUpdateOfFields", LookupLangString("langFieldList", "Field list"));
    fields.Kind = TRowKind::Button;
    fields.OnButtonClick = [this] { EditUpdateColumns(); };
    rows.push_back(std::move(fields));
    TPropertyRow order = text("vrOrder", LookupLangString("langOrder", "Order"));
    order.Kind = TRowKind::Integer;
    // The catalog keeps the order in a SMALLINT.
    order.Maximum = kMaxTriggerOrder;
    rows.push_back(std::move(order));
    rows.push_back(text("vrNewName", LookupLangString("langNewName", "New name")));
    rows.push_back(text("vrOldName", LookupLangString("langOldName", "Old name")));
    rows.push_back(text("vrRemoteName", LookupLangString("langRemoteName", "Remote name")));
    TPropertyRow when = text("vrWhenExpression", LookupLangString("langWhenExpression", "When expression"));
    when.Kind = TRowKind::Button;
    when.OnButtonClick = [this] {
        QString condition = Grid().Value("vrWhenExpression").toString();
        const auto& edit = GetFormManager().Factories.EditText;
        // Without a registered text editor the button does nothing, and a cancelled dialog leaves
        // row and working copy alone.
        if (edit && edit(condition, LookupLangString("langWhenExpression", "When expression"), false, hkPlainText)) {
            Grid().SetValue("vrWhenExpression", condition);
            // The working copy needs the text too, or the next ShowMediator would put the old
            // condition back into the row.
            mediator_->Header().WhenCondition = condition;
            MarkModified();
        }
    };
    rows.push_back(std::move(when));
}

void TfrmASATriggerProperties::FillControls() {
    TfrmObjectProperties::FillControls();
    if (!GetTrigger())
        return;
    mediator_->Load();
    ShowMediator();
}

void TfrmASATriggerProperties::ShowMediator() {
    TPropertyGrid& grid = Grid();
    const TASATriggerHeader& header = mediator_->Header();
    const auto show = [&grid](const QString& row, const QVariant& value) {
        // Touches only rows that differ. After a switch to Statement, for instance, the type row
        // is rewritten only if it did not show After already.
        if (grid.Value(row) != value)
            grid.SetValue(row, value);
    };
    show("vrNewName", header.NewName);
    show("vrOldName", header.OldName);
    show("vrRemoteName", header.RemoteName);
    show("vrOrder", mediator_->GetOrder());
    show("vrWhenExpression", header.WhenCondition);
    // The caption is looked up among the value texts with its exact case; a miss gives -1, which
    // is raised to 0, the first entry.
    show("vrType",
         std::max<int>(0, GetTrigger()->GetTriggerType()->GetValueTexts().indexOf(mediator_->GetTimingText())));
    show("vrEvents", mediator_->GetEvents());
    show("vrSubject", mediator_->GetSubject());
    show("vrUpdateOfFields", ColumnsText(header.UpdateColumns));
}

void TfrmASATriggerProperties::UpdateControlStates() {
    TfrmObjectProperties::UpdateControlStates();
    // The states may be asked for before a trigger is attached; the base class's states then
    // stand.
    if (!mediator_ || !GetTrigger())
        return;
    for (const char* row : kEditableRows)
        Grid().SetRowEnabled(row, mediator_->IsRowEditable(row));
}

// Every clause row must reach the mediator here, since a later OnChange shows the working copy
// again and would undo an edit it does not know. The name and comment are not part of that copy,
// and HoldsEdits reads them from the grid.
void TfrmASATriggerProperties::RowEdited(const QString& name) {
    TASATriggerMediator& mediator = *mediator_;
    const QVariant value = Grid().Value(name);
    if (name == u"vrType")
        mediator.SetTimingText(GetTrigger()->GetTriggerType()->GetValueTexts().value(value.toInt()));
    else if (name == u"vrSubject")
        mediator.SetSubject(value.toInt());
    else if (name == u"vrEvents")
        SetEvents(value.toInt());
    else if (name == u"vrUpdateOfFields")
        mediator.Header().UpdateColumns = SplitNameList(value.toString());
    else if (name == u"vrOrder")
        mediator.SetOrder(value.toInt());
    else if (name == u"vrNewName")
        mediator.Header().NewName = value.toString().trimmed();
    else if (name == u"vrOldName")
        mediator.Header().OldName = value.toString().trimmed();
    else if (name == u"vrRemoteName")
        mediator.Header().RemoteName = value.toString().trimmed();
    else if (name == u"vrWhenExpression")
        mediator.Header().WhenCondition = value.toString().trimmed();
}

QString TfrmASATriggerProperties::ColumnsText(const QStringList& columns) const {
    // Quoted where the name needs it, so that a comma or a blank in a name survives the way back.
    QStringList names;
    // A name that SplitNameList returns unchanged stays bare. A column called a,b would come back
    // as two names, so it is quoted.
    for (const QString& column : columns)
        names << (SplitNameList(column) == QStringList{column} ? column : QuoteIdentifier(column));
    return names.join(", ");
}

void TfrmASATriggerProperties::EditUpdateColumns() {
    const auto* container = GetTrigger()->FindOwnerOfClass<TMetaFieldContainer>();
    const TOwned<TNvObjectList> fields = NameList(container ? container->GetFields()->GetNames() : QStringList());
    // A separate list, so that a cancelled picker leaves the working copy as it was. Both lists
    // are declared before the picker, which holds plain pointers to them, and so outlive it.
    const TOwned<TNvObjectList> chosen = NameList(mediator_->Header().UpdateColumns);
    TfrmDualList picker;
    picker.SetListCaptions(LookupLangString("langFields", "Fields"), LookupLangString("langSelected", "Selected"));
    picker.SetLists(fields.get(), chosen.get());
    picker.UpdateItems();
    if (!ExecutePicker(this, LookupLangString("langFieldListForUpdateOf", "Field list for update of"), picker))
        return;
    picker.ApplySelection();
    // The working copy takes the choice, so that a later change of events or timing shows it rather than the
    // trigger's list from before.
    mediator_->Header().UpdateColumns = chosen->GetNames();
    Grid().SetValue("vrUpdateOfFields", ColumnsText(mediator_->Header().UpdateColumns));
    // Without the mark HoldsEdits would answer false before comparing the columns, and the editor
    // would not call ApplyToObject.
    MarkModified();
}

void TfrmASATriggerProperties::SetEvents(int ticked) {
    mediator_->SetEvents(ticked);
    // What was ticked but not kept by the mediator. Its OnChange has already corrected the row by
    // now, so the message describes what the grid shows.
    const int dropped = ticked & ~mediator_->GetEvents();
    if (!dropped)
        return;
    // The dialect's statement names the columns of UPDATE OF alone, so the other tick cannot stay; the user is told
    // which one went rather than finding it gone.
    QStringList names;
    const QStringList events = TASACustomTrigger::GetEventNames();
    for (int bit = 0; bit < events.size(); ++bit) {
        if (dropped & (1 << bit))
            names << events[bit];
    }
    ShowInfoMessage(Format(LookupLangString("langUpdateFieldsStandsAlone",
                                            "\"Update Fields\" cannot be combined with other events in one trigger, "
                                            "so %s is no longer ticked."),
                           names.join(", ")));
}

bool TfrmASATriggerProperties::HoldsEdits() const {
    const TASACustomTrigger* trigger = GetTrigger();
    // An unmarked frame holds no edits, whatever the rows say; without a trigger or mediator there
    // is nothing to compare, and the mark alone decides.
    if (!IsModified() || !trigger || !mediator_)
        return IsModified();
    // A tick set and taken back leaves every clause as the trigger has it.
    TASATriggerHeader header = mediator_->Header();
    // Read from the row and split as ApplyToObject does, so the comparison sees the columns that a
    // save would write.
    header.UpdateColumns = SplitNameList(Grid().Value("vrUpdateOfFields").toString());
    const TASATriggerMediator& rows = *mediator_;
    return Grid().Value("vrName").toString().trimmed() != trigger->GetName() ||
           Grid().Value("vrComment").toString() != trigger->GetComment() || rows.GetEvents() != trigger->GetEvents() ||
           rows.GetSubject() != trigger->GetLevel() || rows.GetTiming() != trigger->GetTriggerType()->GetValue() ||
           rows.GetOrder() != trigger->GetOrder() || header != trigger->GetHeader();
}

// A text returned here stops the compile and is shown to the user; the missing event is reported
// ahead of anything the base class refuses.
QString TfrmASATriggerProperties::GetRefusal() const {
    if (mediator_ && mediator_->GetEvents() == 0)
        return LookupLangString("langTriggerNeedsEvent",
                                "Tick at least one of the events Insert, Update, Delete or Update Fields: a trigger "
                                "without an event never fires.");
    return TfrmObjectProperties::GetRefusal();
}

bool TfrmASATriggerProperties::IsInputComplete() const {
    return TfrmObjectProperties::IsInputComplete() && mediator_ && mediator_->GetEvents() != 0;
}

void TfrmASATriggerProperties::ApplyToObject() {
    TfrmObjectProperties::ApplyToObject();
    TASACustomTrigger& trigger = *GetTrigger();
    // Starts from the trigger's own header, so that a field without a row here keeps its value.
    TASATriggerHeader header = trigger.GetHeader();
    header.NewName = Grid().Value("vrNewName").toString().trimmed();
    header.OldName = Grid().Value("vrOldName").toString().trimmed();
    header.RemoteName = Grid().Value("vrRemoteName").toString().trimmed();
    header.WhenCondition = Grid().Value("vrWhenExpression").toString().trimmed();
    header.UpdateColumns = SplitNameList(Grid().Value("vrUpdateOfFields").toString());
    trigger.SetOrder(Grid().Value("vrOrder").toInt());
    trigger.SetHeader(header);
    trigger.SetLevel(TTriggerLevel(Grid().Value("vrSubject").toInt()));
    // The row holds an index, so it is turned back into the text that the trigger type accepts.
    trigger.GetTriggerType()->SetValueText(
        trigger.GetTriggerType()->GetValueTexts().value(Grid().Value("vrType").toInt()));
    // Takes the mask straight from the row, relying on SetEvents and ShowMediator to have removed
    // a combination that the statement cannot hold.
    trigger.SetEvents(Grid().Value("vrEvents").toInt());
}

} // namespace morvane
