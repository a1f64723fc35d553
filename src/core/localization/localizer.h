#pragma once

#include <QString>

class QObject;

namespace morvane {

/// The text of a "lang..." key in the active language, or the English default. Safe on any thread, at any time.
QString LookupLangString(const QString& key, const QString& defaultText);

class IStringLocalizer {
public:
    virtual ~IStringLocalizer() = default;
    virtual QString GetString(const QString& key, const QString& defaultText) const = 0;
};

/// Translates single texts and whole forms.
class ILocalizer : public IStringLocalizer {
public:
    /// Translates the text properties of a form or frame and of its named children.
    virtual void LocalizeObject(QObject& component) const = 0;
    /// Marks a component as one that LocalizeObject passes over.
    virtual void ExcludeObject(QObject& component) const = 0;
};

/// A form or frame that has to adjust itself once it is translated.
class ILocalizedObject {
public:
    virtual ~ILocalizedObject() = default;
    virtual void AfterLocalize() = 0;
};

/// The shared localizer that answers every default and translates nothing.
ILocalizer& GetNullLocalizer();

/// The localizer of the common data module while there is one, otherwise the null localizer.
ILocalizer& GetLocalizer();

} // namespace morvane
