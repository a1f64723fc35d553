/*
 * Keeps the settings as one flat list of section, key and value entries and converts it to and
 * from INI text. A section exists only through its entries, so one without keys is not kept.
 * Reading and writing go through the same case-insensitive search, which keeps each pair of
 * section and key unique. Load and Save undo each other's quoting, so that values with outer
 * blanks or quotes survive the round trip.
 */
#include "export/base/doc_ini_file.h"

#include "core/io/ini_file.h"
#include "core/text/lines.h"
#include "core/text/strings.h"
#include "platform/files/file.h"
#include "platform/text/code_page.h"

namespace morvane {
namespace {

bool IsQuoted(const QString& value) {
    // The length test keeps a lone quote character from counting as both ends of a pair.
    return value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
}

/// Reading drops outer blanks, then one pair of quotes.
QString Protected(const QString& value) {
    // A value that already has quotes gets a second pair, because reading strips one: "a" is
    // stored as ""a"" and comes back as "a".
    return value != value.trimmed() || IsQuoted(value) ? u'"' + value + u'"' : value;
}

QString Unprotected(const QString& value) {
    return IsQuoted(value) ? value.sliced(1, value.size() - 2) : value;
}

} // namespace

TDocIniFile TDocIniFile::Load(const QString& fileName) {
    TDocIniFile ini;
    if (!QFile::exists(fileName))
        return ini;
    const TIniFile file = TIniFile::Load(fileName);
    for (const QString& section : file.SectionNames()) {
        for (const QString& key : file.Keys(section))
            ini.Write(section, key, Unprotected(file.ReadString(section, key)));
    }
    return ini;
}

void TDocIniFile::Save(const QString& fileName) const {
    QStringList lines;
    for (const QString& section : SectionNames()) {
        lines.append(u'[' + section + u']');
        // Entries of one section need not be neighbours, since Write appends new keys at the end
        // of the list. Writing to A, B and A again still gives one [A] block with both keys,
        // followed by [B].
        for (const TEntry& entry : entries_) {
            if (SameText(entry.section, section))
                lines.append(entry.key + u'=' + Protected(entry.value));
        }
    }
    const QString text = LinesToText(lines);
    // The whole text is tested at once: a single character that the ANSI code page lacks switches
    // the file to UTF-8.
    const int codePage = CanEncodeInCodePage(text, kCodePageAnsi) ? kCodePageAnsi : kCodePageUtf8;
    ReplaceFile(fileName, ByteOrderMark(codePage) + EncodeText(text, codePage));
}

QStringList TDocIniFile::SectionNames() const {
    QStringList names;
    for (const TEntry& entry : entries_) {
        // The first spelling of a section name is the one that is listed and saved.
        if (!names.contains(entry.section, Qt::CaseInsensitive))
            names.append(entry.section);
    }
    return names;
}

QStringList TDocIniFile::SectionValues(const QString& section) const {
    QStringList values;
    for (const TEntry& entry : entries_) {
        if (SameText(entry.section, section))
            values.append(entry.value);
    }
    return values;
}

qsizetype TDocIniFile::IndexOf(const QString& section, const QString& key) const {
    const auto found = std::ranges::find_if(
        entries_, [&](const TEntry& entry) { return SameText(entry.section, section) && SameText(entry.key, key); });
    return found == entries_.end() ? -1 : found - entries_.begin();
}

std::optional<QString> TDocIniFile::Read(const QString& section, const QString& key) const {
    const qsizetype index = IndexOf(section, key);
    // No value means that the key is missing; a key with an empty value gives an empty string.
    return index < 0 ? std::nullopt : std::optional(entries_[index].value);
}

void TDocIniFile::Write(const QString& section, const QString& key, const QString& value) {
    // An existing entry keeps its place and the spelling of its names; only the value changes.
    if (const qsizetype index = IndexOf(section, key); index >= 0)
        entries_[index].value = value;
    else
        entries_.append({section, key, value});
}

void TDocIniFile::EraseSection(const QString& section) {
    entries_.removeIf([&](const TEntry& entry) { return SameText(entry.section, section); });
}

} // namespace morvane
