#pragma once

#include "gui/frames/titles.h"
#include "pages/common/option_section.h"

class QCheckBox;

namespace morvane {

class TfrmRecordLimit;
struct TExportOptions;

/// The heading whose link leads to the data formats of an export.
class TfrmExportDataFormatsTitle : public TfrmOptionTitle {
    Q_OBJECT

public:
    explicit TfrmExportDataFormatsTitle(QWidget* parent = nullptr);
};

/// The heading whose link leads to the options of the chosen format.
class TfrmExportFormatOptionsTitle : public TfrmOptionTitle {
    Q_OBJECT

public:
    explicit TfrmExportFormatOptionsTitle(QWidget* parent = nullptr);

    /// A format without options says so in place of the description.
    void SetFormat(bool enabled, const QString& formatName, const QString& description);
};

/// Whether all records are exported, or only the first ones.
class TfrmExportConstraintOptions : public TfrmOptionSection {
    Q_OBJECT

public:
    explicit TfrmExportConstraintOptions(QWidget* parent = nullptr);

    void LoadOptions(const TExportOptions& options);
    void SaveOptions(TExportOptions& options) const;

private:
    TfrmRecordLimit* limit_;
};

/// What is done with the written files.
class TfrmAfterExportOptions : public TfrmOptionSection {
    Q_OBJECT

public:
    explicit TfrmAfterExportOptions(bool severalFiles, QWidget* parent = nullptr);

    void LoadOptions(const TExportOptions& options);
    void SaveOptions(TExportOptions& options) const;

private:
    QCheckBox* open_;
    QCheckBox* print_;
};

/// The page of links to the options of an export of one dataset.
class TfrmExportOptionsController : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmExportOptionsController(QWidget* parent = nullptr);

    void SetHeaderFooterEnabled(bool enabled);
    void SetFormatOptionsTitle(bool enabled, const QString& formatName, const QString& description);
    void SetOnHeaderFooter(std::function<void()> handler) { headerFooter_->SetOnCustomize(std::move(handler)); }
    void SetOnFields(std::function<void()> handler) { fields_->SetOnCustomize(std::move(handler)); }
    void SetOnDataFormats(std::function<void()> handler) { dataFormats_->SetOnCustomize(std::move(handler)); }
    void SetOnFormatOptions(std::function<void()> handler) { formatOptions_->SetOnCustomize(std::move(handler)); }

private:
    TfrmOptionTitle* headerFooter_;
    TfrmOptionTitle* fields_;
    TfrmExportDataFormatsTitle* dataFormats_;
    TfrmExportFormatOptionsTitle* formatOptions_;
};

} // namespace morvane
