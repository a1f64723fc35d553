#pragma once

#include <QHash>
#include <QStringList>

namespace morvane {

/// An INI or language file read into memory. Names ignore case, keys keep the file's order, and values are taken as
/// they stand: commas and backslashes mean nothing.
class TIniFile {
public:
    TIniFile() = default;
    explicit TIniFile(const QString& text);
    /// Raises EFileError.
    static TIniFile Load(const QString& fileName);

    QStringList SectionNames() const;
    bool SectionExists(const QString& section) const { return FindSection(section) != nullptr; }
    QStringList Keys(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    /// The Read routines give the default for a value that is missing or unreadable.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue = 0) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue = false) const;

private:
    struct TSection {
        QString Name;
        QStringList Keys;
        QHash<QString, QString> Values;
    };

    qsizetype OpenSection(const QString& name);
    const TSection* FindSection(const QString& name) const;

    QList<TSection> sections_;
    QHash<QString, qsizetype> sectionIndexes_;
};

} // namespace morvane
