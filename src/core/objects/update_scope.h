#pragma once

#include <QtGlobal>

#include <exception>

namespace morvane {

/// Brackets a series of changes with BeginUpdate and EndUpdate: `TUpdateScope update(list);`
template <class Target>
class TUpdateScope {
public:
    explicit TUpdateScope(Target& target) : target_(target) { target_.BeginUpdate(); }
    Q_DISABLE_COPY_MOVE(TUpdateScope)

    // EndUpdate runs listeners, which may raise. Their error goes on unless an earlier one is already on its way.
    ~TUpdateScope() noexcept(false) {
        const bool unwinding = std::uncaught_exceptions() > pendingErrors_;
        try {
            target_.EndUpdate();
        } catch (...) {
            if (!unwinding)
                throw;
        }
    }

private:
    Target& target_;
    int pendingErrors_ = std::uncaught_exceptions();
};

} // namespace morvane
