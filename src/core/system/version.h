#pragma once

#include <QString>

#include <optional>

namespace morvane {

/// Packs a version into one comparable number. All parts but the first must stay below 100.
constexpr int MakeVersionNumber(int major, int minor = 0, int release = 0, int build = 0) {
    return major * 1000000 + minor * 10000 + release * 100 + build;
}

/// Whether the packed number is that version or, unless exact, a later one.
constexpr bool IsVersion(int packed, int major, int minor, int release, int build, bool exact) {
    const int wanted = MakeVersionNumber(major, minor, release, build);
    return exact ? packed == wanted : packed >= wanted;
}

/// -1 marks an absent part.
QString FormatVersion(int major, int minor = -1, int release = -1, int build = -1);

/// A server's version: the packed number and the server's own wording.
class TNvVersion {
public:
    TNvVersion() = default;
    explicit TNvVersion(int packed, QString text = {}) : number_(packed), text_(std::move(text)) {}

    int GetNumber() const { return number_; }
    void SetNumber(int packed) { number_ = packed; }
    void SetVersion(int major, int minor, int release, int build) {
        number_ = MakeVersionNumber(major, minor, release, build);
    }
    const QString& Text() const { return text_; }
    void SetText(const QString& text) { text_ = text; }

    int GetMajor() const { return number_ / 1000000; }
    int GetMinor() const { return number_ / 10000 % 100; }
    int GetRelease() const { return number_ / 100 % 100; }
    int GetBuild() const { return number_ % 100; }
    /// Leaves out trailing zeros after the minor part.
    QString ToString() const;

    bool IsExactly(int major, int minor = 0, int release = 0, int build = 0) const {
        return IsVersion(number_, major, minor, release, build, true);
    }
    bool IsAtLeast(int major, int minor = 0, int release = 0, int build = 0) const {
        return IsVersion(number_, major, minor, release, build, false);
    }

private:
    int number_ = 0;
    QString text_;
};

/// Reads major, minor and release from the first three groups of a regular expression. False, with the outputs
/// untouched, when it does not match.
bool ParseVersion(const QString& pattern, const QString& text, bool greedy, int& major, int& minor, int& release);

} // namespace morvane
