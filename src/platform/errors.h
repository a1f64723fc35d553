/// The base of every failure that Morvane raises, and the failures of the platform layer.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <source_location>

namespace morvane {

class EError : public std::exception {
public:
    explicit EError(const QString& message) : message_(message), utf8_(message.toUtf8()) {}

    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

/// Ends an action on the user's wish: nobody reports it.
class EAbort : public EError {
public:
    explicit EAbort(const QString& message = "Operation aborted") : EError(message) {}
};

class EAssertionFailed : public EError {
public:
    using EError::EError;
};

/// A text or value that cannot become the type that was asked for.
class EConvertError : public EError {
public:
    using EError::EError;
};

/// A file that cannot be opened, read, written or closed. The message names it.
class EFileError : public EError {
public:
    using EError::EError;
};

/// The message of any exception, ours or the standard library's.
QString ErrorMessage(const std::exception& error);

[[noreturn]] void FailAssertion(const QString& what, std::source_location where = std::source_location::current());

} // namespace morvane

/// Checks an internal assumption, in release builds too.
#define MORVANE_ASSERT(...) ((__VA_ARGS__) ? void() : ::morvane::FailAssertion(#__VA_ARGS__))
