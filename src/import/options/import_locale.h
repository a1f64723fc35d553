#pragma once

#include "core/localization/localizer.h"

namespace morvane {

/// The messages that the import shares with the windows that show its sources, by their string ids.
class TDocImportLocale {
public:
    enum TStringId { kNoFileName = 42050, kFileDoesNotExist = 42060 };

    static QString Message(TStringId id) {
        return id == kNoFileName ? LookupLangString("langFileNameIsNotSpecified", "File name is not specified")
                                 : LookupLangString("langSourceFileDoesNotExist", "File %s does not exist");
    }
};

} // namespace morvane
