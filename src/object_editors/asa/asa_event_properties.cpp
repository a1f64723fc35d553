/*
 * Edits a SQL Anywhere event and its schedules. The event frame adds rows that read and write the
 * event directly. The schedule dialog works through controls instead: LoadFromObject fills them,
 * UpdateControlStates enables those that the ticked options use, and SaveToObject gathers them
 * into one set of times. The day boxes carry the days as bits, so their order in weekDays_ and
 * monthDays_ is what links a box to its day when loading and saving.
 */
#include "object_editors/asa/asa_event_properties.h"

#include "asa/events/asa_event.h"
#include "asa/events/asa_schedule.h"
#include "core/localization/localizer.h"
#include "platform/system/clock.h"
#include "widgets/guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

namespace morvane {
namespace {

// The position is the bit number in DaysOfWeek, so Sunday is bit 0 and Saturday bit 6, and the
// order must stay. The names also form the keys of the translations, as in langTuesday, and serve
// as the text to fall back on.
const QStringList kWeekDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Returns the control with its own type, so that it can be created, named and stored in one
// expression. The name matters to code that looks a control up, as UpdateControlStates does with
// laAnd.
template <class T>
T* Named(T* control, const char* name) {
    control->setObjectName(name);
    return control;
}

} // namespace

// Event frame

void TfrmASAEventProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    auto* event = dynamic_cast<TASAEvent*>(Object());
    if (!event)
        return;
    // The index is cast straight to the enum and back, so the location names must stand in the
    // order of its values. The setters capture the event's bare pointer, and the rows must not be
    // used after the event is gone.
    rows.push_back({"vrEventLocation", LookupLangString("langEventLocation", "Event location"), TRowKind::Choice,
                    [event] { return int(event->GetLocation()); },
                    [event](const QVariant& index) { event->SetLocation(TASAEventLocation(index.toInt())); },
                    TASAEvent::GetLocationNames()});
    // The first, empty item is an event without a system event, one that runs on its schedules only.
    const QStringList types = QStringList{QString()} + event->GetEventTypeNames();
    // The type is stored by its text, not by its index. A text that is not among the types shows
    // as the empty item, and choosing that item stores an empty text.
    rows.push_back({"vrEventType", LookupLangString("langEventType", "Event type"), TRowKind::Choice,
                    [event, types] { return std::max<int>(0, types.indexOf(event->GetEventTypeText())); },
                    [event, types](const QVariant& index) { event->SetEventTypeText(types.value(index.toInt())); },
                    types});
    rows.push_back({"vrEnabled", LookupLangString("langEnabled", "Enabled"), TRowKind::Check,
                    [event] { return event->IsSwitchedOn(); },
                    [event](const QVariant& on) { event->SetSwitchedOn(on.toBool()); }});
}

// Schedule dialog

TfmASAAddSchedule::TfmASAAddSchedule(QWidget* owner, TASASchedule& schedule)
    : TfmAddMetaObject(owner, schedule, true) {}

// The cast holds because the constructor accepts nothing but a TASASchedule.
TASASchedule& TfmASAAddSchedule::Schedule() const {
    return *As<TASASchedule>(&Object());
}

// Appends the boxes in the order of the captions, so the place in the list becomes the bit number
// of the day; the list must be empty beforehand. With 7 boxes a row, day 10 has index 9 and stands
// in row 1, column 2, both counted from 0.
QWidget* TfmASAAddSchedule::NewDayPanel(const QString& name, const QStringList& captions, int perRow,
                                        QList<QCheckBox*>& boxes) {
    auto* panel = new QWidget(this);
    panel->setObjectName(name);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int index = 0; index < int(captions.size()); ++index) {
        auto* box = new QCheckBox(captions[index], panel);
        grid->addWidget(box, index / perRow, index % perRow);
        boxes << box;
    }
    return panel;
}

