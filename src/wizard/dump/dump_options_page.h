#pragma once

#include "core/io/encoding.h"
#include "gui/frames/frame_base.h"

class QCheckBox;

namespace morvane {

class TfrmDataExtractOptions;
class TDataExtractionItem;
class TfrmExtractImps;
class TfrmMultiFileExportDefaults;
struct TSQLDumpJob;

/// The options that all items of a dump share: statements, dialect, directory and encoding.
class TfrmSQLDumpOptions : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmSQLDumpOptions(QWidget* parent = nullptr);

    TfrmMultiFileExportDefaults& Output() const { return *output_; }
    /// The page shows the first item's options.
    void LoadOptions(const TSQLDumpJob& job);
    /// An option that the page shows as it was loaded or last saved stays as each item has it, so that the items of a
    /// template keep options of their own; one that the user changed goes to every item.
    void SaveOptions(TSQLDumpJob& job);
    /// A new item takes every option that the page shows.
    void ApplyOptions(TDataExtractionItem& item) const;

private:
    /// The item options as the page shows them.
    struct TShown {
        bool MultiRow;
        bool CommitEachStatement;
        int RowsPerStatement;
        int CommitAfter;
        TNvTextFileEncoding Encoding;
        bool AddCreateTable;
    };

    bool IsNativeDialect() const;
    TShown Shown() const;
    static void Apply(TDataExtractionItem& item, const TShown& shown, const TShown* before);

    TfrmDataExtractOptions* statements_;
    QCheckBox* addCreateTable_;
    TfrmExtractImps* dialects_;
    TfrmMultiFileExportDefaults* output_;
    TShown saved_;
};

} // namespace morvane
