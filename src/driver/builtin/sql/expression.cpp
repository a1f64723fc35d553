#include "driver/builtin/sql/expression.h"

#include "driver/builtin/errors.h"
#include "driver/builtin/storage/sqlite_database.h"

namespace morvane::builtin {
namespace {

constexpr int kLeastQuotientScale = 6;

bool IsStoredAlike(const TSqlType& from, const TSqlType& to) {
    return from.Kind() == to.Kind() || from.Kind() == TTypeKind::Null || (from.IsWhole() && to.IsWhole()) ||
           (from.IsApproximate() && to.IsApproximate());
}

TSqlType CalculationType(const TSqlType& left, char operation, const TSqlType& right) {
    if (left.IsTemporal() || right.IsTemporal())
        FailUnsupported("arithmetic on dates and times");
    const TSqlType type = CommonType(CommonType(left, btInteger), CommonType(right, btInteger));
    if (type.IsWhole())
        return btBigint;
    if (type.IsApproximate())
        return btDouble;
    if (operation == '/')
        return {btNumeric, 0, std::max(type.Scale, kLeastQuotientScale)};
    return {btNumeric, 0,
            operation == '*' && type.Scale != TSqlType::kAnyScale ? left.Scale + right.Scale : type.Scale};
}

} // namespace

TExpression ColumnExpression(const TTableDef& table, const TColumnDef& column, const QString& qualifier) {
    return {qualifier + QuoteName(column.Name),
            column.Type,
            column.Name,
            table.Owner.Name,
            table.Name,
            column.Name,
            !column.Nullable,
            table.IsSystem(),
            false,
            column.Computed};
}

TExpression ConstantExpression(const TValue& value, const QString& sql) {
    TExpression constant{sql, TypeOfValue(value)};
    if (const QString* text = value.GetIf<QString>())
        text->toLongLong(&constant.SpellsInteger);
    return constant;
}

TExpression LiteralExpression(const TValue& value) {
    switch (value.Kind()) {
    case TValueKind::Null: return {"NULL"};
    case TValueKind::Integer: return ConstantExpression(value, '(' + value.ToText() + ')');
    case TValueKind::Bytes:
        return ConstantExpression(value, "x'" + QString::fromLatin1(value.ToBytes().toHex()) + '\'');
    // SQLite's own reading of a double can be off in the last digit.
    case TValueKind::Double: return Casted({QuoteText(value.ToText())}, btDouble);
    default: return ConstantExpression(value, QuoteText(value.ToText()));
    }
}

QString TypeArguments(const TSqlType& type) {
    return Format("%d, %d, %d", int(type.Base->Id), type.Width, type.Scale);
}

TExpression Casted(const TExpression& value, const TSqlType& type) {
    return {Format("cast_to(%s, %s)", value.Sql, TypeArguments(type)), type};
}

QString CastedForColumn(const TExpression& value, const TColumnDef& column) {
    return Format("cast_to(%s, %s, %s)", value.Sql, TypeArguments(column.Type), QuoteText(column.Name));
}

TExpression Converted(const TExpression& value, const TSqlType& type) {
    if (IsStoredAlike(value.Type, type))
        return value;
    return Casted(value, {type.Base->Id, 0, type.Scale});
}

TSqlType Unify(std::vector<TExpression>& values) {
    TSqlType common;
    for (const TExpression& value : values)
        common = CommonType(common, value.Type);
    for (TExpression& value : values)
        value = Converted(value, common);
    return common;
}

void UnifyForComparison(std::vector<TExpression>& operands) {
    // Read as a whole number, '42' lets an index on the other side be used.
    if (std::ranges::any_of(operands, [](const TExpression& operand) { return operand.Type.IsWhole(); }))
        for (TExpression& operand : operands)
            if (operand.SpellsInteger)
                operand = Casted(operand, btBigint);
    const bool ignoresCase = std::ranges::any_of(operands, &TExpression::IgnoresCase);
    const TSqlType type = Unify(operands);
    operands.front().Sql += Collation(type, ignoresCase);
}

QString Collation(const TSqlType& type, bool ignoresCase) {
    if (type.Kind() == TTypeKind::Decimal)
        return " COLLATE decimal";
    // Said even when it is the default, as SQLite would otherwise take the collation of some inner operand.
    if (type.Kind() == TTypeKind::Text && ignoresCase)
        return " COLLATE NOCASE";
    return type.Kind() > TTypeKind::Double ? " COLLATE BINARY" : "";
}

QString Keyed(const TExpression& value) {
    return value.Sql + Collation(value.Type, value.IgnoresCase);
}

TExpression Compared(const TExpression& left, const QString& comparison, const TExpression& right) {
    std::vector operands{left, right};
    UnifyForComparison(operands);
    return {Format("(%s %s %s)", operands[0].Sql, comparison, operands[1].Sql), btBit};
}

TExpression Calculated(const TExpression& left, char operation, const TExpression& right) {
    const TChainStep step{operation, right};
    return Chained(left, {&step, 1});
}

TExpression Concatenated(const TExpression& left, const TExpression& right) {
    return Calculated(left, '|', right);
}

/// What an operation was made of, so that an operation on it, as in (a + b) * c, goes into the same call instead of one
/// call deeper: SQLite refuses calls nested a few dozen deep.
struct TChainParts {
    /// The text that they made. An expression whose text was changed since is not taken apart.
    QString Sql;
    bool IsConcatenation = false;
    // Of a concatenation.
    std::vector<QString> Pieces = {};
    bool IsBinary = false;
    bool IsLong = false;
    // Of arithmetic: the steps in postfix, "o" for the next operand and an operation such as "+5,0,0" with the type of
    // its result; and the operands.
    QStringList Program = {};
    QStringList Operands = {};
};

namespace {

/// SQLite takes at most 127 arguments in a call.
constexpr qsizetype kMostOperandsInCall = 120;

bool Concatenates(char operation, const TSqlType& left, const TSqlType& right) {
    return operation == '|' || (operation == '+' && left.Kind() == TTypeKind::Text && right.Kind() == TTypeKind::Text);
}

bool IsLong(const TSqlType& type) {
    return IsBlobType(type.Base->FieldType);
}

bool IsBinary(const TExpression& value) {
    return value.Type.Kind() == TTypeKind::Binary;
}

/// The parts of the operation that `value` is, where it can be taken apart as an operation of that kind.
const TChainParts* PartsOf(const TExpression& value, bool concatenation, bool binary) {
    const TChainParts* parts = value.Parts.get();
    return parts && parts->Sql == value.Sql && parts->IsConcatenation == concatenation &&
                   (!concatenation || parts->IsBinary == binary)
               ? parts
               : nullptr;
}

/// Takes the concatenations from the front of `steps` that keep the kind of the result, text or binary, and gives
/// their number.
size_t ConcatenateRun(TExpression& result, std::span<const TChainStep> steps) {
    const bool binary = IsBinary(result) && IsBinary(steps.front().Operand);
    const auto piece = [binary](const TExpression& value) {
        return Format("ifnull(%s, '')", binary ? value.Sql : Converted(value, btVarchar).Sql);
    };
    auto parts = std::make_shared<TChainParts>(TChainParts{.IsConcatenation = true, .IsBinary = binary});
    if (const TChainParts* continued = PartsOf(result, true, binary)) {
        parts->Pieces = continued->Pieces;
        parts->IsLong = continued->IsLong;
    } else {
        parts->Pieces = {piece(result)};
        parts->IsLong = IsLong(result.Type);
    }
    size_t taken = 0;
    for (const TSqlType text = btVarchar; taken < steps.size(); ++taken) {
        const TChainStep& step = steps[taken];
        if (!Concatenates(step.Operation, binary ? result.Type : text, step.Operand.Type) ||
            (binary && !IsBinary(step.Operand)))
            break;
        parts->Pieces.push_back(piece(step.Operand));
        parts->IsLong = parts->IsLong || IsLong(step.Operand.Type);
    }
    const QString joined = JoinedInHalves(parts->Pieces, " || ");
    parts->Sql = binary ? Format("CAST(%s AS BLOB)", joined) : joined;
    result = {parts->Sql,
              binary ? (parts->IsLong ? btLongBinary : btVarbinary) : (parts->IsLong ? btLongVarchar : btVarchar)};
    result.Parts = std::move(parts);
    return taken;
}

/// One call of calculate_program, or of calculate for a single operation.
QString ProgramCall(const TChainParts& parts) {
    if (parts.Operands.size() == 2) {
        const QString& step = parts.Program.back();
        return Format("calculate(%s, %s, %s, %d)", parts.Operands[0], parts.Operands[1],
                      step.mid(1).replace(u',', QStringLiteral(", ")), int(step.front().toLatin1()));
    }
    return Format("calculate_program('%s', %s)", parts.Program.join(' '), parts.Operands.join(", "));
}

/// Adds an operand to a program: the steps of its own where it is arithmetic and they fit in.
void AddOperand(TChainParts& parts, const TExpression& value) {
    if (const TChainParts* inner = PartsOf(value, false, false);
        inner && parts.Operands.size() + inner->Operands.size() <= kMostOperandsInCall) {
        parts.Program.append(inner->Program);
        parts.Operands.append(inner->Operands);
        return;
    }
    parts.Program.append("o");
    parts.Operands.append(value.Sql);
}

/// Takes the arithmetic from the front of `steps`, and gives the number of steps.
size_t CalculateRun(TExpression& result, std::span<const TChainStep> steps) {
    auto parts = std::make_shared<TChainParts>();
    AddOperand(*parts, result);
    TSqlType type = result.Type;
    size_t taken = 0;
    for (; taken < steps.size() && !Concatenates(steps[taken].Operation, type, steps[taken].Operand.Type); ++taken) {
        const TChainStep& step = steps[taken];
        if (parts->Operands.size() >= kMostOperandsInCall) {
            const QString sofar = ProgramCall(*parts);
            *parts = {.Program = {"o"}, .Operands = {sofar}};
        }
        AddOperand(*parts, step.Operand);
        type = CalculationType(type, step.Operation, step.Operand.Type);
        parts->Program.append(Format("%s%d,%d,%d", QChar(step.Operation), int(type.Base->Id), type.Width, type.Scale));
    }
    parts->Sql = ProgramCall(*parts);
    result = {parts->Sql, type};
    result.Parts = std::move(parts);
    return taken;
}

} // namespace

TExpression Chained(const TExpression& first, std::span<const TChainStep> steps) {
    TExpression result = first;
    while (!steps.empty()) {
        const TChainStep& step = steps.front();
        steps =
            steps.subspan(Concatenates(step.Operation, result.Type, step.Operand.Type) ? ConcatenateRun(result, steps)
                                                                                       : CalculateRun(result, steps));
    }
    return result;
}

QString JoinedInHalves(std::span<const QString> texts, const QString& separator) {
    if (texts.size() == 1)
        return texts.front();
    const size_t half = texts.size() / 2;
    return '(' + JoinedInHalves(texts.first(half), separator) + separator +
           JoinedInHalves(texts.subspan(half), separator) + ')';
}

QStringList SqlOf(std::span<const TExpression> values) {
    QStringList texts;
    for (const TExpression& value : values)
        texts.append(value.Sql);
    return texts;
}

} // namespace morvane::builtin
