/// A spin box of 64-bit integers, which Qt's own cannot hold. Its value is its text, so that an empty box stays empty
/// (NULL) until the user types or steps.
#pragma once

#include <QAbstractSpinBox>
#include <functional>

namespace morvane {

class TIntegerSpinBox : public QAbstractSpinBox {
public:
    explicit TIntegerSpinBox(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    QLineEdit* Edit() const { return lineEdit(); }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;

    /// The user typed or stepped.
    std::function<void()> OnChange;

protected:
    StepEnabled stepEnabled() const override;
};

} // namespace morvane
