/*
 * Looks up the text of a numbered message, letting an installed hook translate it before the
 * built-in English table is used. Some texts hold a %s that the caller fills in, so a translation
 * has to keep it.
 */
#include "export/base/export_messages.h"

#include <map>

namespace morvane {
namespace {

std::function<QString(int)> messageHook;

} // namespace

QString DocExportLoadStr(int number) {
    // Built once, on the first call. The ranges touch: the nine page formats fill 34026 to 34034
    // and the units start at 34035, so a tenth page format would need new numbers. For example,
    // emFirstPageFormat + 3 is 34029, "A4".
    static const std::map<int, const char*> kMessages = {
        {emSourceNotAssigned, "Export source (%s) is not assigned"},
        {emSheetDefinition, "Sheet %s define with error: %s"},
        {emSourceClosed, "Export source (%s) is closed"},
        {emSourceEmpty, "Export source (%s) is empty"},
        {emFileNameMissing, "Result file name not present"},
        {emAccessNotInstalled, "You need install and register the MS Access application"},
        {emFolderNotCreated, "Directory \"%s\" not found and cannot be created"},
        {emFirstPageFormat, "Letter"},
        {emFirstPageFormat + 1, "Legal"},
        {emFirstPageFormat + 2, "A3"},
        {emFirstPageFormat + 3, "A4"},
        {emFirstPageFormat + 4, "A5"},
        {emFirstPageFormat + 5, "B5(JIS)"},
        {emFirstPageFormat + 6, "US Std Fanfold"},
        {emFirstPageFormat + 7, "Fanfold"},
        {emFirstPageFormat + 8, "User"},
        {emFirstUnit, "Inches"},
        {emFirstUnit + 1, "Millimeters"},
        {emFirstUnit + 2, "Dots"},
        {emFirstOrientation, "Portrait"},
        {emFirstOrientation + 1, "Landscape"},
        {emSheetFull, "Export is aborted. The number of lines in the Excel sheet cannot exceed 65536."},
    };
    if (const QString translated = messageHook ? messageHook(number) : QString(); !translated.isEmpty())
        return translated;
    const auto found = kMessages.find(number);
    return found == kMessages.end() ? QString() : QString(found->second);
}

void SetExportMessageHook(std::function<QString(int)> translate) {
    // Replaces the earlier hook; an empty function brings the built-in texts back.
    messageHook = std::move(translate);
}

} // namespace morvane
