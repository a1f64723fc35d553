#pragma once

#include "gui/progress/progress_frames.h"

namespace morvane {

/// What the progress frames of all transfers show: the source, the target and lines of figures.
class TfrmTransferProgress : public TfrmModernProgress {
    Q_OBJECT

protected:
    TfrmTransferProgress(const QString& title, const QIcon& image, QWidget* parent);

    /// A path is shortened in its folder part, any other text at its end.
    void ShowSource(const QString& text, const QIcon& image, bool isPath);
    void ShowTarget(const QString& text, const QIcon& image, bool isPath);
    void SetSourceVisible(bool visible);
    bool IsSourceVisible() const;
    /// Adds a line and answers the label of its value.
    QLabel* AddFigure(const QString& name, const QString& caption, const QString& text);
    QLabel* AddElapsedTime(const QString& text);
    /// "5 of 120"; the count alone when the total is not known.
    static QString CountText(qint64 count, qint64 total);

private:
    class TPlace;

    TPlace* source_;
    TPlace* target_;
};

} // namespace morvane
