/// Rows of a table or view fetched a page at a time: the navigator keeps the page size, the offset, the fetch-all
/// switch and the total, and writes the SELECT of the current page; the paging bar moves it.
#pragma once

#include "gui/grids/data_grid/grid_filter.h"

#include <QWidget>
#include <functional>
#include <vector>

class QSpinBox;
class QToolButton;

namespace morvane {

class IDataContainer;

/// One column of the order in which the server hands out the pages.
struct TPageOrder {
    QString FieldName;
    /// The column's name as the dialect writes it in an ORDER BY.
    QString SQLName;
    Qt::SortOrder Order = Qt::AscendingOrder;
    /// A key column after the chosen ones, so that rows with equal values keep one place across the pages; the
    /// header shows no mark for it.
    bool TieBreak = false;

    bool operator==(const TPageOrder&) const = default;
};

class ILimitNavigator {
public:
    virtual ~ILimitNavigator() = default;
    virtual int GetLimit() const = 0;
    /// A change is announced when the size differs.
    virtual void SetLimit(int limit) = 0;
    /// The rows are fetched a page at a time.
    virtual bool IsLimited() const = 0;
    virtual int GetOffset() const = 0;
    /// Negative when no count is available.
    virtual qint64 GetRecordCount() const = 0;
    virtual void First() = 0;
    virtual void Last() = 0;
    virtual void Prior() = 0;
    virtual void Next() = 0;
    virtual void FetchAll() = 0;
    /// A page holds only some of the rows, so the server sorts them all before it cuts the page; a new order starts
    /// again at the first page.
    virtual void SetOrder(const std::vector<TPageOrder>& /*order*/) {}
    virtual std::vector<TPageOrder> GetOrder() const { return {}; }
    /// Whether the server sorts the pages; when not, the grid sorts the rows that it holds.
    virtual bool CanOrder() const { return false; }
    /// The server filters the rows before it cuts the pages, by the condition in the dialect (empty for all
    /// rows); the filter is what the grid shows of it. A new filter starts again at the first page.
    virtual void SetFilter(const TFilterGroup& /*filter*/, const QString& /*where*/) {}
    virtual TFilterGroup GetFilter() const { return {}; }
};

class TDataLimitNavigator : public ILimitNavigator {
public:
    /// Borrows the container.
    TDataLimitNavigator(const IDataContainer* container, int limit, qint64 recordCount);
    /// Back to the first page with paging on; announces nothing. Another object starts in its own order; the same
    /// one, read again, keeps the order that the user chose.
    void Setup(const IDataContainer* container, qint64 recordCount, int limit);

    /// The SELECT of the current page, or of every row when paging is off or the container cannot page.
    QString GetSQL() const;
    void SetOffset(int offset);

    int GetLimit() const override { return limit_; }
    void SetLimit(int limit) override;
    bool IsLimited() const override;
    int GetOffset() const override { return offset_; }
    qint64 GetRecordCount() const override { return recordCount_; }
    void First() override { SetOffset(0); }
    void Last() override;
    void Prior() override { SetOffset(offset_ - limit_); }
    void Next() override { SetOffset(offset_ + limit_); }
    void FetchAll() override;
    void SetOrder(const std::vector<TPageOrder>& order) override;
    std::vector<TPageOrder> GetOrder() const override { return order_; }
    bool CanOrder() const override;
    void SetFilter(const TFilterGroup& filter, const QString& where) override;
    TFilterGroup GetFilter() const override { return filter_; }
    /// The condition of the filter as the server runs it; empty for all rows.
    const QString& GetWhere() const { return where_; }
    const IDataContainer* GetContainer() const { return container_; }
    void SetRecordCount(qint64 count) { recordCount_ = count; }
    /// Paging off with no announcement, for a Setup whose rows are grouped: a group covers every row.
    void KeepFetchingAll() { fetchAll_ = true; }

    /// After every change of the offset, the limit, the order or the fetch-all switch; the owner runs GetSQL again.
    std::function<void(TDataLimitNavigator&)> OnChange;

private:
    void Changed();

    const IDataContainer* container_;
    int offset_ = 0;
    bool fetchAll_ = false;
    qint64 recordCount_;
    int limit_;
    std::vector<TPageOrder> order_;
    TFilterGroup filter_;
    QString where_;
};

/// "LIMIT 1000 OFFSET 2000".
QString LimitText(qint64 limit, qint64 offset);

/// The paging bar: First, Prior, Next and Last with the LIMIT and OFFSET of their target pages as hints, the page
/// size and Fetch all.
class TfrmLimitNavigator : public QWidget {
public:
    explicit TfrmLimitNavigator(ILimitNavigator* navigator, QWidget* parent = nullptr);
    ~TfrmLimitNavigator() override;

    ILimitNavigator* Navigator() const { return navigator_; }
    /// Borrows the navigator; a new one refreshes the bar.
    void SetNavigator(ILimitNavigator* navigator);
    void Refresh();
    /// Runs before the navigator moves to other rows; false keeps it where it is.
    std::function<bool()> BeforeStep;

    QToolButton& FirstButton() const { return *first_; }
    QToolButton& PriorButton() const { return *prior_; }
    QToolButton& NextButton() const { return *next_; }
    QToolButton& LastButton() const { return *last_; }
    QToolButton& FetchAllButton() const { return *fetchAll_; }
    QSpinBox& LimitEdit() const { return *limit_; }

private:
    void UpdateButtons();

    ILimitNavigator* navigator_ = nullptr;
    QWidget* options_;
    QToolButton* first_;
    QToolButton* prior_;
    QToolButton* next_;
    QToolButton* last_;
    QSpinBox* limit_;
    QToolButton* fetchAll_;
};

} // namespace morvane
