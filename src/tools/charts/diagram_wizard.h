/// The Export Diagram Wizard: a format and a file name on the first page, the picture's size on the second; Ready
/// writes the chart and can open the file in the program that the desktop has for it.
#pragma once

#include "gui/wizards/core_wizard.h"

class QChart;
class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace morvane {

class TButtonEdit;

class TfmDiagramWizard : public TfmWizard {
public:
    explicit TfmDiagramWizard(QWidget* owner = nullptr);

    /// Takes the chart's size as the picture's, keeping the aspect ratio.
    void SetChart(QChart* chart);
    /// A name that the user typed is kept; one that is still the proposal follows the new base name.
    void ProposeFileName(const QString& baseName);
    /// The program's own folder when the folder is blank.
    void SetFolder(const QString& folder);
    int FormatCode() const;
    void SelectFormat(int item);

    QString FileName() const;
    void SetFileName(const QString& fileName);
    QSpinBox& WidthBox() const { return *width_; }
    QSpinBox& HeightBox() const { return *height_; }
    QCheckBox& KeepRatioBox() const { return *keepRatio_; }
    QCheckBox& OpenBox() const { return *open_; }
    /// The sizes follow each other while the ratio is kept.
    void WidthEdited();
    void HeightEdited();

protected:
    QString GetDefaultCaption() const override;
    bool CanGoNext() const override;
    bool ExecuteWizard() override;

private:
    void FormatChanged();
    void Browse();

    QChart* chart_ = nullptr;
    QString baseName_;
    QString initialFolder_;
    QList<QRadioButton*> formats_;
    TButtonEdit* fileName_;
    QSpinBox* width_;
    QSpinBox* height_;
    QCheckBox* keepRatio_;
    QCheckBox* open_;
    QWidget* begin_;
};

/// Opens the wizard for the chart, with the file named after the base name in the folder; nothing without a chart.
void ExportChart(QChart* chart, const QString& fileBaseName, const QString& folder, QWidget* owner = nullptr);

} // namespace morvane
