#pragma once

#include "core/text/strings.h"

namespace morvane {

enum TSearchOption {
    soCaseSensitive = 1,
    soWholeWords = 2,
    soRegularExpression = 4,
    soPromptOnReplace = 8,
    soReplace = 16,
    soReplaceAll = 32
};
using TSearchOptions = QFlags<TSearchOption>;

enum class TSearchOperation { None, Find, Replace };

/// The settings and histories of the find and replace dialogs, which all editors share.
struct TSearchInfo {
    /// The result with which the last dialog closed.
    int LastResult = 0;
    QString FindText;
    QString ReplaceText;
    bool Backward = false;
    TSearchOptions Options = soPromptOnReplace;
    /// False starts at the caret.
    bool EntireScope = true;
    bool SelectedOnly = false;
    QStringList FindHistory;
    QStringList ReplaceHistory;
    TSearchOperation LastOperation = TSearchOperation::None;

    void SetFindText(const QString& text) {
        FindText = text;
        AddHistoryItem(FindHistory, text);
    }

    void SetReplaceText(const QString& text) {
        ReplaceText = text;
        AddHistoryItem(ReplaceHistory, text);
    }
};

} // namespace morvane
