/// An INI file that can be changed and saved: a style file, or the settings of a writer.
#pragma once

#include <QStringList>

#include <optional>

namespace morvane {

/// Names ignore case; sections and keys keep their order.
class TDocIniFile {
public:
    TDocIniFile() = default;
    /// A missing file reads as empty.
    static TDocIniFile Load(const QString& fileName);
    void Save(const QString& fileName) const;

    QStringList SectionNames() const;
    QStringList SectionValues(const QString& section) const;
    std::optional<QString> Read(const QString& section, const QString& key) const;
    void Write(const QString& section, const QString& key, const QString& value);
    void EraseSection(const QString& section);

private:
    struct TEntry {
        QString section;
        QString key;
        QString value;
    };

    qsizetype IndexOf(const QString& section, const QString& key) const;

    QList<TEntry> entries_;
};

/// Writes one section for each style, named by `prefix` and its position, in place of all that the file held.
template <class TStyles>
void SaveStyleFile(const QString& fileName, const QString& prefix, const TStyles& styles) {
    TDocIniFile ini;
    for (size_t index = 0; index < styles.size(); ++index)
        styles[index].SaveToIni(ini, prefix + QString::number(index));
    ini.Save(fileName);
}

/// Appends one style for each section whose name begins with `prefix`.
template <class TStyles>
void LoadStyleFile(const QString& fileName, const QString& prefix, TStyles& styles) {
    const TDocIniFile ini = TDocIniFile::Load(fileName);
    for (const QString& section : ini.SectionNames()) {
        if (section.startsWith(prefix, Qt::CaseInsensitive))
            styles.emplace_back().LoadFromIni(ini, section);
    }
}

} // namespace morvane
