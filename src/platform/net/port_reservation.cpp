#include "platform/net/port_reservation.h"

#include "platform/errors.h"

#include <QDir>
#include <QLockFile>

namespace morvane {

namespace {

constexpr int kLastPort = 65535;

} // namespace

TPortReservation::TPortReservation(int firstPort) : port_(firstPort) {
    for (; port_ <= kLastPort; ++port_) {
        lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(QString("morvane-port%1.lock").arg(port_)));
        // A tunnel may stay open for days: only the death of its process frees the port.
        lock_->setStaleLockTime(0);
        if (lock_->tryLock())
            return;
    }
    throw EError("No local port is free for the tunnel");
}

TPortReservation::~TPortReservation() = default;

} // namespace morvane
