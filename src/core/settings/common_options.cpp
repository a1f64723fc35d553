/*
 * Builds the tree of option groups: the root options own the application properties, which own the
 * language and transfer groups. The root hands defaults and copies on to its properties. Members
 * whose class a descendant may choose are null until AfterConstruction, so these objects must be
 * made through Create before use.
 */
#include "core/settings/common_options.h"

#include "core/io/files.h"
#include "core/localization/language_source.h"
#include "core/system/application.h"

#include <QFileInfo>

namespace morvane {

void TAppLocalization::SetDefaults() {
    Inherited::SetDefaults();
    ActiveLanguage = -1;
    LanguagesFolder = GetApplicationDir() + "Languages/";
    // The search reads LanguagesFolder, so the folder has to be set first.
    FindLanguages();
}

void TAppLocalization::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* localization = dynamic_cast<const TAppLocalization*>(&source)) {
        // Neither field is a Q_PROPERTY, so a copy by property list would miss them.
        Languages = localization->Languages;
        LanguagesFolder = localization->LanguagesFolder;
    }
}

void TAppLocalization::FindLanguages() {
    Languages.clear();
    for (const QString& fileName : ListFiles(CombinePath(LanguagesFolder, "*.txt"), true)) {
        if (!QFileInfo(fileName).isDir())
            Languages.append({ReadLanguageName(fileName), fileName});
    }
}

void TAppDataExport::SetDefaults() {
    Inherited::SetDefaults();
    Formats()->SetExportDefaults();
    AutoSaveFormat = true;
}

void TAppDataImport::SetDefaults() {
    Inherited::SetDefaults();
    Formats()->SetImportDefaults();
    EmptyValuesInterpretedAsNull = true;
}

void TCommonAppProperties::AfterConstruction() {
    // Made before the inherited step, so whatever that step calls finds the group in place.
    multilingual_ = GetLocalizationClass()->Create<TAppLocalization>();
    Inherited::AfterConstruction();
}

void TCommonOptions::AfterConstruction() {
    properties_ = GetPropertiesClass()->Create<TCommonAppProperties>();
    Inherited::AfterConstruction();
}

void TCommonOptions::SetDefaults() {
    Inherited::SetDefaults();
    properties_->SetDefaults();
}

void TCommonOptions::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* options = dynamic_cast<const TCommonOptions*>(&source))
        properties_->Assign(*options->properties_);
}

} // namespace morvane
