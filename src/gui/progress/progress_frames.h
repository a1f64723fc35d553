#pragma once

#include "gui/frames/frame_base.h"

#include <chrono>

class QFormLayout;
class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace morvane {

class TElidedLabel;
class TIconLabel;
class TPropertySuite;

/// What the progress window shows of an operation: a line of status and a bar.
class TfrmProgress : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmProgress(QWidget* parent = nullptr);

    QString Caption() const;
    /// An empty caption takes no room.
    void SetCaption(const QString& caption);
    /// A total of 0 or less makes the bar run without a position.
    void SetProgressRange(qint64 total);
    qint64 Position() const { return position_; }
    void SetPosition(qint64 position);

    /// The window calls this at most every 100 ms, and once more with the last report when the run has ended.
    virtual void UpdateProgress(qint64 position, const TPropertySuite* info, std::chrono::milliseconds elapsed);
    virtual void Reset() { SetPosition(0); }
    /// Stops a bar that runs without a position.
    void Stop(bool completed);

protected:
    QVBoxLayout* Column() const { return column_; }

private:
    QVBoxLayout* column_;
    TElidedLabel* caption_;
    QProgressBar* bar_;
    qint64 total_ = 0;
    qint64 position_ = 0;
};

/// Adds a picture and a title above the bar, and below it room for lines of details.
class TfrmModernProgress : public TfrmProgress {
    Q_OBJECT

public:
    TfrmModernProgress(const QString& title, const QIcon& image, QWidget* parent = nullptr);

    QString Title() const;
    void SetTitle(const QString& title);
    void SetImage(const QIcon& image);

protected:
    QFormLayout* Details() const { return details_; }

private:
    TIconLabel* image_;
    QLabel* title_;
    QFormLayout* details_;
};

/// "h:nn:ss", with hours beyond 24 counted on.
QString FormatElapsed(std::chrono::milliseconds elapsed);

} // namespace morvane
