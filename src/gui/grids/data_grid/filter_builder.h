/// Builds a grid filter from rows of column, operator and value under one join, and shows it as SQL text. The
/// grid's filter dialog shows it, and so can any window that needs a condition on a set of columns.
#pragma once

#include "gui/grids/data_grid/grid_filter.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QPlainTextEdit;
class QVBoxLayout;

namespace morvane {

class TfrmFilterBuilder : public QWidget {
public:
    explicit TfrmFilterBuilder(QWidget* parent = nullptr);

    /// The columns that conditions may name: field names and their captions, in the same order.
    void SetFields(const QStringList& names, const QStringList& captions);
    /// Writes a field's name into the condition's text; by default a name is quoted where it needs it.
    TFilterNameWriter NameWriter;
    /// Turns a typed value into a value of the field's type; by default the text stays text.
    std::function<TValue(const QString& fieldName, const QString& text)> ConvertValue;

    /// Nested groups of the filter are kept as they are, and only its own conditions are shown as rows.
    void SetFilter(const TFilterGroup& filter);
    TFilterGroup Filter() const;
    /// The filter as the text of a condition, as the grid gives it.
    QString FilterText() const;

    int ConditionCount() const { return int(rows_.size()); }
    /// Adds a row for a condition; an empty name takes the first field.
    void AddCondition(const TFilterCondition& condition = {});
    void RemoveCondition(int index);

private:
    struct TConditionRow {
        QWidget* Row;
        QComboBox* Field;
        QComboBox* Operator;
        QComboBox* Value;
    };

    void UpdateText();

    QStringList names_;
    QStringList captions_;
    QComboBox* join_;
    QVBoxLayout* rowsLayout_;
    QPlainTextEdit* text_;
    std::vector<TConditionRow> rows_;
    std::vector<TFilterGroup> keptGroups_;
};

/// The filter builder in a dialog with OK and Cancel; true and the new filter when it was confirmed.
bool ExecuteFilterBuilder(QWidget* parent, const QStringList& names, const QStringList& captions,
                          const std::function<TValue(const QString&, const QString&)>& convert, TFilterGroup& filter);

} // namespace morvane
