/*
 * Callbacks are wrapped as object filters, and the filter that accepts everything is one shared
 * instance built the same way.
 */
#include "core/objects/accepter.h"

#include "platform/errors.h"

namespace morvane {
namespace {

class TSimpleAccepter : public IObjectAccepter {
public:
    explicit TSimpleAccepter(std::function<bool(QObject*)> callback) : callback_(std::move(callback)) {}
    bool Accept(QObject* object) const override { return callback_(object); }

private:
    std::function<bool(QObject*)> callback_;
};

} // namespace

std::shared_ptr<IObjectAccepter> GetNullObjectAccepter() {
    static const auto accepter = CreateSimpleAccepter([](QObject*) { return true; });
    return accepter;
}

std::shared_ptr<IObjectAccepter> CreateSimpleAccepter(std::function<bool(QObject*)> callback) {
    // Calling an empty std::function throws, so it is caught here at creation and not at some
    // later Accept.
    MORVANE_ASSERT(callback != nullptr);
    return std::make_shared<TSimpleAccepter>(std::move(callback));
}

} // namespace morvane
