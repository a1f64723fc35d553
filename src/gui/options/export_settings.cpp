/*
 * Runs a wizard that writes ticked settings categories and database profiles to one INI file. The
 * categories are read from the registry after the current settings have been saved there, while
 * the profiles are stored from their objects into temporary storage items. Both are appended to
 * one TIniText, and the file is written only once that text is complete. List rows serve as
 * indexes into kCategories and profiles_, so the lists must keep the order in which they were
 * filled.
 */
#include "gui/options/export_settings.h"

#include "core/localization/localizer.h"
#include "core/settings/app_settings.h"
#include "core/storage/storage_item.h"
#include "core/system/application.h"
#include "gui/common/file_dialogs.h"
#include "gui/frames/info_panel.h"
#include "gui/frames/titles.h"
#include "platform/files/file.h"
#include "platform/system/registry.h"
#include "platform/text/format.h"
#include "widgets/edits.h"
#include "widgets/layouts.h"

#include <QListWidget>

namespace morvane {
namespace {

constexpr int kExportSettingsHelp = 60060;

// Path is used twice: as the key below the application's registry path and as the section name in
// the file, which therefore does not contain the application's own path.
struct TCategory {
    const char* Key;
    const char* Caption;
    const char* Path;
};

constexpr TCategory kCategories[] = {{"langApplicationOptions", "Application", "Options\\Application"},
                                     {"langEditorOptions", "Editor and viewers", "Options\\Editor"},
                                     {"langAppearanceOptions", "Appearance", "Options\\Appearance"},
                                     {"langSQLFormatter", "SQL formatter", "Options\\Formatter"},
                                     {"langWindowLayout", "Window layout", "Windows"}};

// Collects the text by appending only. A value belongs to the section header written last, so the
// values of a key or item must be added before its children are visited.
class TIniText {
public:
    // A key without values gets no header of its own, but its subkeys are still visited. ToText
    // needs an overload for each type that a registry value can hold, or the visit does not
    // compile.
    void AddKey(const QString& section, const TRegistryKey& key) {
        if (!key.ValueNames().isEmpty())
            AddSection(section);
        for (const QString& name : key.ValueNames())
            AddValue(name, std::visit([](const auto& value) { return ToText(value); }, *key.Read(name)));
        for (const QString& name : key.KeyNames())
            AddKey(section + u'\\' + name, key.SubKey(name));
    }

    // Unlike AddKey, this writes the header even for an item without properties. An item's own
    // value is stored under the name "Value", beside its properties.
    void AddItem(const QString& section, const TStorageItem& item) {
        AddSection(section);
        for (const auto& [name, value] : item.Properties())
            AddValue(name, value);
        if (item.HasValue())
            AddValue("Value", item.Value());
        for (const TStorageItem& child : item.Children())
            AddItem(section + u'\\' + child.Name(), child);
    }

    QByteArray ToUtf8() const { return text_.toUtf8(); }

private:
    static QString ToText(const QString& text) { return text; }
    static QString ToText(qint32 number) { return QString::number(number); }
    // Bytes become two hex digits each, so 0A FF is written as 0aff.
    static QString ToText(const QByteArray& bytes) { return bytes.toHex(); }

    /// A text with line breaks takes the quoted form of the language files, so that it cannot start a line of its own.
    static QString OnOneLine(QString text) {
        if (!text.contains(u'\r') && !text.contains(u'\n'))
            return text;
        // Quotes are doubled first, because the later steps insert quotes of their own. For a, CR,
        // LF, b the steps give a"#13""#10"b, then the adjoining codes are merged, and the result
        // is "a"#13#10"b".
        return u'"' +
               text.replace(u'"', "\"\"")
                   .replace(u'\r', "\"#13\"")
                   .replace(u'\n', "\"#10\"")
                   .replace("#13\"\"#10", "#13#10") +
               u'"';
    }

    // Each header after the first is preceded by an empty line, since the line before it has
    // already been ended.
    void AddSection(const QString& name) { text_ += (text_.isEmpty() ? "[" : "\r\n[") + OnOneLine(name) + "]\r\n"; }
    void AddValue(const QString& name, const QString& value) { text_ += name + u'=' + OnOneLine(value) + "\r\n"; }

    QString text_;
};

void AddTickedItem(QListWidget& list, const QString& caption) {
    (new QListWidgetItem(caption, &list))->setCheckState(Qt::Checked);
}

// Rows come back in ascending order, which is also the order of the sections in the file.
QList<int> TickedRows(const QListWidget& list) {
    QList<int> rows;
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->checkState() == Qt::Checked)
            rows.append(row);
    }
    return rows;
}

