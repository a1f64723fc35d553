/*
 * Lists a column's distinct values, with some fixed entries above them, and turns the user's
 * choice into a filter group for OnApply. Entries are of two sorts: blanks and values have check
 * boxes that add up to one filter, while the others apply a filter of their own on a click and
 * close the popup. Ticks are applied one by one or on OK, depending on ApplyImmediately. Each list
 * item carries its kind and an index, through which it finds its value in values_ or its relative
 * date.
 */
#include "gui/grids/data_grid/column_filter.h"

#include "core/localization/localizer.h"
#include "widgets/guard.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvane {
namespace {

constexpr int kKindRole = Qt::UserRole + 1;
// A position in values_ for a value, the number of the relative date for a relative one, and -1
// for the rest.
constexpr int kIndexRole = Qt::UserRole + 2;

bool IsMoment(TFieldType type) {
    return type == ftDate || type == ftDateTime || type == ftTimeStamp;
}

} // namespace

TColumnFilterPopup::TColumnFilterPopup(const QString& fieldName, TFieldType type, const std::vector<TValue>& values,
                                       const std::vector<TValue>& chosen, const TColumnFilterOptions& options,
                                       QWidget* parent)
    : QFrame(parent, Qt::Popup), fieldName_(fieldName), options_(options),
      days_(options.IgnoreTimePart && (type == ftDateTime || type == ftTimeStamp)), list_(new QListWidget) {
    setFrameShape(QFrame::StyledPanel);
    // Closing deletes the popup, so whoever opened it must not use it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // One entry per value, in the column's order; a moment column that ignores the time lists its days.
    for (const TValue& value : values)
        values_.push_back(days_ ? TValue(value.ToTimestamp().Date) : value);
    // std::unique drops only neighbours that are equal, so the values have to be sorted first, by
    // the same comparison. Moments at 9:00 and 17:00 of one day have already become the same day
    // and leave one entry.
    std::ranges::sort(values_, [](const TValue& left, const TValue& right) { return CompareValues(left, right) < 0; });
    values_.erase(std::unique(values_.begin(), values_.end(),
                              [](const TValue& left, const TValue& right) { return CompareValues(left, right) == 0; }),
                  values_.end());

    filling_ = true;
    const auto add = [this](const QString& text, TItemKind kind, int index = -1, bool checkable = false) {
        auto* item = new QListWidgetItem(text, list_);
        item->setData(kKindRole, kind);
        item->setData(kIndexRole, index);
        if (checkable) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        return item;
    };
    // Two nulls match without a comparison, and a null never matches a value; CompareValues sees
    // only pairs that are both filled.
    const auto isChosen = [&chosen](const TValue& value) {
        return std::ranges::any_of(chosen, [&value](const TValue& each) {
            return each.IsNull() == value.IsNull() && (value.IsNull() || CompareValues(each, value) == 0);
        });
    };
    // Language files name these three by the keys that the filter lists of earlier versions had.
    add(LookupLangString("langcxSFilterBoxAllCaption", "(All)"), ikAll);
    add(LookupLangString("langcxSFilterBoxBlanksCaption", "(Blanks)"), ikBlanks, -1, true)
        ->setCheckState(isChosen({}) ? Qt::Checked : Qt::Unchecked);
    add(LookupLangString("langcxSFilterBoxNonBlanksCaption", "(Non blanks)"), ikNonBlanks);
    // The captions are taken by number, and that number is what Activated later turns back into a
    // TRelativeDate.
    if (options.RelativeDates && IsMoment(type)) {
        const QStringList captions = RelativeDateCaptions();
        for (int kind = 0; kind < kRelativeDateCount; ++kind)
            add(captions[kind], ikRelative, kind);
    }
    // The items store positions in values_, so the list must not be reordered or shortened from
    // here on.
    for (int index = 0; index < int(values_.size()); ++index)
        add(values_[index].ToText(), ikValue, index, true)
            ->setCheckState(isChosen(values_[index]) ? Qt::Checked : Qt::Unchecked);
    filling_ = false;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(list_);
    // With immediate application there are no buttons, since each tick already takes effect.
    if (!options.ApplyImmediately) {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        ok_ = buttons->button(QDialogButtonBox::Ok);
        Connect(buttons, &QDialogButtonBox::accepted, this, &TColumnFilterPopup::Accept);
        Connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
        layout->addWidget(buttons);
    }
    // Clicks serve the mouse and activation serves the Enter key; ticks are reported separately
    // through itemChanged.
    Connect(list_, &QListWidget::itemClicked, this, &TColumnFilterPopup::Activated);
    Connect(list_, &QListWidget::itemActivated, this, &TColumnFilterPopup::Activated);
    Connect(list_, &QListWidget::itemChanged, this, &TColumnFilterPopup::Ticked);
    resize(220, 260);
}

