/*
 * Holds the parts of the two binders that are not inline: characters go through the text forms of
 * ExportCharToText, and numbers are checked before they replace a value.
 */
#include "export/base/ini_binder.h"

#include "export/base/export_routines.h"

namespace morvane {

void TIniSaver::Bind(const QString& key, QChar value) {
    Bind(key, value, ExportCharToText, ExportTextToChar);
}

void TIniSaver::BindLines(const QString& section, const QStringList& lines, const QString& keyPrefix) {
    // Without this, saving three lines over five would leave "line3" and "line4" behind.
    ini_.EraseSection(section);
    for (qsizetype index = 0; index < lines.size(); ++index)
        ini_.Write(section, keyPrefix + QString::number(index), lines[index]);
}

void TIniLoader::Bind(const QString& key, int& value) const {
    bool isNumber = false;
    const int number = ini_.Read(section_, key).value_or(QString()).toInt(&isNumber);
    // An empty or missing text fails the conversion too, so the old value stays.
    if (isNumber)
        value = number;
}

void TIniLoader::Bind(const QString& key, bool& value) const {
    // Starts from the current value, so that an unreadable key gives it back unchanged.
    int number = value;
    Bind(key, number);
    value = number != 0;
}

void TIniLoader::Bind(const QString& key, QChar& value) const {
    Bind(key, value, ExportCharToText, ExportTextToChar);
}

} // namespace morvane
