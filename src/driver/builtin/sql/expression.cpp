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
    if (operation == '+' && left.Type.Kind() == TTypeKind::Text && right.Type.Kind() == TTypeKind::Text)
        return Concatenated(left, right);
    const TSqlType type = CalculationType(left.Type, operation, right.Type);
    return {Format("calculate(%s, %s, %s, %d)", left.Sql, right.Sql, TypeArguments(type), int(operation)), type};
}

TExpression Concatenated(const TExpression& left, const TExpression& right) {
    const bool isLong = IsBlobType(left.Type.Base->FieldType) || IsBlobType(right.Type.Base->FieldType);
    const auto joined = [](const TExpression& a, const TExpression& b) {
        return Format("(ifnull(%s, '') || ifnull(%s, ''))", a.Sql, b.Sql);
    };
    if (left.Type.Kind() == TTypeKind::Binary && right.Type.Kind() == TTypeKind::Binary)
        return {Format("CAST(%s AS BLOB)", joined(left, right)), isLong ? btLongBinary : btVarbinary};
    return {joined(Converted(left, btVarchar), Converted(right, btVarchar)), isLong ? btLongVarchar : btVarchar};
}

namespace {

/// SQLite takes at most 127 arguments in a call.
constexpr qsizetype kMostOperandsInCall = 120;

bool Concatenates(char operation, const TSqlType& left, const TSqlType& right) {
    return operation == '|' || (operation == '+' && left.Kind() == TTypeKind::Text && right.Kind() == TTypeKind::Text);
}

bool IsLong(const TSqlType& type) {
    return IsBlobType(type.Base->FieldType);
}

/// Takes the concatenations from the front of `steps` that keep the kind of the result, text or binary, and gives
/// their number.
size_t ConcatenateRun(TExpression& result, std::span<const TChainStep> steps) {
    const auto isBinary = [](const TExpression& value) { return value.Type.Kind() == TTypeKind::Binary; };
    const bool binary = isBinary(result) && isBinary(steps.front().Operand);
    const auto piece = [binary](const TExpression& value) {
        return Format("ifnull(%s, '')", binary ? value.Sql : Converted(value, btVarchar).Sql);
    };
    std::vector<QString> pieces{piece(result)};
    bool isLong = IsLong(result.Type);
    size_t taken = 0;
    for (const TSqlType text = btVarchar; taken < steps.size(); ++taken) {
        const TChainStep& step = steps[taken];
        if (!Concatenates(step.Operation, binary ? result.Type : text, step.Operand.Type) ||
            (binary && !isBinary(step.Operand)))
            break;
        pieces.push_back(piece(step.Operand));
        isLong = isLong || IsLong(step.Operand.Type);
    }
    const QString joined = JoinedInHalves(pieces, " || ");
    result = binary ? TExpression{Format("CAST(%s AS BLOB)", joined), isLong ? btLongBinary : btVarbinary}
                    : TExpression{joined, isLong ? btLongVarchar : btVarchar};
    return taken;
}

/// Takes the arithmetic from the front of `steps`, and gives the number of steps. The steps of one call of
/// calculate_chain are spelt in its first argument: each operation with the type of its result.
size_t CalculateRun(TExpression& result, std::span<const TChainStep> steps) {
    TSqlType type = result.Type;
    QStringList spelt, operands;
    for (const TChainStep& step : steps) {
        if (Concatenates(step.Operation, type, step.Operand.Type))
            break;
        type = CalculationType(type, step.Operation, step.Operand.Type);
        spelt.append(Format("%s%d,%d,%d", QChar(step.Operation), int(type.Base->Id), type.Width, type.Scale));
        operands.append(step.Operand.Sql);
    }
    if (operands.size() == 1) {
        result = Calculated(result, steps.front().Operation, steps.front().Operand);
        return 1;
    }
    QString sql = result.Sql;
    for (qsizetype start = 0; start < operands.size(); start += kMostOperandsInCall)
        sql = Format("calculate_chain('%s', %s, %s)", spelt.mid(start, kMostOperandsInCall).join(' '), sql,
                     operands.mid(start, kMostOperandsInCall).join(", "));
    result = {sql, type};
    return size_t(operands.size());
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
