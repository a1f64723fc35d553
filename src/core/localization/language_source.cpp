/*
 * TLanguageSource keeps the list of languages and the parsed file of the active one, and
 * TQLocalizer looks texts up in it. LocalizeObject takes the section from the class name and walks
 * down the children, setting those Qt properties for which the section has a key. The mutex guards
 * the swap of the parsed file against lookups from other threads. Changing the language does not
 * touch objects that are already translated; they have to be localized again.
 */
#include "core/localization/language_source.h"

#include "core/errors.h"
#include "core/io/files.h"
#include "core/io/ini_file.h"
#include "core/text/lines.h"
#include "core/text/strings.h"

#include <QRegularExpression>
#include <QVariant>

namespace morvane {
namespace {

constexpr char kTagProperty[] = "tag";
constexpr int kExcludedTag = 2;

/// The names that language files give the texts of a control, and the Qt properties that hold them.
constexpr std::pair<const char*, const char*> kTranslatedProperties[] = {{"Caption", "text"},
                                                                         {"Caption", "title"},
                                                                         {"Hint", "toolTip"},
                                                                         {"Text", "text"},
                                                                         {"Lines", "plainText"},
                                                                         {"Items", "items"},
                                                                         {"Strings", "strings"},
                                                                         {"Title", "title"},
                                                                         {"LeftCaption", "leftCaption"},
                                                                         {"RightCaption", "rightCaption"},
                                                                         {"ButtonCaptions", "buttonCaptions"},
                                                                         {"Filter", "filter"},
                                                                         {"Tabs", "tabs"},
                                                                         {"Comments", "comments"},
                                                                         {"Description", "description"},
                                                                         {"EmptySelectionText", "placeholderText"},
                                                                         {"Caption", "windowTitle"}};

/// Reads the quoted form: pieces in double quotes with characters such as #13#10 between them. Anything else is plain.
QString DecodeValue(const QString& value) {
    // \G makes each piece start where the last one ended, so matching stops at the first foreign
    // character. The value "One"#13#10"Two" becomes two lines, and a doubled quote inside a piece
    // becomes a single one.
    static const QRegularExpression piece(R"re(\G(?:"((?:[^"]|"")*+)"|#(\d{1,5})))re");
    QString text;
    qsizetype end = 0;
    for (const QRegularExpressionMatch& match : piece.globalMatch(value)) {
        const bool isCode = match.hasCaptured(2);
        text += isCode ? QString(QChar(match.captured(2).toUShort())) : match.captured(1).replace("\"\"", "\"");
        end = match.capturedEnd();
    }
    // Unless the pieces cover the whole value, it is returned untouched: in "OK" now, matching
    // ends at 4 of 8 characters, so the quotes stay.
    return end == value.size() ? text : value;
}

TIniFile LoadOrEmpty(const QString& fileName) {
    try {
        return TIniFile::Load(fileName);
    } catch (const EFileError&) {
        return {};
    }
}

bool IsExcluded(const QObject& object) {
    return object.property(kTagProperty).toInt() & kExcludedTag;
}

QString SectionOf(const QObject& form) {
    // Language files name sections without the namespace: morvane::TMainForm is looked up as
    // TMainForm.
    return QString(form.metaObject()->className()).section("::", -1);
}

} // namespace

void TLanguageSource::SetLanguages(const QList<TAppLanguage>& languages) {
    // The active index refers to the old list, so it is dropped before the list changes.
    SetActiveLanguage(-1);
    QList<TAppLanguage> distinct;
    for (const TAppLanguage& language : languages) {
        const auto known = std::ranges::find(distinct, language.Name, &TAppLanguage::Name);
        if (known == distinct.end())
            distinct.append(language);
        else
            *known = language;
    }
    languages_ = distinct;
}

void TLanguageSource::SetActiveLanguage(int index) {
    if (index < -1 || index >= languages_.size())
        throw EListError(QStringLiteral("Index out of bounds (%1)").arg(index));
    // The file is read before the lock is taken, so lookups on other threads wait only for the
    // swap and not for the disk.
    auto texts = index < 0 ? nullptr : std::make_shared<const TIniFile>(LoadOrEmpty(languages_[index].FileName));
    const QMutexLocker lock(&mutex_);
    activeLanguage_ = index;
    texts_ = std::move(texts);
}

bool TLanguageSource::HasSection(const QString& section) const {
    const QMutexLocker lock(&mutex_);
    return texts_ && texts_->SectionExists(section);
}

std::optional<QString> TLanguageSource::Find(const QString& section, const QString& key) const {
    const QMutexLocker lock(&mutex_);
    // A key that is present but empty counts as found and gives an empty text; only a missing key
    // falls back to the default.
    if (!texts_ || !texts_->ValueExists(section, key))
        return std::nullopt;
    return DecodeValue(texts_->ReadString(section, key));
}

QString TQLocalizer::GetString(const QString& key, const QString& defaultText) const {
    return source_.Find(QStringLiteral("hardcoded strings"), key).value_or(defaultText);
}

void TQLocalizer::LocalizeObject(QObject& component) const {
    if (source_.ActiveLanguage() >= 0)
        LocalizeTree(component, SectionOf(component), {});
}

void TQLocalizer::ExcludeObject(QObject& component) const {
    // Only the one bit is added, so the rest of the tag survives: 1 becomes 3.
    component.setProperty(kTagProperty, component.property(kTagProperty).toInt() | kExcludedTag);
}

void TQLocalizer::LocalizeTree(QObject& object, const QString& section, const QString& keyPrefix) const {
    // Exclusion covers the whole subtree and also skips AfterLocalize.
    if (IsExcluded(object))
        return;
    TranslateProperties(object, section, keyPrefix);
    // The loop runs over a copy of the child list, since setting properties may change the
    // original. A nested child's key holds only its own name, not its parents': btnOk on a panel
    // is still "btnOk.Caption". Names therefore have to be unique within a section to get
    // different texts.
    for (QObject* child : QObjectList(object.children())) {
        // A child with a section of its own is a frame.
        if (source_.HasSection(SectionOf(*child)))
            LocalizeObject(*child);
        else
            LocalizeTree(*child, section, child->objectName() + u'.');
    }
    // This comes after the children, so the object adjusts itself to texts that are already
    // translated.
    if (auto* localized = dynamic_cast<ILocalizedObject*>(&object))
        localized->AfterLocalize();
}

void TQLocalizer::TranslateProperties(QObject& object, const QString& section, const QString& keyPrefix) const {
    for (const auto& [key, property] : kTranslatedProperties) {
        const QVariant current = object.property(property);
        // An object without the property gives an invalid value and is skipped; otherwise
        // setProperty would add a dynamic property. "Caption" is listed for several properties,
        // and each one that the object has is set.
        const std::optional<QString> text = current.isValid() ? source_.Find(section, keyPrefix + key) : std::nullopt;
        if (text)
            object.setProperty(property, current.typeId() == QMetaType::QStringList ? QVariant(SplitLines(*text))
                                                                                    : QVariant(*text));
    }
}

QString ReadLanguageName(const QString& fileName) {
    const QString name = DecodeValue(LoadOrEmpty(fileName).ReadString("General Settings", "LanguageName"));
    // Without a name of its own, "german.lng" is called after the part before the first dot,
    // "german", capitalized.
    return name.isEmpty() ? CapitalizeText(CopyBefore(ExtractFileName(fileName), ".")) : name;
}

} // namespace morvane
