#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

namespace morvane {

class TPropertySuite;

/// A piece of work that can be handed to whoever runs it.
class IOperation {
public:
    virtual ~IOperation() = default;
    virtual void Execute() = 0;
};

/// An operation that reports its progress and can be stopped: what the progress window runs.
class ICancellableOperation : public IOperation {
public:
    /// Called on the thread that runs the operation. The information may be null.
    using TProgressEvent =
        std::function<void(ICancellableOperation& sender, qint64 position, const TPropertySuite* info)>;

    /// May be called from another thread than the one that executes.
    virtual void Cancel() = 0;

    TProgressEvent OnProgress;

protected:
    void ReportProgress(qint64 position, const TPropertySuite* info = nullptr) {
        if (OnProgress)
            OnProgress(*this, position, info);
    }
};

/// An operation that runs the callback, in a worker section when threaded.
std::unique_ptr<IOperation> CreateOperation(bool threaded, std::function<void()> callback);

class IRefresher {
public:
    virtual ~IRefresher() = default;
    virtual void Refresh() = 0;
};

/// Tells a command whether an object can be refreshed now, and by what.
class IRefreshAbility {
public:
    virtual ~IRefreshAbility() = default;
    virtual bool CanRefresh() const = 0;
    virtual IRefresher& GetRefresher() const = 0;
};

/// Both borrow the refresher.
std::unique_ptr<IRefreshAbility> CreateRefreshAbility(bool canRefresh, IRefresher& refresher);
std::unique_ptr<IOperation> CreateRefreshOperation(IRefresher& refresher);

} // namespace morvane
