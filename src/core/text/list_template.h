#pragma once

#include <QString>

#include <functional>

namespace morvane {

/// Turns a list of objects into one text, a line for each. In the template "{Name}" stands for a property's value,
/// and ">>" after it pads that value to the longest in the list.
class TSTParser {
public:
    using TValueSource = std::function<QString(int index, const QString& field)>;

    /// Optional. An object that it refuses gives no values, only the template's literal text.
    std::function<bool(int index)> Filter;
    /// Optional; may change a value.
    std::function<void(const QString& field, QString& value)> Transform;

    /// Blank lines are left out.
    QString Execute(const QString& lineTemplate, int count, const TValueSource& valueOf,
                    const QString& separator) const;

private:
    void AppendField(QStringList& lines, const QString& field, bool aligned, const TValueSource& valueOf) const;
};

} // namespace morvane
