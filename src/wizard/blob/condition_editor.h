#pragma once

#include "gui/frames/titles.h"

namespace morvane {

class TfrmEdit;
class TMetaFieldContainer;

/// Edits a WHERE condition on a table, and lets the user try it.
class TfrmConditionEditor : public TfrmTitled {
    Q_OBJECT

public:
    TfrmConditionEditor(TMetaFieldContainer& table, const QString& condition, QWidget* parent = nullptr);

    QString GetCondition() const;
    QSize sizeHint() const override { return {560, 320}; }

private:
    void TestCondition() const;

    TMetaFieldContainer& table_;
    TfrmEdit* editor_;
};

} // namespace morvane
