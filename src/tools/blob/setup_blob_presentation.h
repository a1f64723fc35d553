/// Asks how the data grid shows a BLOB column: in the common way, or as pictures in its cells with a fit and a row
/// height.
#pragma once

#include "gui/grids/data_grid/grid_columns.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace morvane {

class TfrmSetupBlobPresentation : public QWidget {
public:
    explicit TfrmSetupBlobPresentation(const QString& fieldName, QWidget* parent = nullptr);

    bool GetShowInlineImage() const;
    void SetShowInlineImage(bool on);
    TImageFitMode GetFitMode() const;
    void SetFitMode(TImageFitMode mode);
    int GetRowHeight() const;
    void SetRowHeight(int height);
    QString Title() const;

private:
    void UpdateControls();

    QLabel* header_;
    QRadioButton* common_;
    QRadioButton* inline_;
    QGroupBox* fit_;
    QRadioButton* fits_[4];
    QLabel* rowHeightLabel_;
    QSpinBox* rowHeight_;
};

} // namespace morvane
