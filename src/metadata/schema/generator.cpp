/*
 * Keeps the numbers of a generator and turns them into CREATE SEQUENCE and ALTER SEQUENCE
 * statements. A new generator starts with the dialect's defaults, which catalog rows may then
 * replace; the same defaults decide which clauses CREATE can leave out. Loading writes the numbers
 * directly, while copying and restoring go through the setters and so can mark the object as
 * modified. Sequences take another path: their numbers are kept as text in a property set and are
 * not scripted here.
 */
#include "metadata/schema/generator.h"

#include "metadata/connection/eng_query.h"
#include "metadata/framework/keeper.h"
#include "metadata/objects/script_text.h"

namespace morvane {

namespace {

// Gives the clause for one limit. With a default of 1, a limit of 10 gives "MINVALUE 10". A limit
// of 1, or the unlimited flag, gives nothing in CREATE but "NO MINVALUE" in ALTER, where a clause
// left out would not change the limit.
QString LimitClause(const QString& keyword, bool unlimited, qint64 limit, qint64 defaultLimit, bool altered) {
    if (!unlimited && limit != defaultLimit)
        return Format("%s %d", keyword, limit);
    return altered ? "NO " + keyword : QString();
}

} // namespace

const TKindFacts& TMetaGenerator::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kGeneratorDisplay, okGenerator, 13, "GENERATOR",
                                          &TMetaGenerators::StaticClass};
    return kFacts;
}

void TMetaGenerator::AfterConstruction() {
    Inherited::AfterConstruction();
    // The struct is filled directly, not through the setters, so these defaults do not mark a new
    // generator as modified. Fields not named here, such as NoMin and Cycle, become false.
    numbers_ = {.Start = GetDefaultStartValue(),
                .Increment = GetDefaultIncrement(),
                .Min = GetDefaultMinValue(),
                .Cache = GetDefaultCache()};
    // The default maximum depends on the increment.
    numbers_.Max = GetDefaultMaxValue();
}

qint64 TMetaGenerator::GetDefaultMaxValue() const {
    constexpr qint64 kLimit = std::numeric_limits<qint32>::max();
    // An increment of 1 gives 2147483647 and one of -1 gives -2147483647. Zero is treated like a
    // negative increment.
    return numbers_.Increment > 0 ? kLimit : -kLimit;
}

QString TMetaGenerator::GetOptionsText(bool altered) const {
    QStringList clauses;
    // ALTER states the start even when it equals the default, because the server may hold a
    // different one. CREATE can rely on the default.
    if (altered || numbers_.Start != GetDefaultStartValue())
        clauses << Format(GetStartWithFormat(), numbers_.Start);
    clauses << LimitClause("MINVALUE", numbers_.NoMin, numbers_.Min, GetDefaultMinValue(), altered)
            << LimitClause("MAXVALUE", numbers_.NoMax, numbers_.Max, GetDefaultMaxValue(), altered);
    // CREATE leaves out an increment of 0 as well as the default one; ALTER writes whatever is
    // set.
    if (altered || (numbers_.Increment != GetDefaultIncrement() && numbers_.Increment != 0))
        clauses << Format("INCREMENT BY %d", numbers_.Increment);
    // NoCache is tested first because LoadFromQuery stores a Cache of 0 along with it, which would
    // otherwise be written as "CACHE 0".
    if (numbers_.NoCache)
        clauses << GetNoCacheText();
    else if (altered || numbers_.Cache != GetDefaultCache())
        clauses << Format("CACHE %d", numbers_.Cache);
    if (altered || numbers_.Cycle)
        clauses << (numbers_.Cycle ? "CYCLE" : GetNoCycleText());
    return JoinStrings(clauses << GetExtraOptions(), kClauseIndent);
}

QString TMetaGenerator::GenerateScript() const {
    return Terminated("CREATE SEQUENCE " + GetDisplayNameFor(npQualified) +
                      Prefixed(kClauseIndent, GetOptionsText(false)));
}

QString TMetaGenerator::GetAlterScript() {
    // If the object must be recreated, the options stay empty, since a new CREATE statement
    // already carries them.
    const QString options = MustRecreate() ? QString() : GetOptionsText(true);
    return JoinParagraphs(
        {Inherited::GetAlterScript(),
         Terminated(Prefixed("ALTER SEQUENCE " + GetDisplayNameFor(npQualified) + kClauseIndent, options))});
}