// Builds the controls with neutral values; the schedule's own come with LoadFromObject. The
// signals are connected last, so that setting up the controls does not call Changed while some of
// them are still null.
void TfmASAAddSchedule::InitControls() {
    const auto lang = [](const char* key, const char* text) { return LookupLangString(key, text); };
    auto* form = new QFormLayout;
    Client()->addLayout(form);
    edName_ = Named(new QLineEdit(this), "edName");
    form->addRow(lang("langNameColon", "&Name:"), edName_);

    auto* start = new QGridLayout;
    rbAt_ = Named(new QRadioButton(lang("langAt", "At"), this), "rbAt");
    rbBetween_ = Named(new QRadioButton(lang("langBetween", "Between"), this), "rbBetween");
    teStartTime_ = Named(new QTimeEdit(this), "teStartTime");
    teStartIntervalBegin_ = Named(new QTimeEdit(this), "teStartIntervalBegin");
    teStartIntervalEnd_ = Named(new QTimeEdit(this), "teStartIntervalEnd");
    for (QTimeEdit* edit : {teStartTime_, teStartIntervalBegin_, teStartIntervalEnd_})
        edit->setDisplayFormat("HH:mm:ss");
    start->addWidget(rbAt_, 0, 0);
    start->addWidget(teStartTime_, 0, 1);
    start->addWidget(rbBetween_, 1, 0);
    start->addWidget(teStartIntervalBegin_, 1, 1);
    start->addWidget(Named(new QLabel(lang("langAnd", "and"), this), "laAnd"), 1, 2);
    start->addWidget(teStartIntervalEnd_, 1, 3);
    auto* startLabel = Named(new QLabel(lang("langStartTimeColon", "&Start Time:"), this), "Label1");
    startLabel->setBuddy(rbAt_);
    form->addRow(startLabel, start);
    rbAt_->setChecked(true);

    auto* date = new QHBoxLayout;
    cbStartDate_ = Named(new QCheckBox(lang("langStartDate", "S&tart date:"), this), "cbStartDate");
    deStartDate_ = Named(new QDateEdit(this), "deStartDate");
    deStartDate_->setCalendarPopup(true);
    date->addWidget(cbStartDate_);
    date->addWidget(deStartDate_, 1);
    form->addRow(date);

    auto* recurrence = Named(new QGroupBox(lang("langRecurrence", "Recurrence"), this), "gbRecurrenceOptions");
    auto* inner = new QGridLayout(recurrence);
    cbRepeatEvery_ = Named(new QCheckBox(lang("langRepeatEvery", "&Repeat Every: "), recurrence), "cbRepeatEvery");
    seRepeatTimes_ = Named(new QSpinBox(recurrence), "seRepeatTimes");
    // Starts at 1, since repeating every 0 units makes no sense; LoadFromObject raises a smaller
    // stored amount to 1 as well.
    seRepeatTimes_->setRange(1, std::numeric_limits<int>::max());
    cbRepeatInterval_ = Named(new QComboBox(recurrence), "cbRepeatInterval");
    // The index is cast to TASAIntervalUnit when saving, so the names must follow the order of
    // that enum.
    cbRepeatInterval_->addItems(TASAScheduleTimes::GetIntervalUnitNames());
    inner->addWidget(cbRepeatEvery_, 0, 0);
    inner->addWidget(seRepeatTimes_, 0, 1);
    inner->addWidget(cbRepeatInterval_, 0, 2);
    cbTriggersOn_ = Named(new QCheckBox(lang("langTriggersOn", "Tri&ggers on"), recurrence), "cbTriggersOn");
    cbeTriggersOn_ = Named(new QComboBox(recurrence), "cbeTriggersOn");
    // Index 0 stands for the week and 1 for the month. Loading, saving and the choice of the
    // visible panel all test these numbers.
    cbeTriggersOn_->addItems(
        {lang("langDaysOfTheWeek", "Days of the week"), lang("langDaysOfTheMonth", "Days of the month")});
    inner->addWidget(cbTriggersOn_, 1, 0);
    inner->addWidget(cbeTriggersOn_, 1, 1, 1, 2);
    QStringList weekCaptions;
    for (const QString& day : kWeekDays)
        weekCaptions << LookupLangString("lang" + day, day);
    QStringList monthCaptions;
    for (int day = 1; day <= 31; ++day)
        monthCaptions << QString::number(day);
    pnlDaysOfWeek_ = NewDayPanel("pnlDaysOfWeek", weekCaptions, 3, weekDays_);
    pnlDaysOfMonth_ = NewDayPanel("pnlDaysOfMonth", monthCaptions, 7, monthDays_);
    // The two panels have grid rows of their own, but UpdateControlStates shows just one of them
    // at a time.
    inner->addWidget(pnlDaysOfWeek_, 2, 0, 1, 3);
    inner->addWidget(pnlDaysOfMonth_, 3, 0, 1, 3);
    Client()->addWidget(recurrence);
    Client()->addStretch();

    // These are the controls on which the state of others depends; times, amounts and single days
    // change nothing else and are not connected here. The two radio buttons exclude each other, so
    // a switch between them toggles both and calls Changed twice.
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(rbAt_), static_cast<QAbstractButton*>(rbBetween_),
          static_cast<QAbstractButton*>(cbStartDate_), static_cast<QAbstractButton*>(cbRepeatEvery_),
          static_cast<QAbstractButton*>(cbTriggersOn_)})
        Connect(button, &QAbstractButton::toggled, this, [this] { Changed(); });
    Connect(cbeTriggersOn_, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
}

