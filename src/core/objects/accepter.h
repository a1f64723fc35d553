#pragma once

#include <functional>
#include <memory>

class QObject;

namespace morvane {

/// A filter over objects.
class IObjectAccepter {
public:
    virtual ~IObjectAccepter() = default;
    virtual bool Accept(QObject* object) const = 0;
};

/// The shared accepter that accepts every object.
std::shared_ptr<IObjectAccepter> GetNullObjectAccepter();
std::shared_ptr<IObjectAccepter> CreateSimpleAccepter(std::function<bool(QObject*)> callback);

} // namespace morvane
