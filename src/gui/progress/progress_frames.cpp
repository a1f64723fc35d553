/*
 * Shows the progress of an operation as a caption and a bar, with a variant that adds a heading
 * and room for details. The total decides how the bar behaves: positions are scaled to it when it
 * is above 0, otherwise the bar runs without a position until Stop gives it a range again.
 */
#include "gui/progress/progress_frames.h"

#include "platform/text/format.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QFormLayout>
#include <QProgressBar>

namespace morvane {
namespace {

// The bar counts in steps of its own, since a row count may not fit its integers.
constexpr int kBarSteps = 1000;

} // namespace

TfrmProgress::TfrmProgress(QWidget* parent)
    : TfrmBase(parent), column_(NewColumn(this, 0, 10)),
      caption_(NewControl<TElidedLabel>("laCaption", Qt::ElideMiddle, this)), bar_(new QProgressBar(this)) {
    bar_->setTextVisible(false);
    bar_->setFixedHeight(10);
    bar_->setMinimumWidth(440);
    column_->addWidget(caption_);
    column_->addWidget(bar_);
    SetCaption({});
    SetProgressRange(0);
}

QString TfrmProgress::Caption() const {
    return caption_->text();
}

void TfrmProgress::SetCaption(const QString& caption) {
    caption_->setText(caption);
    caption_->setHidden(caption.isEmpty());
}

void TfrmProgress::SetProgressRange(qint64 total) {
    total_ = total;
    // An empty range from 0 to 0 is what makes a QProgressBar show a busy state.
    bar_->setRange(0, total > 0 ? kBarSteps : 0);
    SetPosition(0);
}

void TfrmProgress::SetPosition(qint64 position) {
    position_ = position;
    // The position is limited to the total and divided as a double, which avoids overflow:
    // 1,250,000,000 of 5,000,000,000 gives step 250.
    if (total_ > 0)
        bar_->setValue(int(double(qBound<qint64>(0, position, total_)) / double(total_) * kBarSteps));
}

void TfrmProgress::UpdateProgress(qint64 position, const TPropertySuite*, std::chrono::milliseconds) {
    SetPosition(position);
}

void TfrmProgress::Stop(bool completed) {
    bar_->setRange(0, kBarSteps);
    // A run that broke off with a known total keeps the bar where it stood. Without a total there
    // is no such place, so the bar is emptied.
    if (completed || total_ <= 0)
        bar_->setValue(completed ? kBarSteps : 0);
}

TfrmModernProgress::TfrmModernProgress(const QString& title, const QIcon& image, QWidget* parent)
    : TfrmProgress(parent), image_(new TIconLabel(40, this)), title_(NewControl<QLabel>("laTitle", title, this)),
      details_(NewForm()) {
    title_->setTextFormat(Qt::PlainText);
    SetHeadingFont(title_, 1.3);
    SetImage(image);
    QHBoxLayout* heading = NewRow(nullptr, 0, 12);
    heading->addWidget(image_);
    heading->addWidget(title_, 1);
    // Index 0 puts the heading above the caption and bar, which the base constructor has already
    // added.
    Column()->insertLayout(0, heading);
    Column()->addLayout(details_);
}

QString TfrmModernProgress::Title() const {
    return title_->text();
}

void TfrmModernProgress::SetTitle(const QString& title) {
    title_->setText(title);
}

void TfrmModernProgress::SetImage(const QIcon& image) {
    image_->SetIcon(image);
}

QString FormatElapsed(std::chrono::milliseconds elapsed) {
    // The hours are not wrapped at a day: 90,061,000 ms gives 25:01:01.
    const std::chrono::hh_mm_ss time(elapsed);
    return Format("%d:%.2d:%.2d", time.hours().count(), time.minutes().count(), time.seconds().count());
}

} // namespace morvane
