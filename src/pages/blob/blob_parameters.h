#pragma once

#include "gui/frames/frame_base.h"

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace morvane {

class TButtonEdit;
class TDataSet;

/// Asks which BLOB field of a dataset is transferred, and what its files are called.
class TfrmTransferBLOBParameters : public TfrmBase, public IValidatable {
    Q_OBJECT

public:
    TfrmTransferBLOBParameters(const TDataSet& dataSet, const QString& fieldName, const QString& directory,
                               const QString& fileNameTemplate = {}, QWidget* parent = nullptr);

    QString GetFieldName() const;
    void SetFieldName(const QString& fieldName);
    QString GetDirectory() const;
    /// An empty one stands for the user's documents.
    void SetDirectory(const QString& directory);
    QString GetFileNameTemplate() const;
    void SetFileNameTemplate(const QString& fileNameTemplate);
    bool IsValid() const override;

protected:
    QFormLayout& Form() const { return *form_; }

private:
    void BrowseForDirectory();

    QFormLayout* form_;
    QComboBox* field_;
    TButtonEdit* directory_;
    QComboBox* template_;
};

/// Adds the file that stands in for missing ones.
class TfrmImportBLOBParameters : public TfrmTransferBLOBParameters {
    Q_OBJECT

public:
    TfrmImportBLOBParameters(const TDataSet& dataSet, const QString& fieldName, const QString& directory,
                             const QString& fileNameTemplate = {}, QWidget* parent = nullptr);

    QString GetDefaultFileName() const;
    void SetDefaultFileName(const QString& fileName);

private:
    QLineEdit* defaultFileName_;
};

} // namespace morvane
