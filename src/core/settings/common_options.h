#pragma once

#include "core/formats/data_formats.h"
#include "core/settings/setting_group.h"

namespace morvane {

struct TAppLanguage {
    QString Name;
    QString FileName;

    bool operator==(const TAppLanguage&) const = default;
};

/// The languages that are installed, and which of them is in use. Only that choice is stored.
class TAppLocalization : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(int ActiveLanguage MEMBER ActiveLanguage)
public:
    MORVANE_CLASS(TAppLocalization, TSettingGroup)

    void SetDefaults() override;
    void Assign(const TPersistent& source) override;
    /// Lists the language files of the folder anew.
    void FindLanguages();

    /// -1 is the built-in English.
    int ActiveLanguage = -1;
    QList<TAppLanguage> Languages;
    QString LanguagesFolder;
};

/// The data formats with which a transfer starts.
class TAppDataTransfer : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(morvane::TDataFormats* Formats READ Formats)
public:
    MORVANE_CLASS(TAppDataTransfer, TSettingGroup)

    TDataFormats* Formats() { return &formats_; }
    const TDataFormats* Formats() const { return &formats_; }

private:
    TDataFormats formats_;
};

class TAppDataExport : public TAppDataTransfer {
    Q_OBJECT
    Q_PROPERTY(bool AutoSaveFormat MEMBER AutoSaveFormat)
public:
    MORVANE_CLASS(TAppDataExport, TAppDataTransfer)

    void SetDefaults() override;

    /// Whether formats edited for one export become the defaults.
    bool AutoSaveFormat = true;
};

class TAppDataImport : public TAppDataTransfer {
    Q_OBJECT
    Q_PROPERTY(bool EmptyValuesInterpretedAsNull MEMBER EmptyValuesInterpretedAsNull)
public:
    MORVANE_CLASS(TAppDataImport, TAppDataTransfer)

    void SetDefaults() override;

    bool EmptyValuesInterpretedAsNull = true;
};

/// The option groups that every program on this library has. Make it with Create.
class TCommonAppProperties : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(morvane::TAppLocalization* Multilingual READ Multilingual)
    Q_PROPERTY(morvane::TAppDataExport* DataExport READ DataExport)
    Q_PROPERTY(morvane::TAppDataImport* DataImport READ DataImport)
public:
    MORVANE_CLASS(TCommonAppProperties, TSettingGroup)

    void AfterConstruction() override;

    TAppLocalization* Multilingual() const { return multilingual_.get(); }
    TAppDataExport* DataExport() const { return dataExport_.get(); }
    TAppDataImport* DataImport() const { return dataImport_.get(); }

protected:
    virtual const TClass* GetLocalizationClass() const { return TAppLocalization::StaticClass(); }

private:
    TOwned<TAppLocalization> multilingual_;
    TOwned<TAppDataExport> dataExport_ = Create<TAppDataExport>();
    TOwned<TAppDataImport> dataImport_ = Create<TAppDataImport>();
};

/// The root of all options. Descendants name their class of application properties and publish them. Make it with
/// Create.
class TCommonOptions : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_CLASS(TCommonOptions, TSettingGroup)

    void AfterConstruction() override;
    void SetDefaults() override;
    void Assign(const TPersistent& source) override;

    TCommonAppProperties* Properties() const { return properties_.get(); }

protected:
    virtual const TClass* GetPropertiesClass() const { return TCommonAppProperties::StaticClass(); }

private:
    TOwned<TCommonAppProperties> properties_;
};

} // namespace morvane
