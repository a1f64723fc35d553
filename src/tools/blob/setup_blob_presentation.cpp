/*
 * Builds the page that chooses between the common display of a field and inline pictures, with a
 * fit mode and a row height for the latter. Qt makes radio buttons with the same parent exclude
 * each other, so the two display choices on the page and the four fits inside the group box form
 * two separate sets. The buttons themselves hold the state that the getters read. UpdateControls
 * enables the fit and the height while inline pictures are chosen.
 */
#include "tools/blob/setup_blob_presentation.h"

#include "platform/errors.h"
#include "widgets/guard.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvane {
namespace {

/// A cell with a picture in it as the fit mode places it; a click on it chooses the mode.
class TFitPicture : public QLabel {
public:
    TFitPicture(TImageFitMode mode, QRadioButton& choice) : mode_(mode), choice_(choice) {
        Draw();
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(choice.text());
    }

protected:
    // While the group box is disabled Qt does not deliver presses to the cell, so a click then
    // leaves the mode alone.
    void mousePressEvent(QMouseEvent*) override { choice_.setChecked(true); }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        // Drawn in the palette's colours, so drawn again when the scheme changes.
        if (event->type() == QEvent::PaletteChange)
            Draw();
    }

private:
    void Draw() {
        constexpr QSize kCell(56, 32);
        // The pixmap is sized in device pixels and told its ratio, so the drawing below keeps to
        // units of 56 by 32: at a ratio of 2 it holds 112 by 64 pixels.
        QPixmap pixmap(kCell * devicePixelRatioF());
        pixmap.setDevicePixelRatio(devicePixelRatioF());
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // One less each way, because drawRect with a thin pen paints one pixel beyond the
        // rectangle's width and height.
        const QRect cell(QPoint(0, 0), kCell - QSize(1, 1));
        painter.fillRect(cell, palette().color(QPalette::Base));
        // A picture of 30 by 24 in a cell of 56 by 32, placed as the mode places it.
        QRect placed;
        // Fit to width scales by 56/30, so the height is 24 * 56 / 30 = 44.8, about 45, and the
        // overflow is shared above and below. Fit to height scales by 32/24, which gives 40 by 32
        // at the left edge; fit visible has the same size, centred at (56 - 40) / 2 = 8.
        switch (mode_) {
        case TImageFitMode::Original: placed = QRect(2, 2, 30, 24); break;
        case TImageFitMode::FitWidth: placed = QRect(0, -6, 56, 45); break;
        case TImageFitMode::FitHeight: placed = QRect(0, 0, 40, 32); break;
        case TImageFitMode::FitVisible: placed = QRect(8, 0, 40, 32); break;
        }
        // The picture fitted to the width reaches above and below the cell and has to be cut
        // there.
        painter.setClipRect(cell);
        const QColor fill = palette().color(QPalette::Highlight);
        painter.fillRect(placed, fill.lighter(140));
        painter.setPen(QPen(fill.darker(130), 2));
        painter.drawLine(placed.bottomLeft(), placed.center());
        painter.drawLine(placed.center(), placed.bottomRight());
        // The frame's right and bottom lines lie just outside the clip and would be lost with it
        // on.
        painter.setClipping(false);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(cell);
        painter.end();
        setPixmap(pixmap);
    }

    TImageFitMode mode_;
    QRadioButton& choice_;
};

} // namespace

TfrmSetupBlobPresentation::TfrmSetupBlobPresentation(const QString& fieldName, QWidget* parent)
    : QWidget(parent), header_(new QLabel(tr("Enable inline images for \"%1\" field").arg(fieldName))),
      common_(new QRadioButton(tr("&Display contents of this field in a common way"))),
      inline_(new QRadioButton(tr("This field &contains images and I want to display them directly in the grid"))),
      fit_(new QGroupBox(tr("Image fit"))), rowHeightLabel_(new QLabel(tr("&Row height"))), rowHeight_(new QSpinBox) {
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    header_->setWordWrap(true);
    common_->setChecked(true);
    inline_->setMinimumWidth(inline_->sizeHint().width());
    // Indexed by the fit modes' numbers: original, fit width, fit height, fit visible.
    const char* const captions[] = {QT_TR_NOOP("&Original"), QT_TR_NOOP("Fit to cell &width"),
                                    QT_TR_NOOP("Fit to cell &height"), QT_TR_NOOP("Fit &visible")};
    auto* fitLayout = new QGridLayout(fit_);
    fitLayout->setColumnStretch(1, 1);
    // The order on the page, which is not that of the numbers: row 2 shows FitVisible, whose
    // button goes into fits_[3]. The getter and setter can so index fits_ by mode.
    const TImageFitMode shown[] = {TImageFitMode::Original, TImageFitMode::FitWidth, TImageFitMode::FitVisible,
                                   TImageFitMode::FitHeight};
    for (int row = 0; row < 4; ++row) {
        const int mode = int(shown[row]);
        fits_[mode] = new QRadioButton(tr(captions[mode]));
        auto* picture = new TFitPicture(shown[row], *fits_[mode]);
        fitLayout->addWidget(picture, row, 0);
        fitLayout->addWidget(fits_[mode], row, 1);
    }
    fits_[0]->setChecked(true);
    rowHeight_->setRange(16, 2000);
    rowHeight_->setValue(70);
    rowHeightLabel_->setBuddy(rowHeight_);
    auto* height = new QFormLayout;
    height->addRow(rowHeightLabel_, rowHeight_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addWidget(common_);
    layout->addWidget(inline_);
    layout->addWidget(fit_);
    layout->addLayout(height);
    layout->addStretch();
    // One button's signal is enough: choosing either one toggles common_ too, and by then inline_
    // has its new state.
    Connect(common_, &QRadioButton::toggled, this, &TfrmSetupBlobPresentation::UpdateControls);
    // The first choice was made before the connection, so the controls are set here once.
    UpdateControls();
}

QString TfrmSetupBlobPresentation::Title() const {
    return header_->text();
}

void TfrmSetupBlobPresentation::UpdateControls() {
    const bool on = inline_->isChecked();
    fit_->setEnabled(on);
    rowHeightLabel_->setEnabled(on);
    rowHeight_->setEnabled(on);
}

bool TfrmSetupBlobPresentation::GetShowInlineImage() const {
    return inline_->isChecked();
}

// Checks the wanted button rather than unchecking the other, since Qt does not let the checked
// button of an exclusive set be unchecked directly.
void TfrmSetupBlobPresentation::SetShowInlineImage(bool on) {
    (on ? inline_ : common_)->setChecked(true);
    UpdateControls();
}

// Answers with the chosen fit even while inline pictures are off; ask GetShowInlineImage whether
// it applies.
TImageFitMode TfrmSetupBlobPresentation::GetFitMode() const {
    for (int mode = 0; mode < 4; ++mode)
        if (fits_[mode]->isChecked())
            return TImageFitMode(mode);
    return TImageFitMode::Original;
}

void TfrmSetupBlobPresentation::SetFitMode(TImageFitMode mode) {
    const int index = int(mode);
    // Tested before the index is used; a refused mode leaves the choice as it was.
    if (index < 0 || index > 3)
        throw EError("Unknown type of fit mode");
    fits_[index]->setChecked(true);
}

int TfrmSetupBlobPresentation::GetRowHeight() const {
    return rowHeight_->value();
}

// The spin box holds the value within its range: 10 becomes 16, and 5000 becomes 2000.
void TfrmSetupBlobPresentation::SetRowHeight(int height) {
    rowHeight_->setValue(height);
}

} // namespace morvane
