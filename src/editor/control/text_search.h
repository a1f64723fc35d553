/// One step of find or replace. Each answers whether anything was found, and drops the selection when nothing was.
/// A faulty regular expression raises.
#pragma once

#include <functional>

namespace morvane {

class TTextControl;
struct TSearchInfo;

enum class TReplaceAction { Cancel, Skip, Replace, ReplaceAll };

bool FindNextMatch(TTextControl& editor, const TSearchInfo& search);
/// With the prompt option, `prompt` is asked about each match while it is selected. All is one step to undo.
bool ReplaceNextMatch(TTextControl& editor, const TSearchInfo& search, const std::function<TReplaceAction()>& prompt);

} // namespace morvane
