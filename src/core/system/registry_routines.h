#pragma once

#include <QStringList>

class QIODevice;

namespace morvane {

/// Single values, recent-item lists and exports of the registry.
bool RegistryKeyExists(const QString& key);
void DeleteRegistryKey(const QString& key);
void WriteRegistryString(const QString& key, const QString& name, const QString& value, bool deleteWhenEmpty = false);
void WriteRegistryInteger(const QString& key, const QString& name, int value);
int ReadRegistryInteger(const QString& key, const QString& name, int defaultValue);

/// Makes a text fit to be the name of one key: no backslashes, at most 254 characters.
QString EscapeBackslashes(const QString& name);
QString UnescapeBackslashes(const QString& name);

QStringList LoadMRUList(const QString& key);
/// Puts the item first in the list, drops blank items and all beyond the tenth, and stores the list.
void SaveMRUList(QStringList& list, const QString& item, const QString& key);

/// Appends the key as REGEDIT4 text; a missing key writes nothing.
void ExportRegistryKey(QIODevice& stream, const QString& key, bool includeSubKeys);

} // namespace morvane
