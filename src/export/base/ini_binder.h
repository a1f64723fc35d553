/// Lets one list of keys serve for saving and for loading: it is written once, over either of these two classes.
#pragma once

#include "export/base/doc_ini_file.h"

namespace morvane {

class TIniSaver {
public:
    explicit TIniSaver(TDocIniFile& ini, const QString& section = {}) : ini_(ini), section_(section) {}

    void Section(const QString& section) { section_ = section; }
    void Bind(const QString& key, const QString& value) { ini_.Write(section_, key, value); }
    void Bind(const QString& key, int value) { Bind(key, QString::number(value)); }
    void Bind(const QString& key, bool value) { Bind(key, int(value)); }
    void Bind(const QString& key, QChar value);
    template <class TEnum>
    void Bind(const QString& key, TEnum value, TEnum /*last*/) {
        Bind(key, int(value));
    }
    /// A value with a text form of its own.
    template <class T>
    void Bind(const QString& key, T value, QString (*toText)(T), T (*)(const QString&)) {
        Bind(key, toText(value));
    }
    /// A whole section, with the keys "line0", "line1" and so on.
    void BindLines(const QString& section, const QStringList& lines, const QString& keyPrefix = "line");

private:
    TDocIniFile& ini_;
    QString section_;
};

/// A key that is missing or unreadable leaves its value alone.
class TIniLoader {
public:
    explicit TIniLoader(const TDocIniFile& ini, const QString& section = {}) : ini_(ini), section_(section) {}

    void Section(const QString& section) { section_ = section; }
    void Bind(const QString& key, QString& value) const { value = ini_.Read(section_, key).value_or(value); }
    void Bind(const QString& key, int& value) const;
    void Bind(const QString& key, bool& value) const;
    void Bind(const QString& key, QChar& value) const;
    template <class TEnum>
    void Bind(const QString& key, TEnum& value, TEnum last) const {
        int number = value;
        Bind(key, number);
        if (number >= 0 && number <= last)
            value = TEnum(number);
    }
    template <class T>
    void Bind(const QString& key, T& value, QString (*)(T), T (*fromText)(const QString&)) const {
        if (const std::optional<QString> text = ini_.Read(section_, key))
            value = fromText(*text);
    }
    void BindLines(const QString& section, QStringList& lines, const QString& /*keyPrefix*/ = {}) const {
        lines = ini_.SectionValues(section);
    }

private:
    const TDocIniFile& ini_;
    QString section_;
};

} // namespace morvane
