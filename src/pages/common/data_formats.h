#pragma once

#include "core/formats/data_formats.h"
#include "gui/frames/titles.h"

namespace morvane {

class TPropertyGrid;

/// The legend of the codes in date and time masks, and optionally in number masks.
class TfrmDataFormatsHint : public TfrmTitled {
    Q_OBJECT

public:
    explicit TfrmDataFormatsHint(bool numericFormats, QWidget* parent = nullptr);
};

/// Edits the masks, separators and special texts of an import or export.
class TfrmImportDataFormats : public TfrmBase {
    Q_OBJECT

public:
    TfrmImportDataFormats(bool showLegend, bool numericFormats, QWidget* parent = nullptr);

    void LoadFrom(const TDataFormats& formats);
    void SaveTo(TDataFormats& formats);

private:
    TOwned<TDataFormats> formats_ = TDataFormats::CreateForImport();
    TPropertyGrid* grid_;
};

/// Only an export has number masks.
enum class TDataFormatsUse { Export, Import };

/// True on OK, which alone changes the formats.
bool ShowDataFormatsDialog(QWidget* owner, TDataFormats& formats, TDataFormatsUse use);

} // namespace morvane
