#include "core/system/version.h"

#include "core/text/regular_expression.h"
#include "platform/text/format.h"

namespace morvane {

QString FormatVersion(int major, int minor, int release, int build) {
    if (build != -1)
        return Format("%d.%d.%d.%d", major, minor, release, build);
    if (release != -1)
        return Format("%d.%d.%d", major, minor, release);
    return minor == -1 ? QString::number(major) : Format("%d.%d", major, minor);
}

QString TNvVersion::ToString() const {
    const bool hasBuild = GetBuild() != 0;
    return FormatVersion(GetMajor(), GetMinor(), hasBuild || GetRelease() != 0 ? GetRelease() : -1,
                         hasBuild ? GetBuild() : -1);
}

bool ParseVersion(const QString& pattern, const QString& text, bool greedy, int& major, int& minor, int& release) {
    TRegularExpression expression(pattern);
    if (!greedy)
        expression.ExcludeOption(reGreedy);
    if (!expression.Exec(text))
        return false;
    major = expression.Match(1).toInt();
    minor = expression.Match(2).toInt();
    release = expression.Match(3).toInt();
    return true;
}

} // namespace morvane
