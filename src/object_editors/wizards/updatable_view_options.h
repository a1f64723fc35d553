/// The options of a generator of updatable views: which changes the view passes on to its table, and the name
/// templates of the view and of its triggers, where "%TableName%" stands for the table's name.
#pragma once

#include "gui/frames/frame_base.h"

namespace morvane {

class TPropertyGrid;

class TfrmUpdatableViewGenerationOptions : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmUpdatableViewGenerationOptions(QWidget* parent = nullptr);

    TPropertyGrid& Grid() const { return *vgOptions_; }

    void SetInsertAbility(bool on);
    void SetUpdateAbility(bool on);
    void SetDeleteAbility(bool on);
    void SetViewNameTemplate(const QString& text);
    void SetInsertTriggerNameTemplate(const QString& text);
    void SetUpdateTriggerNameTemplate(const QString& text);
    void SetDeleteTriggerNameTemplate(const QString& text);
    bool InsertAbility() const;
    bool UpdateAbility() const;
    bool DeleteAbility() const;
    QString ViewNameTemplate() const;
    QString InsertTriggerNameTemplate() const;
    QString UpdateTriggerNameTemplate() const;
    QString DeleteTriggerNameTemplate() const;

    /// Ticks every ability, and names each object by its prefix ("v_", "tr_bi_", "tr_bu_", "tr_bd_") and the table;
    /// in upper case only the prefixes change.
    virtual void SetDefaults(bool upperCase);

private:
    TPropertyGrid* vgOptions_;
};

} // namespace morvane
