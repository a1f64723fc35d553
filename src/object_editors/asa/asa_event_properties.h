/// The property frame of a SQL Anywhere event, and the dialog that fills one of its schedules.
#pragma once

#include "object_editors/properties/meta_object_dialogs.h"
#include "object_editors/properties/object_properties.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

namespace morvane {

class TASAEvent;
class TASASchedule;

/// Location, type and enabled flag of an event.
class TfrmASAEventProperties : public TfrmObjectProperties {
    Q_OBJECT

public:
    using TfrmObjectProperties::TfrmObjectProperties;

protected:
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
};

/// The start time or time window, start date, repetition and days of one schedule.
class TfmASAAddSchedule : public TfmAddMetaObject {
    Q_OBJECT

public:
    TfmASAAddSchedule(QWidget* owner, TASASchedule& schedule);

protected:
    void InitControls() override;
    void LoadFromObject() override;
    void SaveToObject() override;
    void UpdateControlStates() override;

private:
    TASASchedule& Schedule() const;
    QWidget* NewDayPanel(const QString& name, const QStringList& captions, int perRow, QList<QCheckBox*>& boxes);

    QLineEdit* edName_ = nullptr;
    QRadioButton* rbAt_ = nullptr;
    QRadioButton* rbBetween_ = nullptr;
    QTimeEdit* teStartTime_ = nullptr;
    QTimeEdit* teStartIntervalBegin_ = nullptr;
    QTimeEdit* teStartIntervalEnd_ = nullptr;
    QCheckBox* cbStartDate_ = nullptr;
    QDateEdit* deStartDate_ = nullptr;
    QCheckBox* cbRepeatEvery_ = nullptr;
    QSpinBox* seRepeatTimes_ = nullptr;
    QComboBox* cbRepeatInterval_ = nullptr;
    QCheckBox* cbTriggersOn_ = nullptr;
    QComboBox* cbeTriggersOn_ = nullptr;
    QWidget* pnlDaysOfWeek_ = nullptr;
    QWidget* pnlDaysOfMonth_ = nullptr;
    QList<QCheckBox*> weekDays_;
    QList<QCheckBox*> monthDays_;
};

} // namespace morvane
