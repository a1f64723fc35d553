/// Builds a grid filter from rows of column, operator and value under one join, with nested groups under joins of
/// their own, and shows it as SQL text. The grid's filter dialog shows it, and so can any window that needs a
/// condition on a set of columns.
#pragma once

#include "gui/grids/data_grid/grid_filter.h"

#include <QFrame>
#include <QWidget>
#include <functional>

class QComboBox;
class QPlainTextEdit;
class QVBoxLayout;

namespace morvane {

class TfrmFilterBuilder;

/// One group of the builder: its join, its conditions and the groups nested in it.
class TFilterGroupEditor : public QFrame {
public:
    TFilterGroupEditor(const TfrmFilterBuilder& builder, bool nested, QWidget* parent = nullptr);

    void SetGroup(const TFilterGroup& group);
    /// Conditions without a value and empty groups are left out.
    TFilterGroup Group() const;
    void SetJoin(TFilterJoin join);

    int ConditionCount() const { return int(rows_.size()); }
    /// Adds a row for a condition; an empty name takes the first field.
    void AddCondition(const TFilterCondition& condition = {});
    void RemoveCondition(int index);
    int GroupCount() const { return int(groups_.size()); }
    TFilterGroupEditor& GroupAt(int index) const { return *groups_.at(index); }
    /// A nested group, by default one of alternatives (OR) with one condition to fill in.
    TFilterGroupEditor& AddGroup(const TFilterGroup& group = {TFilterJoin::Or, {{}}, {}});
    void RemoveGroup(int index);

    /// After every change of the group or of a group in it.
    std::function<void()> OnChanged;

private:
    struct TConditionRow {
        QWidget* Row;
        QComboBox* Field;
        QComboBox* Operator;
        QComboBox* Value;
    };

    void Changed();

    const TfrmFilterBuilder& builder_;
    QComboBox* join_;
    QVBoxLayout* conditionsLayout_;
    QVBoxLayout* groupsLayout_;
    std::vector<TConditionRow> rows_;
    std::vector<TFilterGroupEditor*> groups_;
};

class TfrmFilterBuilder : public QWidget {
public:
    explicit TfrmFilterBuilder(QWidget* parent = nullptr);

    /// The columns that conditions may name: field names and their captions, in the same order.
    void SetFields(const QStringList& names, const QStringList& captions);
    const QStringList& FieldNames() const { return names_; }
    const QStringList& FieldCaptions() const { return captions_; }
    /// Turns a typed value into a value of the field's type; by default the text stays text.
    std::function<TValue(const QString& fieldName, const QString& text)> ConvertValue;
    /// Writes a field's name into the condition's text; by default a name is quoted where it needs it.
    TFilterNameWriter NameWriter;

    void SetFilter(const TFilterGroup& filter);
    TFilterGroup Filter() const;
    /// The filter as the text of a condition, as the grid gives it.
    QString FilterText() const;

    /// The outermost group, whose conditions the rows below the join show.
    TFilterGroupEditor& Root() const { return *root_; }
    int ConditionCount() const { return root_->ConditionCount(); }
    void AddCondition(const TFilterCondition& condition = {}) { root_->AddCondition(condition); }
    void RemoveCondition(int index) { root_->RemoveCondition(index); }

private:
    void UpdateText();

    QStringList names_;
    QStringList captions_;
    TFilterGroupEditor* root_;
    QPlainTextEdit* text_;
};

/// The filter builder in a dialog with OK and Cancel; true and the new filter when it was confirmed.
bool ExecuteFilterBuilder(QWidget* parent, const QStringList& names, const QStringList& captions,
                          const std::function<TValue(const QString&, const QString&)>& convert, TFilterGroup& filter);

} // namespace morvane
