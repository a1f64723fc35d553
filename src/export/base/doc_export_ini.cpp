// The settings file of the base classes. Each class writes the keys of its parent first.

#include "export/base/doc_export_text.h"
#include "export/base/ini_binder.h"

namespace morvane {
namespace {

constexpr char kGeneral[] = "GENERAL";

// One list of keys serves both directions: the saver passes constant settings and the loader
// changeable ones. A key added here is therefore written and read under the same name.
void BindRecords(auto&& ini, auto& settings) {
    ini.Bind("GoToFirstRecord", settings.GoToFirstRecord);
    ini.Bind("ExportEmpty", settings.ExportEmpty);
    ini.Bind("CurrentRecordOnly", settings.CurrentRecordOnly);
    ini.Bind("ExportRecCount", settings.ExportRecCount);
    ini.Bind("SkipRecCount", settings.SkipRecCount);
    ini.Bind("OnlyVisibleFields", settings.OnlyVisibleFields);
    ini.Bind("AutocalcStrType", settings.AutoCalcStrType);
    ini.Bind("CaptionRow", settings.CaptionRow);
    ini.BindLines("FIELDS", settings.ExportedFields, "field");
}

// Shares the section of BindRecords, so the key names of the two must differ.
void BindTarget(auto&& ini, auto& settings) {
    ini.Bind("FileName", settings.FileName);
    ini.Bind("ShowFile", settings.ShowFile);
    ini.Bind("PrintFile", settings.PrintFile);
}

void BindHeaderAndFooter(auto&& ini, auto& settings) {
    ini.BindLines("HEADER", settings.Header);
    ini.BindLines("FOOTER", settings.Footer);
}

// A null separator is stored as empty text, and TextToSeparator turns that back into a null one. A
// comma becomes "," and returns as a comma.
QString SeparatorToText(QChar separator) {
    return separator.isNull() ? QString() : QString(separator);
}

// Only the first character counts, so a stored ";;" gives a semicolon.
QChar TextToSeparator(const QString& text) {
    return text.isEmpty() ? QChar() : text.front();
}

void BindFormats(auto&& ini, auto& settings) {
    auto& formats = settings.Formats;
    // Has to stand before the change of section below, because it belongs to the section that the
    // caller opened.
    ini.Bind("AllowCaptions", settings.AllowCaptions);
    ini.BindLines("CAPTIONS", settings.Captions);
    ini.Section("FORMATS");
    ini.Bind("Integer", formats.IntegerFormat);
    ini.Bind("Float", formats.FloatFormat);
    ini.Bind("Date", formats.DateFormat);
    ini.Bind("Time", formats.TimeFormat);
    ini.Bind("DateTime", formats.DateTimeFormat);
    ini.Bind("Currency", formats.CurrencyFormat);
    ini.Bind("BooleanTrue", formats.BooleanTrue);
    ini.Bind("BooleanFalse", formats.BooleanFalse);
    ini.Bind("NullString", formats.NULLString);
    // A separator is a single character, so each one passes through the pair of converters above,
    // one for saving and one for loading.
    ini.Bind("DecimalSeparator", formats.DecimalSeparator, SeparatorToText, TextToSeparator);
    ini.Bind("ThousandSeparator", formats.ThousandSeparator, SeparatorToText, TextToSeparator);
    ini.Bind("DateSeparator", formats.DateSeparator, SeparatorToText, TextToSeparator);
    ini.Bind("TimeSeparator", formats.TimeSeparator, SeparatorToText, TextToSeparator);
    ini.Bind("KeepOriginalFormat", formats.KeepOriginalFormat);
    ini.BindLines("USER_FORMATS", settings.UserFormats);
}

} // namespace

// The object is constant here, so the shared binder can only read from it.
void TDocExport::SaveToIni(TDocIniFile& ini) const {
    BindRecords(TIniSaver(ini, kGeneral), *this);
}

void TDocExport::LoadFromIni(const TDocIniFile& ini) {
    BindRecords(TIniLoader(ini, kGeneral), *this);
}

void TDocExportText::SaveToIni(TDocIniFile& ini) const {
    TDocExport::SaveToIni(ini);
    BindTarget(TIniSaver(ini, kGeneral), *this);
}

void TDocExportText::LoadFromIni(const TDocIniFile& ini) {
    TDocExport::LoadFromIni(ini);
    BindTarget(TIniLoader(ini, kGeneral), *this);
}

void TDocExportAdvancedText::SaveToIni(TDocIniFile& ini) const {
    TDocExportText::SaveToIni(ini);
    // No section is given, because the header and the footer are bound as lines and each names its
    // own.
    BindHeaderAndFooter(TIniSaver(ini), *this);
}

void TDocExportAdvancedText::LoadFromIni(const TDocIniFile& ini) {
    TDocExportText::LoadFromIni(ini);
    BindHeaderAndFooter(TIniLoader(ini), *this);
}

void TDocExportFormatText::SaveToIni(TDocIniFile& ini) const {
    TDocExportAdvancedText::SaveToIni(ini);
    // Opens the general section again for AllowCaptions; the binder itself moves on to the
    // formats.
    BindFormats(TIniSaver(ini, kGeneral), *this);
}

void TDocExportFormatText::LoadFromIni(const TDocIniFile& ini) {
    TDocExportAdvancedText::LoadFromIni(ini);
    BindFormats(TIniLoader(ini, kGeneral), *this);
    // Comes last, when the formats and separators from the file are all in place. The parent
    // classes bind no formats, so this step is needed only here.
    Formats.Normalize();
}

} // namespace morvane
