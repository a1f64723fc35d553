/*
 * Keeps the list of recent type names short and in order, and converts the formatter's settings
 * between stored numbers and its own enumerations. Numbers are bounded only on the way out, in
 * ToOptions.
 */
#include "settings/option_groups/dba_groups.h"

namespace morvane {
namespace {

/// A stored number may be anything.
template <class TEnum>
TEnum Bounded(int value, TEnum last) {
    // -1 becomes 0, and a number above the last enumerator becomes that enumerator.
    return TEnum(qBound(0, value, int(last)));
}

} // namespace

void TRecentTypeInfoCollection::AddTypeName(const QString& name) {
    int index = 0;
    while (index < GetCount() && GetItem(index)->TypeName != name)
        ++index;
    if (index == GetCount())
        Add()->TypeName = name;
    // A new name was added at the end, where index already points, so one move serves both cases.
    // Trimming has to follow: with five names kept, a sixth would otherwise be the one deleted.
    Move(index, 0);
    Trim();
}

void TRecentTypeInfoCollection::SetMaxCount(int count) {
    maxCount_ = std::max(count, 1);
    Trim();
}

void TRecentTypeInfoCollection::Trim() {
    while (GetCount() > maxCount_)
        Delete(GetCount() - 1);
}

// The two column lengths are passed on as they are.
TSQLFormatterOptions TDBAFormatter::ToOptions() const {
    return {.KeyWordCaseType = Bounded(KeyWordCaseType, ctInitCap),
            .IdentifierCaseType = Bounded(IdentifierCaseType, ctInitCap),
            .FuncCallCaseType = Bounded(FuncCallCaseType, ctInitCap),
            .SelectFormatType = Bounded(SelectFormatType, ctFormatAtList),
            .InsertFormatType = Bounded(InsertFormatType, ctFormatAtList),
            .InsertColummLength = InsertColummLength,
            .SelectColummLength = SelectColummLength,
            .AndOperatorFormat = Bounded(AndOperatorFormat, befBeforeKeyword),
            .OrOperatorFormat = Bounded(OrOperatorFormat, befBeforeKeyword),
            .ComparsionOperatorFormat = Bounded(ComparsionOperatorFormat, cofWhitespace)};
}

// Enumerators turn into int by themselves, so no bounding is needed here.
void TDBAFormatter::FromOptions(const TSQLFormatterOptions& options) {
    KeyWordCaseType = options.KeyWordCaseType;
    IdentifierCaseType = options.IdentifierCaseType;
    FuncCallCaseType = options.FuncCallCaseType;
    SelectFormatType = options.SelectFormatType;
    InsertFormatType = options.InsertFormatType;
    InsertColummLength = options.InsertColummLength;
    SelectColummLength = options.SelectColummLength;
    AndOperatorFormat = options.AndOperatorFormat;
    OrOperatorFormat = options.OrOperatorFormat;
    ComparsionOperatorFormat = options.ComparsionOperatorFormat;
}

} // namespace morvane
