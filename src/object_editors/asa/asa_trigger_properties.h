/// The property frame of a SQL Anywhere trigger: level, timing, events, the UPDATE OF columns, order, the REFERENCING
/// names and the WHEN condition.
#pragma once

#include "asa/tables/asa_trigger_header.h"
#include "object_editors/properties/object_properties.h"

namespace morvane {

class TASACustomTrigger;

/// The working copy of a trigger's clauses, which decides which rows take input. It never writes to the trigger:
/// only the frame's save step does.
class TASATriggerMediator {
public:
    explicit TASATriggerMediator(const TASACustomTrigger& trigger);

    void Load();

    int GetEvents() const { return events_; }
    /// Fires OnChange when different.
    void SetEvents(int events);
    int GetSubject() const { return subject_; }
    /// Statement level is always After.
    void SetSubject(int subject);
    int GetTiming() const { return timing_; }
    QString GetTimingText() const;
    void SetTimingText(const QString& text);
    int GetOrder() const { return order_; }
    void SetOrder(int order) { order_ = order; }
    TASATriggerHeader& Header() { return header_; }
    const TASATriggerHeader& Header() const { return header_; }

    bool IsRowEditable(const QString& row) const;

    std::function<void()> OnChange;

private:
    bool IsOnView() const;

    const TASACustomTrigger& trigger_;
    int events_ = 0;
    int subject_ = 0;
    int timing_ = 0;
    int order_ = 0;
    TASATriggerHeader header_;
};

class TfrmASATriggerProperties : public TfrmObjectProperties {
    Q_OBJECT

public:
    using TfrmObjectProperties::TfrmObjectProperties;
    ~TfrmASATriggerProperties() override;

    TASACustomTrigger* GetTrigger() const;
    TASATriggerMediator& Mediator() const { return *mediator_; }
    bool IsInputComplete() const override;
    QString GetRefusal() const override;
    bool HoldsEdits() const override;
    void ApplyToObject() override;

    /// Offers the columns of the trigger's table for UPDATE OF; the choice goes into the working copy.
    void EditUpdateColumns();
    /// The columns as the "Field list" row shows them.
    QString ColumnsText(const QStringList& columns) const;

protected:
    void AttachObject() override;
    void FillControls() override;
    void UpdateControlStates() override;
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
    void RowEdited(const QString& name) override;

private:
    void ShowMediator();
    /// Takes the ticks of the events row, and says which one goes where the dialect cannot combine them.
    void SetEvents(int ticked);

    std::unique_ptr<TASATriggerMediator> mediator_;
};

} // namespace morvane
