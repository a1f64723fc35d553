/// The name of a system task and the account that it runs under. The service manager needs no password.
#pragma once

#include "gui/frames/frame_base.h"
#include "jobs/schedule/sched_task.h"

class QLineEdit;

namespace morvane {

class TfrmSystemTaskProperties : public TfrmBase, public IValidatable {
    Q_OBJECT

public:
    explicit TfrmSystemTaskProperties(const TSystemTaskOptions& options, QWidget* parent = nullptr);

    TSystemTaskOptions Options() const;
    void SetTaskName(const QString& name);
    bool IsValid() const override;

private:
    QLineEdit* taskName_;
    QLineEdit* userName_;
};

} // namespace morvane
