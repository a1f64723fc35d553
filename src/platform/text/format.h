/// Fills the "%s" and "%d" places of a message. Messages come from language files, so a wrong one never fails.
#pragma once

#include <QString>
#include <concepts>
#include <initializer_list>
#include <variant>

namespace morvane {

struct TFormatArgument {
    TFormatArgument(const QString& text) : Value(text) {}
    TFormatArgument(QStringView text) : Value(text.toString()) {}
    TFormatArgument(const char* text) : Value(QString(text)) {}
    TFormatArgument(QChar character) : Value(QString(character)) {}
    TFormatArgument(std::integral auto number) : Value(qint64(number)) {}
    TFormatArgument(double number) : Value(number) {}

    std::variant<QString, qint64, double> Value;
};

/// Places are "%" [index ":"] ["-"] [width] ["." precision] and one of s, d, u, x, f, g; "%%" is a percent sign.
/// The precision of an integer is its least number of digits. A place without an argument stays as it is.
QString FormatArguments(QStringView pattern, std::initializer_list<TFormatArgument> arguments);

template <class... TArguments>
QString Format(const QString& pattern, const TArguments&... arguments) {
    return FormatArguments(pattern, {TFormatArgument(arguments)...});
}

} // namespace morvane
