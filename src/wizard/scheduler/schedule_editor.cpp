/*
 * Lets the user edit one scheduled task: tool, template, log, times, repetition, and the kind of
 * schedule it goes to. The constructor builds all the controls and then loads the task into them;
 * the caller gets the values back through StoreInto. Choosing a tool or a template pulls the log
 * file and the system task's name along, until the user types a name of their own. Which controls
 * are enabled is worked out in UpdateActions from the check boxes and radio buttons.
 */
#include "wizard/scheduler/schedule_editor.h"

#include "export/base/export_routines.h"
#include "gui/common/file_dialogs.h"
#include "jobs/application/morvane_options.h"
#include "jobs/application/wizard_items.h"
#include "widgets/edits.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"
#include "wizard/scheduler/system_task_frame.h"

#include <QButtonGroup>
#include <QDateEdit>

namespace morvane {
namespace {

constexpr int kMostRepeats = 356;

QSpinBox* NewCountEdit(const QString& name) {
    auto* edit = NewControl<QSpinBox>(name);
    // The spin box forces values into its range, so a task with a count of 0 loads as 1 and is
    // also stored as 1.
    edit->setRange(1, kMostRepeats);
    return edit;
}

// The pattern replaces a whole run of y, so both "dd.MM.yy" and "dd.MM.yyyy" end in "yyyy".
QDateEdit* NewDateEdit(const QString& name) {
    auto* edit = NewControl<QDateEdit>(name);
    TypeOverSections(*edit);
    edit->setCalendarPopup(true);
    // Two digits of a year would make the century a guess.
    edit->setDisplayFormat(edit->displayFormat().replace(QRegularExpression("y+"), "yyyy"));
    return edit;
}

QHBoxLayout* RowOf(std::initializer_list<QWidget*> controls) {
    QHBoxLayout* row = NewRow();
    for (QWidget* control : controls)
        row->addWidget(control);
    row->addStretch();
    return row;
}

// QFormLayout sets a buddy itself only if the field is a single widget. Where the field is a
// layout, the label needs this for its mnemonic to reach the control.
QLabel* LabelFor(const QString& text, QWidget* control) {
    auto* label = new QLabel(text);
    label->setBuddy(control);
    return label;
}

} // namespace

TfmScheduleTask::TfmScheduleTask(QWidget* owner, const TmvWizardItems& kinds, const QString& caption,
                                 const TmvSchedTask& task, bool typeSelectable)
    : TfmOKDialog(owner), kinds_(kinds) {
    setWindowTitle(caption);
    Client()->addLayout(CreateJobControls());
    Client()->addWidget(CreateScheduleGroup());
    Client()->addLayout(CreateTypeGroups(task, typeSelectable));
    Client()->addStretch();
    // Must come last. Loading sets the template, which ends in FollowWithTaskName, and that uses
    // system_ from CreateTypeGroups.
    Load(task);
}

QLayout* TfmScheduleTask::CreateJobControls() {
    tool_ = NewControl<QComboBox>("cbTaskTool");
    // The tools are added in the order of kinds_, so an index in the box is also an index into
    // kinds_. Kind relies on this, so the box must not be sorted or filtered.
    for (const TmvWizardItem& kind : kinds_)
        tool_->addItem(kind.Caption, kind.Kind);
    // The activated signal comes only from a choice by the user. Load therefore has to call
    // ToolChosen itself.
    Connect(tool_, &QComboBox::activated, this, [this] { ToolChosen(); });

    template_ = NewControl<QComboBox>("edTemplate");
    template_->setEditable(true);
    template_->setInsertPolicy(QComboBox::NoInsert);
    template_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    template_->setMinimumContentsLength(45);
    // Typing a template updates only the task name. Picking one from the list or by browsing goes
    // through SetTemplate, which replaces the log file as well.
    Connect(template_, &QComboBox::editTextChanged, this, [this] { FollowWithTaskName(); });
    Connect(template_, &QComboBox::activated, this, [this] { SetTemplate(TemplateFile()); });
    auto* browse = NewControl<QToolButton>("buBrowseTemplate");
    browse->setIcon(ThemeIcon("document-open"));
    browse->setToolTip("Browse");
    Connect(browse, &QToolButton::clicked, this, [this] {
        if (QString file = TemplateFile();
            ExecuteFileDialog(fdOpen, file, Kind().GetTemplateFilter(), {}, Kind().TemplateExt))
            SetTemplate(file);
    });
    QHBoxLayout* templateRow = NewRow();
    templateRow->addWidget(template_, 1);
    templateRow->addWidget(browse);

    logFile_ = NewControl<TButtonEdit>("edLogFile");
    logFile_->OnButtonClick = [this] {
        if (QString file = logFile_->text();
            ExecuteFileDialog(fdSave, file, "Log Files (*.log)|*.log|All Files (*.*)|*.*", {}, "log"))
            logFile_->setText(file);
    };

    QFormLayout* form = NewForm();
    form->addRow("Scheduled &tool", tool_);
    form->addRow(LabelFor("Task tem&plate", template_), templateRow);
    form->addRow("Task &log", logFile_);
    return form;
}

QWidget* TfmScheduleTask::CreateScheduleGroup() {
    execTime_ = NewControl<QTimeEdit>("edExecTime");
    execTime_->setDisplayFormat("HH:mm:ss");
    TypeOverSections(*execTime_);
    startDate_ = NewDateEdit("edStartDate");
    repeat_ = NewControl<QCheckBox>("chRepeat", "&Repeat");
    each_ = NewCountEdit("edRepeatEach");
    period_ = NewControl<QComboBox>("cbRepeatPeriod");
    // The position in this list is converted to and from TRepeatPeriod, so the order must match
    // that enumeration.
    period_->addItems({"Minutes", "Hours", "Days", "Weeks", "Months"});
    until_ = NewControl<QRadioButton>("rbRepeatUntil", "&Until");
    finishDate_ = NewDateEdit("edFinishDate");
    for_ = NewControl<QRadioButton>("rbRepeatTimes", "&For");
    times_ = NewCountEdit("edRepeatTimes");
    timesLabel_ = new QLabel("times(s)");
    enabled_ = NewControl<QCheckBox>("chTaskEnabled", "Ena&bled (scheduled task runs at specified time)");

    // A widget of its own lets UpdateActions switch off all the repeat controls at once. It is
    // also the common parent of the two radio buttons, which makes them exclude each other.
    repeatControls_ = new QWidget;
    QFormLayout* repeats = NewForm(repeatControls_);
    repeats->setContentsMargins(kPageMargin, 0, 0, 0);
    repeats->addRow(LabelFor("&Each", each_), RowOf({each_, period_}));
    repeats->addRow(until_, RowOf({finishDate_}));
    repeats->addRow(for_, RowOf({times_, timesLabel_}));

    QGroupBox* group = NewGroupBox("Schedule", {repeat_, repeatControls_, enabled_});
    // Puts the time and date above the controls that the group box was made with. The cast
    // requires the group's layout to be a box layout.
    static_cast<QBoxLayout*>(group->layout())
        ->insertLayout(0, RowOf({LabelFor("E&xecution time", execTime_), execTime_, LabelFor("Start &date", startDate_),
                                 startDate_}));
    return group;
}

QLayout* TfmScheduleTask::CreateTypeGroups(const TmvSchedTask& task, bool typeSelectable) {
    QGroupBox* types = NewGroupBox("Task type", {});
    types->setObjectName("rgTaskType");
    types->setEnabled(typeSelectable);
    // A button's id is its set of create modes.
    type_ = new QButtonGroup(this);
    for (const QString caption : {"&Application schedule", "&System schedule", "Both t&ypes schedule"}) {
        auto* button = new QRadioButton(caption);
        types->layout()->addWidget(button);
        // The size is read before the button is added, so the ids are 1, 2 and 3. The third is 1 |
        // 2, both modes together.
        type_->addButton(button, int(type_->buttons().size()) + 1);
    }
    // One button must be checked from the start, because checkedId returns -1 when none is. The
    // task's own CreateModes are not read: the dialog begins with the application schedule for
    // every task.
    type_->button(TmvSchedTask::cmApplicaion)->setChecked(true);

    system_ = CreateFrame<TfrmSystemTaskProperties>(task.SystemTaskOptions);
    systemGroup_ = NewGroupBox("System task properties", {system_});
    QHBoxLayout* row = NewRow();
    row->addWidget(types);
    row->addWidget(systemGroup_, 1);
    return row;
}

void TfmScheduleTask::Load(const TmvSchedTask& task) {
    // findData returns -1 for a kind that is not in the list, and the first tool is then selected.
    tool_->setCurrentIndex(std::max(tool_->findData(task.TaskIndex), 0));
    // Fills in the tool's current template and a log file to match. A task with a template of its
    // own overwrites both below, while a new task without one keeps these defaults.
    ToolChosen();
    if (!task.Template.isEmpty()) {
        template_->setEditText(task.Template);
        logFile_->setText(task.LogFile);
    }
    execTime_->setTime(task.ExecTime.ToQt());
    startDate_->setDate(task.StartDate.ToQt());
    finishDate_->setDate(task.FinishDate.ToQt());
    repeat_->setChecked(task.DoRepeat);
    each_->setValue(task.RepeatEach);
    period_->setCurrentIndex(task.RepeatPeriod);
    (task.RepeatTimely ? for_ : until_)->setChecked(true);
    times_->setValue(task.RepeatTimes);
    enabled_->setChecked(task.Enabled);
}

// Writes only the fields that the dialog shows, so it can be applied to a stored task as well as
// to a copy.
void TfmScheduleTask::StoreInto(TmvSchedTask& task) const {
    // The task's process starts in another folder than this one may have.
    const auto absolute = [](const QString& file) {
        // An empty name stays empty instead of being resolved against the current folder.
        return file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
    };
    task.TaskIndex = Kind().Kind;
    task.Template = absolute(TemplateFile());
    task.LogFile = absolute(logFile_->text().trimmed());
    task.ExecTime = TTime::FromQt(execTime_->time());
    task.StartDate = TDate::FromQt(startDate_->date());
    task.FinishDate = TDate::FromQt(finishDate_->date());
    task.DoRepeat = repeat_->isChecked();
    task.RepeatEach = each_->value();
    task.RepeatPeriod = TRepeatPeriod(period_->currentIndex());
    task.RepeatTimely = for_->isChecked();
    task.RepeatTimes = times_->value();
    task.Enabled = enabled_->isChecked();
    task.CreateModes = CreateModes();
    task.SystemTaskOptions = system_->Options();
}

// Needs a selected tool: an index of -1 would turn into a huge size_t.
const TmvWizardItem& TfmScheduleTask::Kind() const {
    return kinds_.at(size_t(tool_->currentIndex()));
}

QString TfmScheduleTask::TemplateFile() const {
    return template_->currentText().trimmed();
}

TmvSchedTask::TCreateModes TfmScheduleTask::CreateModes() const {
    return TmvSchedTask::TCreateModes::fromInt(type_->checkedId());
}

// Kind already returns the new tool here. The old history is dropped, and the new tool's current
// template replaces whatever was in the box.
void TfmScheduleTask::ToolChosen() {
    template_->clear();
    template_->addItems(Kind().Options->Templates);
    SetTemplate(Kind().GetTemplate());
}

void TfmScheduleTask::SetTemplate(const QString& fileName) {
    template_->setEditText(fileName);
    // The log goes beside the template: "C:/jobs/daily.xml" gives "C:/jobs/daily.log". Without a
    // template the log name is cleared too.
    logFile_->setText(fileName.isEmpty() ? QString() : WithExtension(fileName, ".log"));
    // setEditText emits no signal when the text stays the same, so the name is brought up to date
    // by a direct call.
    FollowWithTaskName();
}

// Without a template the last name is left as it is, so clearing the box for a moment does not
// lose it.
void TfmScheduleTask::FollowWithTaskName() {
    if (TemplateFile().isEmpty())
        return;
    const QString shown = system_->Options().TaskName;
    // The shown name is replaced only if it is empty or still the one made here last time,
    // ignoring case. A name that came with the task or was typed is thus kept.
    const bool automatic = shown.isEmpty() || shown.compare(automaticName_, Qt::CaseInsensitive) == 0;
    // For a tool called "Export" and the file "daily.v2.xml" this gives "Export daily.v2", as
    // completeBaseName cuts only the last extension. The name is remembered even if it is not
    // shown, for the next comparison.
    automaticName_ = QString(Kind().Caption + u' ' + QFileInfo(TemplateFile()).completeBaseName()).trimmed();
    if (automatic)
        system_->SetTaskName(automaticName_);
}

bool TfmScheduleTask::CanAccept() const {
    // The system task's fields count only when a system task is to be made. Otherwise they may
    // stay empty.
    return !TemplateFile().isEmpty() && (!CreateModes().testFlag(TmvSchedTask::cmSystem) || system_->IsValid());
}

void TfmScheduleTask::UpdateActions() {
    TfmOKDialog::UpdateActions();
    repeatControls_->setEnabled(repeat_->isChecked());
    // These controls lie inside repeatControls_, so they stay disabled while repetition is off,
    // whatever their own state.
    finishDate_->setEnabled(until_->isChecked());
    times_->setEnabled(for_->isChecked());
    timesLabel_->setEnabled(for_->isChecked());
    systemGroup_->setEnabled(CreateModes().testFlag(TmvSchedTask::cmSystem));
}

} // namespace morvane
