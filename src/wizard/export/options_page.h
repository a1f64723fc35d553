#pragma once

#include "gui/frames/frame_base.h"

namespace morvane {

class TfrmAfterExportOptions;
class TfrmExportConstraintOptions;
class TfrmExportFormatOptionsTitle;
struct TExportJob;

/// The options that all items of an export job share. Its two dialogs edit the job's engine directly.
class TfrmMVExportOptionsController : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmMVExportOptionsController(TExportJob& job, QWidget* parent = nullptr);

    void SetExportType(int type);
    void LoadOptions();
    void SaveOptions() const;

private:
    TExportJob& job_;
    TfrmExportFormatOptionsTitle* formatOptions_;
    TfrmExportConstraintOptions* constraints_;
    TfrmAfterExportOptions* afterExport_;
};

} // namespace morvane
