/// The two windows that open at the caret while the user goes on typing: the completion list and the parameter hint.
#pragma once

#include "editor/control/text_position.h"
#include "editor/sql/completion_item.h"

#include <QTimer>

class QKeyEvent;
class QLabel;
class QTreeWidget;
class QWidget;

namespace morvane {

class TTextControl;

/// Opens some time after its trigger character was typed, or at once on its shortcut; follows the caret; and closes
/// on Escape or when the editor loses the focus.
class TInsightPopup : public QObject {
public:
    void SetDelay(int milliseconds) { timer_.setInterval(std::max(milliseconds, 0)); }
    /// Off, only the shortcut opens it.
    void SetAutomatic(bool automatic) { automatic_ = automatic; }

protected:
    TInsightPopup(TTextControl& editor, QWidget* window, char trigger, Qt::KeyboardModifiers withSpace);

    virtual void Open() = 0;
    /// The text or the caret has changed while the window shows.
    virtual void Follow() = 0;
    /// True when the key is used up.
    virtual bool HandleKey(const QKeyEvent& /*key*/) { return false; }
    /// Whether typing the character while the delay runs means that the window is no longer wanted.
    virtual bool CancelsOpening(QChar typed) const = 0;
    void ShowAt(int offset);
    bool eventFilter(QObject* watched, QEvent* event) override;

    TTextControl& Editor() const { return editor_; }
    QWidget& Window() const { return *window_; }

private:
    bool FilterKey(const QKeyEvent& key);
    void Close();

    TTextControl& editor_;
    QWidget* window_;
    Qt::KeyboardModifiers withSpace_;
    QTimer timer_;
    bool automatic_ = true;
};

class TCodeCompleter : public TInsightPopup {
public:
    explicit TCodeCompleter(TTextControl& editor);

    std::function<TCompletionList()> OnExecute;
    /// The text to insert for an item.
    std::function<QString(const TCodeCompletionItem& item)> OnAccept;

protected:
    void Open() override;
    void Follow() override;
    bool HandleKey(const QKeyEvent& key) override;
    bool CancelsOpening(QChar typed) const override;

private:
    /// What has been typed of the word at the caret.
    TByteRange GetPrefix() const;
    void ShowMatches(const QString& prefix);
    void Accept();

    QLabel* title_;
    QTreeWidget* entries_;
    QList<TCodeCompletionItem> items_;
    QString shownPrefix_;
    int wordStart_ = 0;
};

class TCodeHint : public TInsightPopup {
public:
    explicit TCodeHint(TTextControl& editor);

    std::function<TParameterHint()> OnExecute;

protected:
    void Open() override;
    void Follow() override { Open(); }
    bool CancelsOpening(QChar typed) const override { return typed == u')'; }
};

} // namespace morvane
