#include "core/tasks/operation.h"

#include "core/tasks/worker_section.h"

namespace morvane {
namespace {

class TSimpleOperation : public IOperation {
public:
    explicit TSimpleOperation(std::function<void()> callback) : callback_(std::move(callback)) {}
    void Execute() override { callback_(); }

private:
    std::function<void()> callback_;
};

class TRefreshAbility : public IRefreshAbility {
public:
    TRefreshAbility(bool canRefresh, IRefresher& refresher) : canRefresh_(canRefresh), refresher_(refresher) {}
    bool CanRefresh() const override { return canRefresh_; }
    IRefresher& GetRefresher() const override { return refresher_; }

private:
    bool canRefresh_;
    IRefresher& refresher_;
};

} // namespace

std::unique_ptr<IOperation> CreateOperation(bool threaded, std::function<void()> callback) {
    MORVANE_ASSERT(callback != nullptr);
    if (threaded)
        return std::make_unique<TSimpleOperation>([block = std::move(callback)] { RunInWorkerSection(block); });
    return std::make_unique<TSimpleOperation>(std::move(callback));
}

std::unique_ptr<IRefreshAbility> CreateRefreshAbility(bool canRefresh, IRefresher& refresher) {
    return std::make_unique<TRefreshAbility>(canRefresh, refresher);
}

std::unique_ptr<IOperation> CreateRefreshOperation(IRefresher& refresher) {
    return CreateOperation(false, [&refresher] { refresher.Refresh(); });
}

} // namespace morvane
