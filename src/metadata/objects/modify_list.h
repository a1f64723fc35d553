/// What was changed in an object since it was loaded or applied, in the order of the changes.
#pragma once

#include <QString>

#include <vector>

namespace morvane {

enum TModifyKind { mkNone, mkRename, mkProperty, mkStatement = 5, mkLast = 7 };

/// What a change of kind mkProperty touched. Dialects add codes of their own from 100 on.
enum TModifyCode {
    mcDefinition = 1,
    mcDataType,
    mcComment,
    mcOwner,
    mcDefault,
    mcFlag,
    mcBody = 8,
    mcActive = 12,
    mcStartValue = 51,
    mcCache,
    mcCycle,
    mcIncrement,
    mcMaxValue,
    mcMinValue
};

struct TModifyItem {
    int Kind = mkProperty;
    /// The statement, for kind mkStatement.
    QString Detail;
    int Code = 0;
    /// Set by a script builder whose statement covers this item too.
    bool Done = false;
};

class TModifyList : public std::vector<TModifyItem> {
public:
    /// The new item's index; -1 when an equal one is there, or for the kinds that have no items.
    int Add(int kind, const QString& detail, int code);
    bool ContainsCode(int code) const;
    void ClearDone();
};

} // namespace morvane
