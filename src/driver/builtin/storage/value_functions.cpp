/*
 * Implements SQL functions, aggregates and collations over cells and registers them on a
 * connection. TCallback passes each function its arguments and a buffer; the result may borrow
 * from either, because SQLite copies it before the next call. Casting and arithmetic are left to
 * Cast and Calculate, with the type spelt out as three integers among the arguments. A failure is
 * simply thrown, and the database carries it past SQLite. Registration has to come before any
 * statement that names these functions is prepared.
 */
#include "driver/builtin/storage/value_functions.h"

#include "driver/builtin/errors.h"
#include "driver/builtin/storage/sqlite_database.h"
#include "driver/builtin/types/arithmetic.h"
#include "driver/builtin/types/cast.h"
#include "platform/system/clock.h"

#include <QUuid>

#include <algorithm>
#include <charconv>

namespace morvane::builtin {
namespace {

// Reads three arguments from `first` on without a check; the argument counts given in
// AddValueFunctions guarantee that they are there.
TSqlType TypeAt(TCells arguments, size_t first) {
    return {TBaseTypeId(arguments[first].Integer), int(arguments[first + 1].Integer),
            int(arguments[first + 2].Integer)};
}

TCell CastTo(TCells arguments, std::string& buffer) {
    return Cast(arguments[0], TypeAt(arguments, 1), buffer);
}

TCell CastToColumn(TCells arguments, std::string& buffer) {
    return CastForColumn(arguments[0], TypeAt(arguments, 1), buffer, arguments[4].ToText());
}

TCell NotNull(TCells arguments, std::string&) {
    if (arguments[0].IsNull())
        Fail(kErrorNull, "Column '%s' cannot be NULL", arguments[1].ToText());
    return arguments[0];
}

TCell CalculateCall(TCells arguments, std::string& buffer) {
    // The operator comes as its character code, so 43 stands for "+".
    return Calculate(char(arguments[5].Integer), arguments[0], arguments[1], TypeAt(arguments, 2), buffer);
}

/// An operation of calculate_program, such as "+5,0,0": the operation and the type of its result.
std::pair<char, TSqlType> ProgramStep(std::string_view spelt) {
    int numbers[3] = {};
    const char* next = spelt.data() + 1;
    const char* const end = spelt.data() + spelt.size();
    // "+5,0,0" yields '+' and the numbers 5, 0 and 0; adding 1 to `stop` steps over the comma.
    for (int& number : numbers) {
        const auto [stop, error] = std::from_chars(next, end, number);
        MORVANE_ASSERT(error == std::errc() && !spelt.empty());
        next = stop + 1;
    }
    return {spelt.front(), {TBaseTypeId(numbers[0]), numbers[1], numbers[2]}};
}

/// calculate_program(program, operand, ...) runs arithmetic written in postfix: "o" takes the next operand, and an
/// operation the two values before it.
TCell CalculateProgram(TCells arguments, std::string& buffer) {
    // Works as a stack. With T for the numbers of a type, "o o +T o *T" over 2, 3 and 4 pushes 2
    // and 3, replaces them by 5, pushes 4 and ends with 20.
    std::vector<TCell> values;
    // Each value that a decimal operation gives is held by the string of its place, which never moves: cells borrow it.
    std::vector<std::string> held;
    // There are never more places than arguments, so the resize below never reallocates. If it
    // did, short strings would move together with their bytes, and cells would point to freed
    // memory.
    held.reserve(arguments.size());
    size_t next = 1;
    for (std::string_view program = arguments[0].Bytes; !program.empty();) {
        const size_t end = std::min(program.find(' '), program.size());
        const std::string_view step = program.substr(0, end);
        program.remove_prefix(std::min(end + 1, program.size()));
        if (step == "o") {
            MORVANE_ASSERT(next < arguments.size());
            values.push_back(arguments[next++]);
            continue;
        }
        MORVANE_ASSERT(values.size() >= 2);
        const auto [operation, type] = ProgramStep(step);
        const TCell right = values.back();
        values.pop_back();
        // Only ever grows. `right` may still borrow from the string above the new top, which
        // shrinking would destroy before Calculate has read it.
        held.resize(std::max(held.size(), values.size()));
        // The result takes the place of the left operand, and perhaps the very string it borrows
        // from. That works because Calculate writes the buffer only once the result is complete.
        values.back() = Calculate(operation, values.back(), right, type, held[values.size() - 1]);
    }
    // A well-formed program leaves one value and has used up every operand.
    MORVANE_ASSERT(values.size() == 1 && next == arguments.size());
    TCell result = values.front();
    // The bytes may lie in `held`, which ends with this call, so they move to the caller's buffer.
    if (result.Storage == TCell::stText || result.Storage == TCell::stBytes)
        result.Bytes = buffer.assign(result.Bytes);
    return result;
}

TCell UpperText(TCells arguments, std::string& buffer) {
    return arguments[0].IsNull() ? TCell() : ToCell(arguments[0].ToText().toUpper(), buffer);
}

TCell LowerText(TCells arguments, std::string& buffer) {
    return arguments[0].IsNull() ? TCell() : ToCell(arguments[0].ToText().toLower(), buffer);
}

TCell RepeatText(TCells arguments, std::string& buffer) {
    constexpr qint64 kLongestText = 256 << 20;
    if (arguments[0].IsNull() || arguments[1].IsNull())
        return {};
    const std::string_view piece = arguments[0].Bytes;
    // A count of 0 for an empty piece also keeps the next line from dividing by zero.
    const qint64 count = piece.empty() ? 0 : arguments[1].Integer;
    // Compared by division, since count times size could itself overflow. A piece of 3 bytes may
    // be repeated 268435456 / 3 = 89478485 times. A negative count passes and gives an empty text.
    if (count > 0 && count > kLongestText / qint64(piece.size()))
        Fail(kErrorOverflow, "The result of REPEAT is too long");
    buffer.clear();
    for (qint64 i = 0; i < count; ++i)
        buffer += piece;
    return TCell::OfText(buffer);
}

TCell RoundExact(TCells arguments, std::string& buffer) {
    constexpr qint64 kLargestScale = 127;
    if (arguments[0].IsNull() || arguments[1].IsNull())
        return {};
    if (arguments[1].Integer < 0)
        FailUnsupported("ROUND to a negative number of digits");
    // The scale is capped while it still has 64 bits, so a huge one cannot wrap when narrowed to
    // int: 1000 digits become 127.
    return Cast(arguments[0], {btNumeric, 0, int(std::min(arguments[1].Integer, kLargestScale))}, buffer);
}

/// abs_exact(value, type): the value in the type, its sign taken away. Decimals are texts and stay exact.
TCell AbsExact(TCells arguments, std::string& buffer) {
    if (arguments[0].IsNull())
        return {};
    const TSqlType type = TypeAt(arguments, 1);
    // The converted value needs a string of its own, apart from `buffer`, which receives the
    // result.
    std::string converted;
    const TCell value = Cast(arguments[0], type, converted);
    const bool negative = value.Storage == TCell::stInteger  ? value.Integer < 0
                          : value.Storage == TCell::stDouble ? value.Double < 0
                                                             : value.Bytes.starts_with('-');
    // Subtracting from 0 in the same type keeps decimals exact, and the smallest whole number
    // raises an overflow where a plain negation would not fit.
    if (negative)
        return Calculate('-', TCell::OfInteger(0), value, type, buffer);
    if (value.Storage == TCell::stText || value.Storage == TCell::stBytes)
        return TCell{value.Storage, 0, 0, buffer.assign(value.Bytes)};
    return value;
}

TCell LocalNow(TCells, std::string& buffer) {
    return ToCell(TTimestamp::FromQt(Now()), buffer);
}

TCell UtcNow(TCells, std::string& buffer) {
    return ToCell(TTimestamp::FromQt(Now().toUTC()), buffer);
}

TCell NewId(TCells, std::string& buffer) {
    return ToCell(QUuid::createUuid().toString(QUuid::WithoutBraces), buffer);
}

void AddToSum(TAccumulator& sum, TCells arguments) {
    // NULLs are skipped before Started is set, so a sum over nothing but NULLs stays NULL and does
    // not become 0.
    if (arguments[0].IsNull())
        return;
    // Even the first value is added, to 0, so that it too is brought to the type of the sum.
    const TCell sofar = std::exchange(sum.Started, true) ? sum.Value : TCell::OfInteger(0);
    sum.Value = Calculate('+', sofar, arguments[0], TypeAt(arguments, 1), sum.Buffer);
}

void KeepSingleValue(TAccumulator& kept, TCells arguments) {
    // Counts rows, not values: a second row fails even if both are NULL.
    if (std::exchange(kept.Started, true))
        Fail(kErrorSubqueryRows, "Subquery cannot return more than one row");
    kept.Value = arguments[0];
    // The argument's bytes are gone after this call, so the accumulator keeps a copy and its cell
    // borrows from that.
    kept.Value.Bytes = kept.Buffer = arguments[0].Bytes;
}

// Not std::tolower, which follows the locale: in a Turkish one "I" is no capital of "i", and "ID" would name no "id".
char32_t FoldedAscii(char32_t code) {
    return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
}

/// Takes one character of UTF-8 from the front, folded to its case-free form; a byte that begins none stands for
/// itself.
char32_t TakeFolded(std::string_view& text) {
    const auto lead = uchar(text.front());
    const int length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. "Ö" is C3 96, so 0xC3 gives 3, and 3 << 6 | 0x16 makes 0xD6.
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    int taken = 1;
    for (; taken < length && taken < int(text.size()) && (uchar(text[taken]) & 0xC0) == 0x80; ++taken)
        code = code << 6 | (uchar(text[taken]) & 0x3F);
    // A sequence that is cut short gives up its lead byte alone, so every call takes at least one
    // byte and the next starts right after it.
    if (taken < length)
        code = lead, taken = 1;
    text.remove_prefix(size_t(taken));
    return code < 0x80 ? FoldedAscii(code) : QChar::toCaseFolded(code);
}

// SQLite's own NOCASE folds A-Z only, so "GRÖßE" named another table than "größe". The server folds every letter.
// Texts of ASCII alone keep SQLite's order, which the indexes of older files were built in.
int CompareFoldedTexts(std::string_view left, std::string_view right) {
    while (!left.empty() && !right.empty()) {
        const char32_t one = TakeFolded(left), other = TakeFolded(right);
        if (one != other)
            return one < other ? -1 : 1;
    }
    // When one text is the beginning of the other, the shorter comes first.
    return left.empty() ? (right.empty() ? 0 : -1) : 1;
}

/// SQLite's own NOCASE: A-Z folded, every other byte as it is.
int CompareAsciiFoldedTexts(std::string_view left, std::string_view right) {
    const size_t common = std::min(left.size(), right.size());
    for (size_t i = 0; i < common; ++i) {
        const char32_t one = FoldedAscii(uchar(left[i])), other = FoldedAscii(uchar(right[i]));
        if (one != other)
            return one < other ? -1 : 1;
    }
    return left.size() == right.size() ? 0 : left.size() < right.size() ? -1 : 1;
}

} // namespace

void FoldNamesAsOlderBuildsDid(TSqliteDatabase& database) {
    // Has to come after AddValueFunctions, which registers a NOCASE too: the later registration
    // replaces the earlier.
    database.AddCollation("NOCASE", CompareAsciiFoldedTexts);
}

void AddValueFunctions(TSqliteDatabase& database) {
    database.AddCollation("decimal", CompareDecimalTexts);
    database.AddCollation("NOCASE", CompareFoldedTexts);
    database.AddFunction("cast_to", 4, true, CastTo);
    // SQLite tells functions apart by name and argument count, so this stands beside the form with
    // four.
    database.AddFunction("cast_to", 5, true, CastToColumn);
    database.AddFunction("not_null", 2, true, NotNull);
    database.AddFunction("calculate", 6, true, CalculateCall);
    // A count of -1 accepts any number of arguments.
    database.AddFunction("calculate_program", -1, true, CalculateProgram);
    database.AddFunction("upper_text", 1, true, UpperText);
    database.AddFunction("lower_text", 1, true, LowerText);
    database.AddFunction("repeat_text", 2, true, RepeatText);
    database.AddFunction("round_exact", 2, true, RoundExact);
    database.AddFunction("abs_exact", 4, true, AbsExact);
    // These three must not be marked deterministic: SQLite could then call new_id once and give
    // every row the same id.
    database.AddFunction("local_now", 0, false, LocalNow);
    database.AddFunction("utc_now", 0, false, UtcNow);
    database.AddFunction("new_id", 0, false, NewId);
    database.AddAggregate("exact_sum", 4, AddToSum);
    database.AddAggregate("single_value", 1, KeepSingleValue);
}

} // namespace morvane::builtin
