#pragma once

#include "gui/frames/frame_base.h"
#include "widgets/property_rows.h"

namespace morvane {

class TCSVOptions;
class TPropertyGrid;
struct TMDBOptions;
struct TTXTOptions;
struct TXMLOptions;

/// The base of the frames that edit the options of one export format. A frame borrows the options that it is made
/// with, and shows them at once.
class TfrmFormatOptions : public TfrmBase {
    Q_OBJECT

public:
    using TfrmBase::TfrmBase;

    /// Writes the edits into those options.
    virtual void SaveOptions() = 0;
};

/// A grid that writes each edit at once, for the frames that work on a copy of their options.
TPropertyGrid* NewLiveGrid(std::vector<TPropertyRow> rows);

/// Format options that are one table of rows.
class TfrmGridFormatOptions : public TfrmFormatOptions {
    Q_OBJECT

public:
    explicit TfrmGridFormatOptions(std::vector<TPropertyRow> rows, QWidget* parent = nullptr);

    void SaveOptions() override;

private:
    TPropertyGrid* grid_;
};

class TfrmXMLExportOptions : public TfrmGridFormatOptions {
public:
    explicit TfrmXMLExportOptions(TXMLOptions& options, QWidget* parent = nullptr);
};

class TfrmTXTExportOptions : public TfrmGridFormatOptions {
public:
    explicit TfrmTXTExportOptions(TTXTOptions& options, QWidget* parent = nullptr);
};

class TfrmCSVExportOptions : public TfrmGridFormatOptions {
public:
    explicit TfrmCSVExportOptions(TCSVOptions& options, QWidget* parent = nullptr);
};

class TfrmMDBExportOptions : public TfrmGridFormatOptions {
public:
    explicit TfrmMDBExportOptions(TMDBOptions& options, QWidget* parent = nullptr);
};

} // namespace morvane
