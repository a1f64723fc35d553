#include "pages/common/transfer_progress.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "platform/text/format.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QFormLayout>

namespace morvane {

/// A picture and a bold name that is shortened to the room it has.
class TfrmTransferProgress::TPlace : public QWidget {
public:
    explicit TPlace(const QString& name) : image_(new TIconLabel(16, this)), label_(NewControl<QLabel>(name)) {
        label_->setTextFormat(Qt::PlainText);
        label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        SetHeadingFont(label_);
        QHBoxLayout* row = NewRow(this, 0, 6);
        row->addWidget(image_);
        row->addWidget(label_, 1);
    }

    void Show(const QString& text, const QIcon& image, bool isPath) {
        text_ = text;
        isPath_ = isPath;
        image_->SetIcon(image);
        layout()->activate();
        Fit();
    }

protected:
    void resizeEvent(QResizeEvent*) override { Fit(); }

private:
    void Fit() {
        label_->setText(isPath_ ? FittingPath()
                                : label_->fontMetrics().elidedText(text_, Qt::ElideRight, label_->width()));
    }

    QString FittingPath() const {
        const QString fileName = ExtractFileName(text_);
        for (int length = int(text_.size()); length > fileName.size(); --length) {
            const QString path = ShortenFileName(text_, length);
            if (label_->fontMetrics().horizontalAdvance(path) <= label_->width())
                return path;
        }
        return fileName;
    }

    TIconLabel* image_;
    QLabel* label_;
    QString text_;
    bool isPath_ = false;
};

TfrmTransferProgress::TfrmTransferProgress(const QString& title, const QIcon& image, QWidget* parent)
    : TfrmModernProgress(title, image, parent), source_(new TPlace("laSource")), target_(new TPlace("laTarget")) {
    Details()->addRow(LookupLangString("langFromColon", "From:"), source_);
    Details()->addRow(LookupLangString("langToColon", "To:"), target_);
}

void TfrmTransferProgress::ShowSource(const QString& text, const QIcon& image, bool isPath) {
    source_->Show(text, image, isPath);
}

void TfrmTransferProgress::ShowTarget(const QString& text, const QIcon& image, bool isPath) {
    target_->Show(text, image, isPath);
}

void TfrmTransferProgress::SetSourceVisible(bool visible) {
    Details()->setRowVisible(source_, visible);
}

bool TfrmTransferProgress::IsSourceVisible() const {
    return Details()->isRowVisible(source_);
}

QLabel* TfrmTransferProgress::AddFigure(const QString& name, const QString& caption, const QString& text) {
    auto* value = NewControl<QLabel>(name, text);
    Details()->addRow(caption, value);
    return value;
}

QLabel* TfrmTransferProgress::AddElapsedTime(const QString& text) {
    return AddFigure("laTimeValue", LookupLangString("langTimeElapsed", "Time elapsed:"), text);
}

QString TfrmTransferProgress::CountText(qint64 count, qint64 total) {
    return total > 0 ? Format(LookupLangString("langCountOfTotal", "%d of %d"), count, total) : QString::number(count);
}

} // namespace morvane
