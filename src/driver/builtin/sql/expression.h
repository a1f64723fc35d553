#pragma once

// Pieces of SQLite text that know their SQL Anywhere type, and the ways to combine them.

#include "driver/builtin/catalog/table_def.h"

#include <memory>

namespace morvane::builtin {

struct TChainParts;

struct TExpression {
    /// Safe to use as an operand without further parentheses.
    QString Sql;
    TSqlType Type = {};
    /// The name that it gives a result column.
    QString Name = {};
    /// Of a plain column; otherwise empty.
    QString OriginOwner = {};
    QString OriginTable = {};
    QString OriginColumn = {};
    bool Required = false;
    /// The catalog's texts are names, which compare without case.
    bool IgnoresCase = false;
    /// A constant text that spells a whole number.
    bool SpellsInteger = false;
    /// A computed column of a table.
    bool Computed = false;
    /// Of an operation, which an operation on it may take apart so as to write both as one call.
    std::shared_ptr<const TChainParts> Parts = {};
};

/// `qualifier` is empty, or a table alias with its point.
TExpression ColumnExpression(const TTableDef& table, const TColumnDef& column, const QString& qualifier = {});
TExpression ConstantExpression(const TValue& value, const QString& sql);
TExpression LiteralExpression(const TValue& value);

/// A type as the arguments of the value functions.
QString TypeArguments(const TSqlType& type);
/// Casts, with every check of the type.
TExpression Casted(const TExpression& value, const TSqlType& type);
QString CastedForColumn(const TExpression& value, const TColumnDef& column);
/// Casts only as far as it takes to store the value as the type does.
TExpression Converted(const TExpression& value, const TSqlType& type);
/// Converts all to their common type, and answers it.
TSqlType Unify(std::vector<TExpression>& values);
/// The same for operands that are compared with the first one.
void UnifyForComparison(std::vector<TExpression>& operands);

/// " COLLATE x" for a type that is stored as text.
QString Collation(const TSqlType& type, bool ignoresCase);
/// The value with its collation, for comparing, ordering and grouping.
QString Keyed(const TExpression& value);

TExpression Compared(const TExpression& left, const QString& comparison, const TExpression& right);
TExpression Calculated(const TExpression& left, char operation, const TExpression& right);
/// NULL counts as the empty text.
TExpression Concatenated(const TExpression& left, const TExpression& right);

/// One step of a run of operators that bind alike, such as the "- b" of a - b: one of + - * / %, or | for ||.
struct TChainStep {
    char Operation;
    TExpression Operand;
};
/// The steps from left to right, with the value and type that each step in turn gives. SQLite refuses text nested a
/// few dozen calls deep, so a long chain is not written as one call inside the other.
TExpression Chained(const TExpression& first, std::span<const TChainStep> steps);
/// The texts joined by an operator for which grouping makes no difference, such as OR, grouped in halves: SQLite
/// refuses an expression whose tree is 1,000 deep.
QString JoinedInHalves(std::span<const QString> texts, const QString& separator);

QStringList SqlOf(std::span<const TExpression> values);

} // namespace morvane::builtin
