/// The drop-down of a column header's filter button: the column's values to tick, the blanks, all rows that have a
/// value, and for dates the spans that count from today. Ticks apply at once or on OK, as the grid is set.
#pragma once

#include "gui/grids/data_grid/grid_filter.h"
#include "platform/data/field.h"

#include <QFrame>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace morvane {

struct TColumnFilterOptions {
    /// Each tick filters the rows; otherwise the OK button does.
    bool ApplyImmediately = false;
    /// A date column offers Today, Yesterday, This week and the rest.
    bool RelativeDates = false;
    /// A moment column lists its days, and a day filters the whole of it.
    bool IgnoreTimePart = false;
    TDate Today;
};

class TColumnFilterPopup : public QFrame {
public:
    /// The values are those of the column's rows, in any order and with repeats; chosen are those ticked now.
    TColumnFilterPopup(const QString& fieldName, TFieldType type, const std::vector<TValue>& values,
                       const std::vector<TValue>& chosen, const TColumnFilterOptions& options,
                       QWidget* parent = nullptr);

    /// The column's filter that the user chose; an empty group shows all rows again.
    std::function<void(const TFilterGroup& filter)> OnApply;

    QListWidget& List() const { return *list_; }
    /// The item of a caption: "(All)", "(Blanks)", a value's text, "Today".
    QListWidgetItem* Item(const QString& text) const;
    /// Applies the ticked values and closes, as OK does.
    void Accept();

private:
    enum TItemKind { ikAll, ikBlanks, ikNonBlanks, ikRelative, ikValue };

    void Activated(QListWidgetItem* item);
    void Ticked();
    /// The ticked values joined by OR.
    TFilterGroup TickedFilter() const;
    TFilterGroup DayFilter(const TDate& first, const TDate& next) const;
    void Apply(const TFilterGroup& filter);

    QString fieldName_;
    TColumnFilterOptions options_;
    bool days_ = false;
    std::vector<TValue> values_;
    QListWidget* list_;
    QPushButton* ok_ = nullptr;
    bool filling_ = false;
};

} // namespace morvane