void TMetaGenerator::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    // Without values in the dialect's rows, the numbers set in AfterConstruction stay as they are.
    if (!LoadsValues())
        return;
    numbers_.Start = row.FieldByNameAsInt64("value");
    // A refresh without details updates the start only; the other numbers keep what was loaded or
    // set before.
    if (!(flags & rfDetails))
        return;
    const bool cached = row.FieldByNameAsBoolean("is_cached");
    // The whole struct is replaced, so the start just read has to be passed on. NoMin and NoMax
    // are not named and fall back to false: a loaded generator has explicit limits.
    numbers_ = {.Start = numbers_.Start,
                .Increment = row.FieldByNameAsInt64("increment"),
                .Min = row.FieldByNameAsInt64("min_value"),
                .Max = row.FieldByNameAsInt64("max_value"),
                .Cache = cached ? row.FieldByNameAsInteger("cache_size", GetDefaultCache()) : 0,
                .NoCache = !cached,
                .Cycle = row.FieldByNameAsBoolean("cycle")};
}

// Passes each number through its setter, so that only values that differ mark the object as
// modified. Assign and LoadFromKeeper share it; a field added to TNumbers needs a line here, or
// both will lose it.
void TMetaGenerator::SetNumbers(const TNumbers& numbers) {
    SetStartValue(numbers.Start);
    SetIncrement(numbers.Increment);
    SetMinValue(numbers.Min);
    SetMaxValue(numbers.Max);
    SetNoMinValue(numbers.NoMin);
    SetNoMaxValue(numbers.NoMax);
    SetNoCache(numbers.NoCache);
    SetCache(numbers.Cache);
    SetCycle(numbers.Cycle);
}

void TMetaGenerator::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaGenerator*>(&source))
        SetNumbers(other->numbers_);
}

void TMetaGenerator::SaveToKeeper(TNvObjectKeeper& keeper) const {
    Inherited::SaveToKeeper(keeper);
    keeper.Values["Numbers"] = QVariant::fromValue(numbers_);
}

void TMetaGenerator::LoadFromKeeper(const TNvObjectKeeper& keeper) {
    Inherited::LoadFromKeeper(keeper);
    // If the keeper holds no such value, QVariant gives a default TNumbers, with zeros and false
    // flags, not the dialect's defaults.
    SetNumbers(keeper.Values["Numbers"].value<TNumbers>());
}

void TMetaSequenceProperties::AfterConstruction() {
    Inherited::AfterConstruction();
    // The loop runs over the addresses of the member pointers, so each property is added and
    // stored in its own member. LoadFromQuery uses these members without a null test and must not
    // run earlier.
    for (TLargeIntObjectProperty** number : {&Value, &MinValue, &MaxValue, &CacheSize, &Increment})
        *number = Add<TLargeIntObjectProperty>();
    Cycle = Add<TBoolObjectProperty>();
    Order = Add<TBoolObjectProperty>();
}

void TMetaSequenceProperties::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    // The numbers are read as text because they may exceed 64 bits: a maximum of 28 digits does
    // not fit in a qint64, which ends at 9223372036854775807.
    Value->SetValueText(row.FieldByNameAsString("value"));
    if (!(flags & rfDetails))
        return;
    MinValue->SetValueText(row.FieldByNameAsString("min_value"));
    MaxValue->SetValueText(row.FieldByNameAsString("max_value"));
    CacheSize->SetValueText(row.FieldByNameAsString("cache_size"));
    Increment->SetValueText(row.FieldByNameAsString("increment"));
    Cycle->SetValue(row.FieldByNameAsBoolean("cycle"));
    Order->SetValue(row.FieldByNameAsBoolean("order"));
}

const TKindFacts& TMetaSequence::GetKindFacts() const {
    // Shares okGenerator with TMetaGenerator, so the two can't be told apart by that value, only
    // by class, keyword or display.
    static constexpr TKindFacts kFacts = {&kSequenceDisplay, okGenerator, 13, "SEQUENCE", &TMetaSequences::StaticClass};
    return kFacts;
}

} // namespace morvane
