#pragma once

#include "settings/editor_model/highlighter.h"

#include <QHash>

namespace morvane {

/// The values serve as the editor control's style numbers.
enum TSQLLexeme {
    lxSpace,
    lxBlockComment,
    lxLineComment,
    lxString,
    lxNumber,
    lxKeyword,
    lxDataType,
    lxIdentifier,
    lxQuotedName,
    lxSymbol,
    lxLink
};

struct TScannedToken {
    TSQLLexeme Kind;
    QStringView Text;

    bool IsWord() const { return Kind >= lxKeyword && Kind <= lxQuotedName; }
    /// The text without the quotes of a quoted name.
    QString Name() const;
};

/// Cuts SQL into tokens for colouring. It works a line at a time, and accepts any text.
class TSQLScanner {
public:
    explicit TSQLScanner(const TSQLWordLists& words = {});

    /// `open` is the comment or string that the line before left open, else lxSpace; afterwards, that of this line.
    std::vector<TScannedToken> ScanLine(QStringView line, TSQLLexeme& open) const;

private:
    TScannedToken NextToken(QStringView rest, TSQLLexeme& open) const;

    QHash<QString, TSQLLexeme> words_;
};

} // namespace morvane
