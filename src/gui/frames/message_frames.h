/// Frames that show messages: a note laid over a control, one message with its look, and lists of the messages that
/// a run of statements gave.
#pragma once

#include "gui/frames/titles.h"
#include "widgets/dialogs.h"

class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;

namespace morvane {

/// A text with links laid over a control, which it covers as the control is resized: "No rows", "Drop a file here".
class TfrmOverlay : public TfrmBase {
    Q_OBJECT

public:
    /// Covers the control, as a child of it.
    explicit TfrmOverlay(QWidget* covered);

    QString Text() const { return text_; }
    /// Text between <link> and </link> becomes a link whose click calls OnLinkClick.
    void SetText(const QString& text);

    /// The links count from 0.
    std::function<void(int index, const QString& text)> OnLinkClick;
    /// Set both to let things be dropped on the overlay; OnDragEnter answers whether it accepts.
    std::function<bool(QDragEnterEvent& event)> OnDragEnter;
    std::function<void(QDropEvent& event)> OnDrop;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label_;
    QString text_;
    QStringList links_;
};

/// One message in a memo under a title that tells whether it is an error.
class TfrmParamMessage : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmParamMessage(QWidget* parent = nullptr);

    QString Message() const;
    void SetMessage(const QString& text);
    bool IsErrorLook() const { return error_; }
    /// The title "Error" with the error image, or "Information" with its own.
    void SetErrorLook(bool error);

    /// Fires when the close button hid the frame.
    std::function<void()> OnClose;

private:
    TfrmTitle* title_;
    QPlainTextEdit* memo_;
    bool error_ = false;
};

/// The messages of a run, each with the number of the statement that gave it. Choosing one (double-click or Enter)
/// tells OnNavigate that statement; the close button hides the frame.
class TfrmMessageList : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmMessageList(QWidget* parent = nullptr);

    void Clear();
    /// Statements count from 1; 0 names none.
    void AddMessage(const QString& text, int statementNumber, TMessageKind kind);
    int MessageCount() const;
    int ErrorCount() const;
    /// The text of the current message; empty without one.
    QString CurrentMessageText() const;
    /// The statement of the current message, 0 without one.
    int CurrentStatementNumber() const;
    void SetCurrentMessage(int index);

    std::function<void(int statementNumber)> OnNavigate;
    std::function<void()> OnClose;

protected:
    TfrmMessageList(const QString& title, QWidget* parent);

private:
    void Navigate();

    TfrmTitle* title_;
    QTreeWidget* list_;
};

/// What the server printed while statements ran (MESSAGE ... TO CLIENT and the like).
class TfrmOutputMessages : public TfrmMessageList {
    Q_OBJECT

public:
    explicit TfrmOutputMessages(QWidget* parent = nullptr);
};

} // namespace morvane
