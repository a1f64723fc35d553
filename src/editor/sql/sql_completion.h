/// Decides what the completion list and the parameter hint show for the text round the caret.
#pragma once

#include "editor/sql/completion_item.h"

namespace morvane {

class TMetaDatabase;

/// The caret is an index into the text, and the database may be null. An empty list is not to be shown.
TCompletionList BuildCompletionList(const QString& text, qsizetype caret, TMetaDatabase* database,
                                    const TQualifierHandler& onQualifier = {});
/// Keywords and types in the case that the options ask for; names quoted where they need it.
QString AdjustAcceptedWord(const TCodeCompletionItem& item, const TMetaDatabase* database);
/// Without parameters when the caret is in no call of a known routine.
TParameterHint BuildParameterHint(const QString& text, qsizetype caret, TMetaDatabase& database);

} // namespace morvane