void TfmASAAddSchedule::LoadFromObject() {
    TfmAddMetaObject::LoadFromObject();
    const TASAScheduleTimes& times = Schedule().GetTimes();
    edName_->setText(Schedule().GetName());
    (times.Between ? rbBetween_ : rbAt_)->setChecked(true);
    // The start time goes into both the single time and the beginning of the window, so that a
    // switch between At and Between starts from the same time.
    teStartTime_->setTime(times.StartTime.ToQt());
    teStartIntervalBegin_->setTime(times.StartTime.ToQt());
    teStartIntervalEnd_->setTime(times.EndTime.ToQt());
    cbStartDate_->setChecked(times.HasStartDate);
    // Without a start date the field offers today, disabled until the box is ticked.
    deStartDate_->setDate(times.HasStartDate ? times.StartDate.ToQt() : Now().date());
    cbRepeatEvery_->setChecked(times.Repeats);
    seRepeatTimes_->setValue(std::max(1, times.RepeatAmount));
    cbRepeatInterval_->setCurrentIndex(int(times.IntervalUnit));
    cbTriggersOn_->setChecked(times.OnDaysOfWeek || times.OnDaysOfMonth);
    // The list can show one kind of days: when both flags are set, the week wins.
    cbeTriggersOn_->setCurrentIndex(times.OnDaysOfMonth && !times.OnDaysOfWeek ? 1 : 0);
    // A bit counts only while its flag is set. A DaysOfWeek of 34 is 2 + 32, bits 1 and 5, and
    // ticks Monday and Friday.
    for (int day = 0; day < int(weekDays_.size()); ++day)
        weekDays_[day]->setChecked(times.OnDaysOfWeek && (times.DaysOfWeek & (1 << day)));
    // Index and day differ by one: the 15th is bit 14, and the 31st is bit 30, which still fits in
    // 32 bits.
    for (int day = 0; day < int(monthDays_.size()); ++day)
        monthDays_[day]->setChecked(times.OnDaysOfMonth && (times.DaysOfMonth & (1U << day)));
}

void TfmASAAddSchedule::UpdateControlStates() {
    TfmAddMetaObject::UpdateControlStates();
    teStartTime_->setEnabled(rbAt_->isChecked());
    // The label between the two times has no member and is found by its object name. If
    // InitControls named it otherwise, the search would give null and the call below would fail.
    for (QWidget* control : {static_cast<QWidget*>(teStartIntervalBegin_), static_cast<QWidget*>(teStartIntervalEnd_),
                             findChild<QWidget*>("laAnd")})
        control->setEnabled(rbBetween_->isChecked());
    deStartDate_->setEnabled(cbStartDate_->isChecked());
    seRepeatTimes_->setEnabled(cbRepeatEvery_->isChecked());
    cbRepeatInterval_->setEnabled(cbRepeatEvery_->isChecked());
    const bool onDays = cbTriggersOn_->isChecked();
    cbeTriggersOn_->setEnabled(onDays);
    // The visible panel follows the list even while the days are switched off; it is then merely
    // disabled, so the ticks stay in view and are kept.
    pnlDaysOfWeek_->setVisible(cbeTriggersOn_->currentIndex() == 0);
    pnlDaysOfMonth_->setVisible(cbeTriggersOn_->currentIndex() == 1);
    pnlDaysOfWeek_->setEnabled(onDays);
    pnlDaysOfMonth_->setEnabled(onDays);
}

void TfmASAAddSchedule::SaveToObject() {
    TfmAddMetaObject::SaveToObject();
    TASASchedule& schedule = Schedule();
    // Starts from the stored times, so that a part switched off in the dialog keeps its earlier
    // value: without Between, for instance, EndTime stays as it was. The schedule receives the
    // whole set at the end, in one call.
    TASAScheduleTimes times = schedule.GetTimes();
    schedule.SetName(edName_->text().trimmed());
    times.Between = rbBetween_->isChecked();
    // Two controls feed the one start time, and the radio button decides which of them counts.
    times.StartTime = TTime::FromQt(times.Between ? teStartIntervalBegin_->time() : teStartTime_->time());
    if (times.Between)
        times.EndTime = TTime::FromQt(teStartIntervalEnd_->time());
    times.HasStartDate = cbStartDate_->isChecked();
    if (times.HasStartDate)
        times.StartDate = TDate::FromQt(deStartDate_->date());
    times.Repeats = cbRepeatEvery_->isChecked();
    if (times.Repeats) {
        times.RepeatAmount = seRepeatTimes_->value();
        times.IntervalUnit = TASAIntervalUnit(cbRepeatInterval_->currentIndex());
    }
    const bool onDays = cbTriggersOn_->isChecked();
    // At most one of the two flags can be set, as the list has a single current item; with the box
    // unticked both are false.
    times.OnDaysOfWeek = onDays && cbeTriggersOn_->currentIndex() == 0;
    times.OnDaysOfMonth = onDays && cbeTriggersOn_->currentIndex() == 1;
    // The bits are added with an or, so the old mask has to be emptied first, or a day that was
    // unticked would stay set.
    times.DaysOfWeek = 0;
    for (int day = 0; day < int(weekDays_.size()); ++day)
        times.DaysOfWeek |= weekDays_[day]->isChecked() ? quint8(1 << day) : quint8(0);
    times.DaysOfMonth = 0;
    // The ticks are stored whatever the flags say, and the flags tell whether they apply. The 1st
    // and the 15th give 1 + 16384 = 16385.
    for (int day = 0; day < int(monthDays_.size()); ++day)
        times.DaysOfMonth |= monthDays_[day]->isChecked() ? 1U << day : 0U;
    schedule.SetTimes(times);
}

} // namespace morvane
