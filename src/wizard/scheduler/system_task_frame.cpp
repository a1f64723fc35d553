/*
 * Edits the name and the user of a system task in two line edits, which are the only place where
 * the values are kept.
 */
#include "wizard/scheduler/system_task_frame.h"

#include "widgets/layouts.h"

namespace morvane {

TfrmSystemTaskProperties::TfrmSystemTaskProperties(const TSystemTaskOptions& options, QWidget* parent)
    : TfrmBase(parent), taskName_(NewControl<QLineEdit>("edTaskName", options.TaskName)),
      userName_(NewControl<QLineEdit>("edUserName", options.UserName)) {
    taskName_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    QFormLayout* form = NewForm(this);
    form->addRow("Task &name:", taskName_);
    form->addRow("User na&me:", userName_);
}

// Both values are trimmed.
TSystemTaskOptions TfrmSystemTaskProperties::Options() const {
    return {taskName_->text().trimmed(), userName_->text().trimmed()};
}

void TfrmSystemTaskProperties::SetTaskName(const QString& name) {
    taskName_->setText(name);
}

bool TfrmSystemTaskProperties::IsValid() const {
    // Tests the trimmed values, so a name of blanks alone is not accepted.
    return !Options().TaskName.isEmpty() && !Options().UserName.isEmpty();
}

} // namespace morvane