QWidget* PageWith(const QString& title, QWidget* control) {
    auto* page = new TfrmTitled(title);
    page->Client()->addWidget(control, 1);
    page->Client()->addStretch();
    return page;
}

} // namespace

TfmExportSettings::TfmExportSettings(QWidget* owner, QList<TExportableProfile> profiles)
    : TfmWizard(owner, kExportSettingsHelp), profiles_(std::move(profiles)),
      fileName_(NewControl<TButtonEdit>("edFileName")), categoryList_(NewControl<QListWidget>("lbCategories")),
      profileList_(NewControl<QListWidget>("lbProfiles")), summary_(new TfrmModernInfoPanel) {
    setWindowTitle(LookupLangString("langExportSettingsWizard", "Export Settings Wizard"));
    for (const TCategory& category : kCategories)
        AddTickedItem(*categoryList_, LookupLangString(category.Key, category.Caption));
    for (const TExportableProfile& profile : std::as_const(profiles_))
        AddTickedItem(*profileList_, profile.Alias);

    QWidget* profilePage = PageWith(LookupLangString("langDatabaseProfiles", "Database profiles"), profileList_);
    AddPage(NewFilePage(), LookupLangString("langSpecifySettingsFile", "Specify the file to export the settings to"),
            kExportSettingsHelp + 1);
    AddPage(PageWith(LookupLangString("langCategories", "Categories"), categoryList_),
            LookupLangString("langSelectSettings", "Select the settings to export"), kExportSettingsHelp + 2);
    AddPage(profilePage, LookupLangString("langSelectProfiles", "Select the profiles to export"),
            kExportSettingsHelp + 3);
    AddPage(PageWith(LookupLangString("langSummary", "Summary"), summary_),
            LookupLangString("langClickReadyToSave", "Click Ready to save the settings"), kExportSettingsHelp + 4);
    // Without profiles the page is skipped and its list is empty, so at least one category must be
    // ticked to finish.
    SetPageVisible(profilePage, !profiles_.isEmpty());
    resize(minimumSize());
}

QWidget* TfmExportSettings::NewFilePage() {
    fileName_->setText(GetPersonalFolder() + "settings.ini");
    fileName_->OnButtonClick = [this] {
        // The dialog starts from the current name, and the field changes only when it returns
        // true.
        if (QString name = FileName(); ExecuteFileDialog(fdSave, name, "INI files (*.ini)|*.ini", {}, "ini"))
            fileName_->setText(name);
    };
    return PageWith(LookupLangString("langFileName", "File name"), fileName_);
}

QString TfmExportSettings::FileName() const {
    return fileName_->text().trimmed();
}

QWidget* TfmExportSettings::GetInitialFocusControl() const {
    return fileName_;
}

bool TfmExportSettings::CanGoNext() const {
    // The name is trimmed, so one made of spaces counts as empty and blocks the way on.
    return TfmWizard::CanGoNext() && !FileName().isEmpty();
}

bool TfmExportSettings::CanFinish() const {
    // One tick in either list is enough; profiles can be exported without any category.
    return TfmWizard::CanFinish() && !(TickedRows(*categoryList_) + TickedRows(*profileList_)).isEmpty();
}

void TfmExportSettings::PageChanged() {
    // Rebuilt at each page change, so the summary reflects ticks altered after going back.
    summary_->SetText(Format(LookupLangString("langExportSettingsSummary", "Categories: %d\nProfiles: %d\nFile: %s"),
                             TickedRows(*categoryList_).size(), TickedRows(*profileList_).size(), FileName()));
}

bool TfmExportSettings::ExecuteWizard() {
    TCommonAppSettings* settings = CommonAppSettings();
    MORVANE_ASSERT(settings);
    // The registry holds only what was last saved, which on a first run is nothing.
    settings->SaveSettings();
    TIniText ini;
    for (const int row : TickedRows(*categoryList_))
        ini.AddKey(kCategories[row].Path, TRegistryKey(settings->GetRegistryPath()).SubKey(kCategories[row].Path));
    for (const int row : TickedRows(*profileList_)) {
        // A fresh item for each profile keeps the properties of one from ending up in the section
        // of the next. An alias Test gives the section Profiles\Test, with its children below
        // that.
        TStorageItem profile("Profile");
        profiles_[row].Profile->Store(profile);
        ini.AddItem("Profiles\\" + profiles_[row].Alias, profile);
    }
    // An exception while the text is being collected leaves before this point, so an existing file
    // is not touched.
    ReplaceFile(FileName(), ini.ToUtf8(), TFileAccess::Private);
    return true;
}

} // namespace morvane
