/*
 * Parses the whole text once, in the constructor, into sections that hold their keys in order and
 * their values by lower-case key. Lookups go through FindSection, so a missing section acts like
 * an empty one. The typed readers convert what ReadString finds.
 */
#include "core/io/ini_file.h"

#include "core/io/text_file.h"
#include "core/text/conversions.h"
#include "core/text/lines.h"
#include "platform/files/file.h"

namespace morvane {

TIniFile::TIniFile(const QString& text) {
    // Stays -1 until the first section opens; values before it are ignored.
    qsizetype current = -1;
    for (const QString& rawLine : SplitLines(text)) {
        const QString line = TrimLineBreaks(rawLine);
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A section that appears again is continued, not replaced.
            current = OpenSection(line.sliced(1).chopped(1).trimmed());
        } else if (current >= 0 && equals > 0 && !line.startsWith(u';')) {
            TSection& section = sections_[current];
            // Blanks around "=" are dropped, while those at the end of the value stay.
            const QString key = TrimRight(line.first(equals));
            // The first of several equal keys wins: after "A=1", the line "a=2" changes nothing.
            if (section.Values.contains(key.toLower()))
                continue;
            section.Keys.append(key);
            section.Values.insert(key.toLower(), TrimLeft(line.sliced(equals + 1)));
        }
    }
}

TIniFile TIniFile::Load(const QString& fileName) {
    return TIniFile(DecodeUnlabelledText(ReadWholeFile(fileName)));
}

QStringList TIniFile::SectionNames() const {
    QStringList names;
    for (const TSection& section : sections_)
        names.append(section.Name);
    return names;
}

QStringList TIniFile::Keys(const QString& section) const {
    const TSection* found = FindSection(section);
    return found ? found->Keys : QStringList();
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    const TSection* found = FindSection(section);
    return found && found->Values.contains(key.toLower());
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const TSection* found = FindSection(section);
    // The default is for a missing key only; a key with nothing after "=" gives the empty text.
    return found ? found->Values.value(key.toLower(), defaultValue) : defaultValue;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    return StrToIntDef(ReadString(section, key), defaultValue);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return TryStrToBool(ReadString(section, key)).value_or(defaultValue);
}

qsizetype TIniFile::OpenSection(const QString& name) {
    if (!SectionExists(name)) {
        // The index is the size before the append, so this must come first. The name keeps its
        // first spelling for SectionNames.
        sectionIndexes_.insert(name.toLower(), sections_.size());
        sections_.append({name, {}, {}});
    }
    return sectionIndexes_.value(name.toLower());
}

const TIniFile::TSection* TIniFile::FindSection(const QString& name) const {
    const qsizetype index = sectionIndexes_.value(name.toLower(), -1);
    return index < 0 ? nullptr : &sections_[index];
}

} // namespace morvane
