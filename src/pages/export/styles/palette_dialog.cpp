/*
 * Shows the palette as a grid of 8 by 5 swatches and lets the user pick one by mouse or keyboard.
 * The grid widget keeps no selection of its own: it reads and writes the dialog's color_ and
 * repaints after each choice. The caller's colour is replaced only when the dialog is confirmed,
 * by its OK or by a double click on a swatch.
 */
#include "pages/export/styles/palette_dialog.h"

#include "core/localization/localizer.h"
#include "pages/export/styles/sample_painters.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>
#include <qdrawutil.h>

namespace morvane {

namespace {

constexpr int kColumns = 8;
constexpr int kRows = 5;
constexpr int kCellSize = 22;
constexpr int kSwatchInset = 3;

// The position in this table is the palette index and also the number in the localization key, so
// the order must not change.
constexpr const char* kColorNames[kColumns * kRows] = {
    "Black",      "Brown",           "Olive Green", "Dark Green",   "Dark Teal", "Dark Blue", "Indigo",
    "Gray-80%",   "Dark Red",        "Orange",      "Dark Yellow",  "Green",     "Teal",      "Blue",
    "Blue-Gray",  "Gray-50%",        "Red",         "Light Orange", "Lime",      "Sea Green", "Aqua",
    "Light Blue", "Violet",          "Gray-40%",    "Pink",         "Gold",      "Yellow",    "Bright Green",
    "Turquoise",  "Sky Blue",        "Plum",        "Gray-25%",     "Rose",      "Tan",       "Light Yellow",
    "Liht Green", "Light Turquoise", "Pale Blue",   "Lavender",     "White"};

// Points outside the grid are pulled to the nearest cell, which keeps the index between 0 and 39.
// For example, (50, 30) is column 2 of row 1, so index 10.
int IndexAt(QPoint point) {
    return std::clamp(point.x() / kCellSize, 0, kColumns - 1) +
           std::clamp(point.y() / kCellSize, 0, kRows - 1) * kColumns;
}

// The step in palette indexes; 0 means that the key is not one of the arrows.
int StepOfKey(int key) {
    switch (key) {
    case Qt::Key_Left: return -1;
    case Qt::Key_Right: return 1;
    case Qt::Key_Up: return -kColumns;
    case Qt::Key_Down: return kColumns;
    default: return 0;
    }
}

} // namespace

class TfmExportXLSColorDialog::TSwatches : public QWidget {
public:
    explicit TSwatches(TfmExportXLSColorDialog& dialog) : dialog_(dialog) {
        setFixedSize(kColumns * kCellSize, kRows * kCellSize);
        setFocusPolicy(Qt::StrongFocus);
        // Without tracking, moves would arrive only while a button is held, and the tool tip would
        // not follow the pointer.
        setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { Select(IndexAt(event->pos())); }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        Select(IndexAt(event->pos()));
        RunGuarded([this] { dialog_.SetModalResult(mrOk); });
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const int index = IndexAt(event->pos());
        setToolTip(LookupLangString("langXLSColor" + QString::number(index), kColorNames[index]));
    }

    void keyPressEvent(QKeyEvent* event) override {
        // The index is clamped as a whole, not by row: Left from 8 goes to 7 at the end of the row
        // above, and Down from 35 would give 43 and stops at 39. Other keys go on to the base
        // class.
        if (const int step = StepOfKey(event->key()))
            Select(std::clamp(dialog_.color_ + step, 0, kColumns * kRows - 1));
        else
            QWidget::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int index = 0; index < kColumns * kRows; ++index) {
            const QRect cell(index % kColumns * kCellSize, index / kColumns * kCellSize, kCellSize, kCellSize);
            // The sunken panel fills the whole cell and must be drawn before the swatch, which
            // leaves 3 pixels of it showing on each side.
            if (index == dialog_.color_)
                qDrawShadePanel(&painter, cell, palette(), true, 1, &palette().highlight());
            painter.setPen(Qt::black);
            painter.setBrush(XLSColorToRGB(index));
            // An outline drawn with a pen is one pixel wider and higher than its rectangle, hence
            // the extra -1: the rectangle is 15 wide and covers 16 of the cell's 22 pixels.
            painter.drawRect(cell.adjusted(kSwatchInset, kSwatchInset, -kSwatchInset - 1, -kSwatchInset - 1));
        }
    }

private:
    void Select(int index) {
        dialog_.color_ = TxlsColor(index);
        update();
    }

    TfmExportXLSColorDialog& dialog_;
};

TfmExportXLSColorDialog::TfmExportXLSColorDialog(QWidget* owner, TxlsColor color) : TfmOKDialog(owner), color_(color) {
    setWindowTitle(LookupLangString("langSelectColor", "Select Color"));
    SetSizeable(false);
    Client()->addWidget(NewControl<TSwatches>("pbSwatches", *this), 0, Qt::AlignCenter);
}

bool ExecuteXLSColorDialog(QWidget* owner, TxlsColor& color) {
    TfmExportXLSColorDialog dialog(owner, color);
    if (!dialog.Execute())
        return false;
    color = dialog.Color();
    return true;
}

} // namespace morvane
