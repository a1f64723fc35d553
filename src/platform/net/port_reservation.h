#pragma once

#include <memory>

class QLockFile;

namespace morvane {

/// Claims a local port number among all running instances of the program, for as long as the object lives.
class TPortReservation {
public:
    /// Takes the first number from `firstPort` upward that no other reservation holds.
    explicit TPortReservation(int firstPort);
    ~TPortReservation();

    int Port() const { return port_; }

private:
    std::unique_ptr<QLockFile> lock_;
    int port_;
};

} // namespace morvane
