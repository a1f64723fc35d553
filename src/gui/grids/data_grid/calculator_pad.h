/// A pocket calculator that drops down from a number editor: digits, the four operations, percent, sign and clear.
/// It works as such calculators do, left to right, and hands its result to the editor on "=" or Enter.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace morvane {

class TCalculatorPad : public QWidget {
    Q_OBJECT
public:
    explicit TCalculatorPad(QWidget* parent = nullptr);

    /// Starts from a value; text that is no number starts from 0.
    void SetText(const QString& text);
    /// What the display shows, in the editor's notation (a point, no grouping).
    QString Text() const;
    /// Presses one key: a digit, ".", "+", "-", "*", "/", "%", "±", "C", "←" or "=".
    void Press(const QString& key);

    /// "=" was pressed, or Enter: the result is ready; the pad closes after it.
    std::function<void(const QString& text)> OnAccept;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Apply();
    void Show(double value);

    QLabel* display_;
    QString entry_;
    double accumulator_ = 0;
    QChar pending_;
    bool error_ = false;
};

/// Gives a number editor a button that drops the calculator down below it; its result replaces the text and ends
/// the edit as typing would.
void AddCalculatorButton(QLineEdit& edit);

} // namespace morvane
