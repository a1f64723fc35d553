#pragma once

#include "gui/frames/frame_base.h"

class QPlainTextEdit;

namespace morvane {

class TDataSet;
class TExportEngine;
struct TExportFieldOptions;
struct THeaderFooterOptions;

/// Edits the lines that are written before and after the data.
class TfrmHeaderAndFooter : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmHeaderAndFooter(QWidget* parent = nullptr);

    void LoadOptions(const THeaderFooterOptions& options);
    void SaveOptions(THeaderFooterOptions& options) const;

    QSize sizeHint() const override { return {480, 320}; }

private:
    QPlainTextEdit* header_;
    QPlainTextEdit* footer_;
};

// Each dialog answers true on OK.

bool ShowHeaderFooterDialog(QWidget* owner, THeaderFooterOptions& options);
bool ShowFieldsDialog(QWidget* owner, const TDataSet& dataSet, int exportType, TExportFieldOptions& options);
/// Shows nothing for a format without options.
bool ShowFormatOptionsDialog(QWidget* owner, TExportEngine& engine, int exportType);

} // namespace morvane
