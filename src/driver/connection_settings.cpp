/*
 * Reads and edits connection properties kept as name=value lines in a string list; one lookup by
 * name serves reading, replacing and removing, so each of them acts on the first line that
 * matches.
 */
#include "driver/connection_settings.h"

namespace morvane {
namespace {

qsizetype IndexOfProperty(const QStringList& properties, const QString& name) {
    // The '=' is part of the prefix, so a search for "INT" passes over a line such as
    // "INTERVAL=5".
    const QString prefix = name + '=';
    for (qsizetype i = 0; i < properties.size(); ++i)
        if (properties[i].startsWith(prefix, Qt::CaseInsensitive))
            return i;
    return -1;
}

} // namespace

QString TConnectionSettings::Property(const QString& name) const {
    const qsizetype index = IndexOfProperty(Properties, name);
    // One more than the name's length skips the '=' too: for "ASTART=No", mid(7) leaves "No".
    return index < 0 ? QString() : Properties[index].mid(name.size() + 1);
}

void TConnectionSettings::SetProperty(const QString& name, const QString& value) {
    const QString line = name + '=' + value;
    if (const qsizetype index = IndexOfProperty(Properties, name); index >= 0)
        Properties[index] = line;
    else
        Properties.append(line);
}

void TConnectionSettings::RemoveProperty(const QString& name) {
    if (const qsizetype index = IndexOfProperty(Properties, name); index >= 0)
        Properties.removeAt(index);
}

bool TConnectionSettings::IsPropertyYes(const QString& name) const {
    return Property(name).compare(u"YES", Qt::CaseInsensitive) == 0;
}

bool TConnectionSettings::IsBuiltin() const {
    return OdbcConnectionString.isEmpty() &&
           EngineName.trimmed().compare(QLatin1String(kBuiltinEngineName), Qt::CaseInsensitive) == 0;
}

} // namespace morvane
