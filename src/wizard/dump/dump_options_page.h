#pragma once

#include "gui/frames/frame_base.h"

class QCheckBox;

namespace morvane {

class TfrmDataExtractOptions;
class TfrmExtractImps;
class TfrmMultiFileExportDefaults;
struct TSQLDumpJob;

/// The options that all items of a dump share: statements, dialect, directory and encoding.
class TfrmSQLDumpOptions : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmSQLDumpOptions(QWidget* parent = nullptr);

    TfrmMultiFileExportDefaults& Output() const { return *output_; }
    /// The first item speaks for all.
    void LoadOptions(const TSQLDumpJob& job);
    void SaveOptions(TSQLDumpJob& job) const;

private:
    bool IsNativeDialect() const;

    TfrmDataExtractOptions* statements_;
    QCheckBox* addCreateTable_;
    TfrmExtractImps* dialects_;
    TfrmMultiFileExportDefaults* output_;
};

} // namespace morvane