// The first entry with exactly this text, or null if there is none.
QListWidgetItem* TColumnFilterPopup::Item(const QString& text) const {
    const QList<QListWidgetItem*> found = list_->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
}

// Handles the entries without a check box. Blanks and values end in the default case, which
// neither applies nor closes, so that several can be ticked in one go.
void TColumnFilterPopup::Activated(QListWidgetItem* item) {
    switch (item->data(kKindRole).toInt()) {
    // An empty group carries no condition.
    case ikAll: Apply({}); break;
    case ikNonBlanks: Apply({TFilterJoin::And, {{fieldName_, TFilterOperator::IsNotNull, {}}}, {}}); break;
    case ikRelative: {
        // The span is taken relative to the Today passed in the options, and its end is the first
        // day after it.
        const auto [first, next] = RelativeDateSpan(TRelativeDate(item->data(kIndexRole).toInt()), options_.Today);
        Apply(DayFilter(first, next));
        break;
    }
    default: return;
    }
    close();
}

// Sends the complete filter for all current ticks, not just the change.
void TColumnFilterPopup::Ticked() {
    if (!filling_ && options_.ApplyImmediately && OnApply)
        OnApply(TickedFilter());
}

void TColumnFilterPopup::Accept() {
    // Applied before closing, as the ticks are read from the list that goes away with the popup.
    Apply(TickedFilter());
    close();
}

// Includes the first day and excludes the next one. For 5 March the bounds are >= 5 March and < 6
// March, which takes in every time of that day without having to name its last instant.
TFilterGroup TColumnFilterPopup::DayFilter(const TDate& first, const TDate& next) const {
    return {TFilterJoin::And,
            {{fieldName_, TFilterOperator::GreaterOrEqual, first}, {fieldName_, TFilterOperator::Less, next}},
            {}};
}

// Joins the ticked entries with Or. Ticking the blanks and two days gives one IsNull condition and
// two groups, each with the two bounds of its day.
TFilterGroup TColumnFilterPopup::TickedFilter() const {
    TFilterGroup filter{TFilterJoin::Or, {}, {}};
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem* item = list_->item(row);
        // This also passes over the entries without a check box, because an item with no check
        // state reports Unchecked.
        if (item->checkState() != Qt::Checked)
            continue;
        if (item->data(kKindRole).toInt() == ikBlanks) {
            filter.Conditions.push_back({fieldName_, TFilterOperator::IsNull, {}});
            continue;
        }
        const TValue& value = values_.at(item->data(kIndexRole).toInt());
        // A day cannot be tested with Equal, as the column's moments carry a time; it becomes a
        // span up to the next serial day.
        if (days_) {
            const TDate day = value.ToDate();
            filter.Groups.push_back(DayFilter(day, TDate::FromSerial(day.Serial() + 1)));
        } else
            filter.Conditions.push_back({fieldName_, TFilterOperator::Equal, value});
    }
    // A single span stands for itself; the column's filter then reads as its two bounds.
    if (filter.Conditions.empty() && filter.Groups.size() == 1)
        return filter.Groups.front();
    return filter;
}

void TColumnFilterPopup::Apply(const TFilterGroup& filter) {
    if (OnApply)
        OnApply(filter);
}

} // namespace morvane
