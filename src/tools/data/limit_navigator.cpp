/*
 * Builds the select statement for one page of a table and offers the controls to move between
 * pages. TDataLimitNavigator holds offset, limit, order and condition; its setters ignore an
 * unchanged value and otherwise report through OnChange, after which GetSQL gives the new
 * statement. TfrmLimitNavigator passes clicks and the typed limit to whichever navigator is set,
 * and Refresh brings the navigator's state back into the buttons, hints and spin box.
 */
#include "tools/data/limit_navigator.h"

#include "metadata/objects/interfaces.h"
#include "widgets/guard.h"

#include <QHBoxLayout>
#include <QSpinBox>
#include <QToolButton>

namespace morvane {

TDataLimitNavigator::TDataLimitNavigator(const IDataContainer* container, int limit, qint64 recordCount)
    : container_(container), recordCount_(recordCount), limit_(limit) {}

// The order and condition survive only for the same container, since they name its columns. Paging
// always starts again at the first row, and OnChange is not called.
void TDataLimitNavigator::Setup(const IDataContainer* container, qint64 recordCount, int limit) {
    if (container != container_ || !container) {
        order_.clear();
        filter_ = {};
        where_.clear();
    }
    container_ = container;
    recordCount_ = recordCount;
    limit_ = limit;
    fetchAll_ = false;
    offset_ = 0;
}

// The condition has to come before the order. With the condition "ID > 5" and columns NAME
// descending and ID, the statement ends in " WHERE ID > 5 ORDER BY NAME DESC, ID". Both are also
// added to the full select, so they still hold after FetchAll, and both are left out when the
// container doesn't support a paged order.
QString TDataLimitNavigator::GetSQL() const {
    if (!container_)
        return {};
    const QString select = !fetchAll_ && container_->SupportsPagedSelect()
                               ? container_->GetPageSelectStatement(offset_, limit_)
                               : container_->GetSelectAllStatement();
    // The page statement ends with the table's name, so the condition can follow it, as the order can.
    const QString filtered =
        where_.isEmpty() || !container_->SupportsPagedOrder() ? select : select + " WHERE " + where_;
    QStringList items;
    for (const TPageOrder& column : order_)
        items << column.SQLName + (column.Order == Qt::DescendingOrder ? " DESC" : "");
    return items.isEmpty() || !container_->SupportsPagedOrder() ? filtered : filtered + " ORDER BY " + items.join(", ");
}

bool TDataLimitNavigator::CanOrder() const {
    return IsLimited() && container_->SupportsPagedOrder();
}

// Tests the container for null first, and CanOrder relies on that before it uses the pointer.
bool TDataLimitNavigator::IsLimited() const {
    return container_ && container_->SupportsPagedSelect() && !fetchAll_;
}

void TDataLimitNavigator::SetOffset(int offset) {
    if (offset == offset_)
        return;
    // A step back past the start, such as 50 - 100, ends at row 0.
    offset_ = std::max(offset, 0);
    Changed();
}

void TDataLimitNavigator::SetLimit(int limit) {
    if (limit == limit_)
        return;
    limit_ = limit;
    Changed();
}

void TDataLimitNavigator::Last() {
    if (recordCount_ < 0 || limit_ <= 0)
        return;
    // The last page starts at a multiple of the limit. With a limit of 100, 1050 rows give offset
    // 1000, and 1000 rows give 900 rather than an empty page at 1000. No rows give -100, which
    // SetOffset raises to 0.
    const qint64 rest = recordCount_ % limit_;
    SetOffset(int(rest != 0 ? recordCount_ - rest : recordCount_ - limit_));
}

void TDataLimitNavigator::SetOrder(const std::vector<TPageOrder>& order) {
    if (order == order_)
        return;
    order_ = order;
    // An offset counted in the old order points at unrelated rows in the new one.
    offset_ = 0;
    Changed();
}

void TDataLimitNavigator::SetFilter(const TFilterGroup& filter, const QString& where) {
    // The text of the condition alone decides whether anything changed.
    if (where == where_)
        return;
    filter_ = filter;
    where_ = where;
    offset_ = 0;
    Changed();
}

void TDataLimitNavigator::FetchAll() {
    // Offset and limit keep their values, but GetSQL stops using them and IsLimited turns false
    // until Setup clears the flag.
    fetchAll_ = true;
    Changed();
}

void TDataLimitNavigator::Changed() {
    if (OnChange)
        OnChange(*this);
}

QString LimitText(qint64 limit, qint64 offset) {
    return QString("LIMIT %1 OFFSET %2").arg(limit).arg(offset);
}

TfrmLimitNavigator::TfrmLimitNavigator(ILimitNavigator* navigator, QWidget* parent)
    : QWidget(parent), options_(new QWidget), first_(new QToolButton), prior_(new QToolButton), next_(new QToolButton),
      last_(new QToolButton), limit_(new QSpinBox), fetchAll_(new QToolButton) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(options_);
    outer->addStretch();
    auto* layout = new QHBoxLayout(options_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const std::pair<QToolButton*, const char*> buttons[] = {
        {first_, "go-first"}, {prior_, "go-previous"}, {next_, "go-next"}, {last_, "go-last"}};
    for (const auto& [button, icon] : buttons) {
        button->setIcon(QIcon::fromTheme(icon));
        button->setAutoRaise(true);
        // A click leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(false);
        layout->addWidget(button);
    }
    first_->setAccessibleName(tr("First page"));
    prior_->setAccessibleName(tr("Prior page"));
    next_->setAccessibleName(tr("Next page"));
    last_->setAccessibleName(tr("Last page"));
    limit_->setRange(1, 1'000'000'000);
    limit_->setSingleStep(100);
    limit_->setValue(1000);
    limit_->setAlignment(Qt::AlignRight);
    limit_->setToolTip(tr("Limit count"));
    limit_->setAccessibleName(tr("Limit count"));
    // The value is reported when typing ends, so entering 500 doesn't first apply 5 and 50.
    limit_->setKeyboardTracking(false);
    fetchAll_->setText(tr("Fetch all"));
    fetchAll_->setToolTip(tr("Fetch all records"));
    fetchAll_->setAutoRaise(true);
    // Position 2 places the limit between the prior and next buttons.
    layout->insertWidget(2, limit_);
    layout->addWidget(fetchAll_);
    // Makes a click handler that looks up navigator_ when clicked, so SetNavigator needs no new
    // connections. BeforeStep, when set, can refuse the step by returning false.
    const auto act = [this](void (ILimitNavigator::*step)()) {
        return [this, step] {
            if (navigator_ && (!BeforeStep || BeforeStep()))
                (navigator_->*step)();
        };
    };
    Connect(first_, &QToolButton::clicked, this, act(&ILimitNavigator::First));
    Connect(prior_, &QToolButton::clicked, this, act(&ILimitNavigator::Prior));
    Connect(next_, &QToolButton::clicked, this, act(&ILimitNavigator::Next));
    Connect(last_, &QToolButton::clicked, this, act(&ILimitNavigator::Last));
    Connect(fetchAll_, &QToolButton::clicked, this, act(&ILimitNavigator::FetchAll));
    Connect(limit_, &QSpinBox::valueChanged, this, [this](int value) {
        if (navigator_)
            navigator_->SetLimit(value);
    });
    SetNavigator(navigator);
    // SetNavigator returns early when the pointer is the one already held, so this call makes sure
    // that the controls are hidden when there is no navigator.
    Refresh();
}

TfrmLimitNavigator::~TfrmLimitNavigator() {
    // The navigator is borrowed and not deleted. The handlers test this pointer, so a late signal
    // from a child reaches nothing.
    navigator_ = nullptr;
}

void TfrmLimitNavigator::SetNavigator(ILimitNavigator* navigator) {
    if (navigator == navigator_)
        return;
    navigator_ = navigator;
    Refresh();
}

void TfrmLimitNavigator::Refresh() {
    options_->setVisible(navigator_ != nullptr);
    if (!navigator_)
        return;
    // Without it, showing the limit would come back as a user's change: a limit of 0 is shown as
    // 1, the spin box's minimum, and would be set as 1.
    const QSignalBlocker blocker(limit_);
    const qint64 limit = navigator_->GetLimit();
    const qint64 offset = navigator_->GetOffset();
    const qint64 count = navigator_->GetRecordCount();
    limit_->setValue(int(limit));
    first_->setToolTip(LimitText(limit, 0));
    prior_->setToolTip(LimitText(limit, offset < limit ? 0 : offset - limit));
    next_->setToolTip(LimitText(limit, offset + limit));
    if (count < 0 || limit < 1)
        last_->setToolTip("ALL");
    else
        last_->setToolTip(LimitText(limit, count % limit != 0 ? count - count % limit : count - limit));
    UpdateButtons();
}

// Needs a navigator, which Refresh has checked.
void TfrmLimitNavigator::UpdateButtons() {
    const bool limited = navigator_->IsLimited();
    const qint64 offset = navigator_->GetOffset();
    const qint64 count = navigator_->GetRecordCount();
    first_->setEnabled(offset != 0 && limited);
    prior_->setEnabled(offset != 0 && limited);
    // With a limit of 100 and 1000 rows, offset 800 still has a next page and offset 900 has none.
    // A negative count disables everything but the first and prior buttons.
    const bool more = offset + navigator_->GetLimit() < count && limited;
    next_->setEnabled(more);
    last_->setEnabled(more);
    limit_->setEnabled(count >= 0 && limited);
    fetchAll_->setEnabled(count >= 0 && limited);
}

} // namespace morvane
