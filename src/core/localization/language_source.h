#pragma once

#include "core/localization/localizer.h"
#include "core/settings/common_options.h"

#include <QMutex>

#include <optional>

namespace morvane {

class TIniFile;

/// The language files that can be chosen, and the texts of the active one. Lookups are safe on any thread.
class TLanguageSource {
public:
    const QList<TAppLanguage>& Languages() const { return languages_; }
    /// Leaves no language active. Of languages with one name, the last one's file is taken.
    void SetLanguages(const QList<TAppLanguage>& languages);

    /// -1 is none. A file that cannot be read translates nothing.
    int ActiveLanguage() const { return activeLanguage_; }
    void SetActiveLanguage(int index);

    bool HasSection(const QString& section) const;
    /// Nothing when the active language does not have the key.
    std::optional<QString> Find(const QString& section, const QString& key) const;

private:
    QList<TAppLanguage> languages_;
    int activeLanguage_ = -1;
    mutable QMutex mutex_;
    std::shared_ptr<const TIniFile> texts_;
};

/// Translates from a language source. A form's texts stand in the section named like its class, under keys such as
/// "btnOk.Caption"; the form's own are plain "Caption" and "Hint".
class TQLocalizer : public ILocalizer {
public:
    explicit TQLocalizer(const TLanguageSource& source) : source_(source) {}

    QString GetString(const QString& key, const QString& defaultText) const override;
    void LocalizeObject(QObject& component) const override;
    void ExcludeObject(QObject& component) const override;

private:
    void LocalizeTree(QObject& object, const QString& section, const QString& keyPrefix) const;
    void TranslateProperties(QObject& object, const QString& section, const QString& keyPrefix) const;

    const TLanguageSource& source_;
};

/// The name that a language file gives itself, or else one made from the file's name.
QString ReadLanguageName(const QString& fileName);

} // namespace morvane
