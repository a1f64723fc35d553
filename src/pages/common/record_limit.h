#pragma once

#include <QWidget>

class QRadioButton;
class QSpinBox;

namespace morvane {

/// The choice between all records and a number of them.
class TfrmRecordLimit : public QWidget {
    Q_OBJECT

public:
    TfrmRecordLimit(const QString& allCaption, const QString& onlyCaption, QWidget* parent = nullptr);

    bool IsLimited() const;
    int Count() const;
    void SetLimit(bool limited, qint64 count);

private:
    QRadioButton* all_;
    QRadioButton* only_;
    QSpinBox* count_;
};

} // namespace morvane
