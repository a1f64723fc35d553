/// The numbered messages of the export components.
#pragma once

#include <QString>

#include <functional>

namespace morvane {

enum TExportMessage {
    emSourceNotAssigned = 34014,
    emSheetDefinition = 34015,
    emSourceClosed = 34016,
    emSourceEmpty = 34017,
    emFileNameMissing = 34023,
    emAccessNotInstalled = 34024,
    emFolderNotCreated = 34025,
    /// The page formats, units and orientations follow each of these three, in the order of their values.
    emFirstPageFormat = 34026,
    emFirstUnit = 34035,
    emFirstOrientation = 34038,
    emSheetFull = 34822
};

/// The empty text for a number without a message.
QString DocExportLoadStr(int number);

/// `translate` is asked first; its empty answer leaves the built-in text in force.
void SetExportMessageHook(std::function<QString(int number)> translate);

} // namespace morvane
