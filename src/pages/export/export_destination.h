#pragma once

#include "export/export_types.h"
#include "pages/common/file_name_frames.h"

namespace morvane {

class TfrmImageRadioGroup;

/// The choice of an export's format: the common ones as radio buttons, the others in a list.
class TfrmExportType : public TfrmOptionSection {
    Q_OBJECT

public:
    explicit TfrmExportType(QWidget* parent = nullptr);

    TExportType GetExportType() const;
    /// An unknown number changes nothing.
    void SetExportType(int type);

    std::function<void()> OnChange;

private:
    bool IsOtherChosen() const;
    void Changed();

    TfrmImageRadioGroup* choices_;
    QComboBox* other_;
};

/// Asks for the file that an export writes.
class TfrmExportDestinationFileName : public TfrmTitledTextFileName {
    Q_OBJECT

public:
    explicit TfrmExportDestinationFileName(QWidget* parent = nullptr);
};

/// The format and the file of an export on one page.
class TfrmGeneralExportOptions : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmGeneralExportOptions(QWidget* parent = nullptr);

    TExportType GetExportType() const { return type_->GetExportType(); }
    void SetExportType(int type) { type_->SetExportType(type); }
    /// With its time-stamp macros expanded.
    QString GetFileName() const;
    void SetFileName(const QString& text) { file_->SetFileName(text); }
    bool HasFileName() const { return !GetFileName().isEmpty(); }
    void SetFileFilter(const QString& filter, const QString& extension) { file_->SetFileFilter(filter, extension); }
    void SetInitialDir(const QString& folder) { file_->SetInitialDir(folder); }
    TNvTextFileEncoding GetEncoding() const { return file_->GetEncoding(); }
    void SetEncoding(TNvTextFileEncoding encoding) { file_->SetEncoding(encoding); }
    void SetEncodingEnabled(bool enabled) { file_->SetEncodingEnabled(enabled); }

    std::function<void()> OnExportTypeChange;
    /// The name or the encoding has changed.
    std::function<void()> OnFileNameChange;

private:
    TfrmExportType* type_;
    TfrmExportDestinationFileName* file_;
};

} // namespace morvane
