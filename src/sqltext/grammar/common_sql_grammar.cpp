/*
 * Holds the shared SQL grammar as a table of rule texts, and turns it into linked symbols when the
 * grammar is built. A statement is matched from TSQLStatement downwards: its clauses lead to
 * TExpression, which steps through OR, AND, bit operators, NOT, predicates, addition and
 * multiplication to TValue, where a parenthesis can lead back to a whole SELECT. Rule names are
 * used outside the table as well: the formatter's line limit looks up TInsertStatement by its
 * text, so a rename must be made there too. The tokenizer set-up has to agree with the table,
 * because the rules match the tokens that it cuts.
 */
#include "sqltext/grammar/common_sql_grammar.h"

#include "sqltext/grammar/tokenizer.h"

namespace morvane {

namespace {

// The first alternative that matches wins, so a longer form stands before its own prefix.
constexpr const char* kRules[] = {
    // Statements. UPDATE is not reserved.
    "TSQLStatement ::= TSelectStatement | TInsertStatement | TDeleteStatement | TUpdateStatement",
    "TSelectStatement ::= TUnionChain [TOrderClause]",
    "TInsertStatement ::= INSERT [INTO] TInsertTarget [TInsertColumnList] TInsertVariants",
    "TUpdateStatement ::= 'UPDATE' TTableReferenceList TUpdateSetClause [TWhereClause]",
    "TDeleteStatement ::= DELETE TStandardFromClause [TWhereClause]",

    // SELECT and set operations
    "TUnionChain ::= TUnionSubSelect [TUnionChainTail]",
    "TUnionSubSelect ::= TSelectStatementHead | TSubSelectStatement",
    "TUnionChainTail ::= TUnionOperator TUnionChain",
    "TUnionOperator ::= TUnionOperatorType [TUnionRestriction]",
    "TUnionOperatorType ::= UNION | INTERSECT | EXCEPT",
    "TUnionRestriction ::= ALL | DISTINCT",
    "TSubSelectStatement ::= '(' TSelectStatement ')'",
    "TSelectStatementHead ::= SELECT TColumns [TStandardFromClause] [TWhereClause] [TGroupClause] [THavingClause]",
    "TColumns ::= [TSimpleRestriction] TColumnList",
    "TSimpleRestriction ::= DISTINCT | ALL",
    "TColumnList ::= TColumnItem ',' TColumnList | TColumnItem",
    "TColumnItem ::= TTitledColumn | TAliasedColumn",
    "TTitledColumn ::= TExpression AS TStringLiteral",
    "TAliasedColumn ::= TExpression [TAliasId]",
    "TAliasId ::= [AS] TValue",

    // FROM. A parenthesised SELECT is a value, and so a named table.
    "TStandardFromClause ::= FROM TTableReferenceList",
    "TTableReferenceList ::= TTableReference ',' TTableReferenceList | TTableReference",
    "TTableReference ::= TTableFactor [TJoinChain]",
    "TJoinChain ::= TJoin [TJoinChain]",
    "TJoin ::= TInnerJoinVariant | TOuterJoinVariant | TCrossJoinVariant | TNaturalJoinVariant",
    "TInnerJoinVariant ::= [INNER] JOIN TTableFactor [TJoinCondition]",
    "TOuterJoinVariant ::= [TJoinType] JOIN TTableReference TJoinCondition",
    "TCrossJoinVariant ::= CROSS JOIN TTableFactor",
    "TNaturalJoinVariant ::= NATURAL [TJoinType] JOIN TTableFactor",
    "TJoinType ::= TOuterJoinType [OUTER]",
    "TOuterJoinType ::= LEFT | RIGHT | FULL",
    "TJoinCondition ::= TJoinConditionOn | TJoinConditionUsing",
    "TJoinConditionOn ::= ON TExpression",
    "TJoinConditionUsing ::= USING '(' TIdentifierList ')'",
    "TIdentifierList ::= TIdentifierListItem ',' TIdentifierList | TIdentifierListItem",
    "TIdentifierListItem ::= TIdentifier | TExpressionAlias",
    "TExpressionAlias ::= TExpression [AS] TIdentifier",
    "TTableFactor ::= TNamedTable | TNestedTables",
    "TNamedTable ::= TValue [TAliasId]",
    "TNestedTables ::= '(' TTableReferenceList ')'",

    // WHERE, GROUP BY, HAVING, ORDER BY
    "TWhereClause ::= WHERE TExpression",
    "TGroupClause ::= GROUP BY TOrderList",
    "THavingClause ::= HAVING TExpression",
    "TOrderClause ::= ORDER BY TOrderList",
    "TOrderList ::= TOrderItem ',' TOrderList | TOrderItem",
    "TOrderItem ::= TExpression [TOrderType]",
    "TOrderType ::= ASC | DESC",

    // INSERT and UPDATE
    "TInsertTarget ::= TIdentifier",
    "TInsertColumnList ::= '(' TInsertColumnReferenceList ')'",
    "TInsertColumnReferenceList ::= TInsertColumnReference ',' TInsertColumnReferenceList | TInsertColumnReference",
    "TInsertColumnReference ::= TColumnReference",
    "TInsertVariants ::= TInsertValuesClause | TSelectStatement",
    "TInsertValuesClause ::= VALUES TInsertValuesList",
    "TInsertValuesList ::= TInsertValuesItem ',' TInsertValuesList | TInsertValuesItem",
    "TInsertValuesItem ::= '(' TInsertValuesExpressionList ')'",
    "TInsertValuesExpressionList ::= TInsertValuesExpression ',' TInsertValuesExpressionList | TInsertValuesExpression",
    "TInsertValuesExpression ::= TExpression | DEFAULT",
    "TUpdateSetClause ::= SET TColumnExpressionList",
    "TColumnExpressionList ::= TColumnExpressionItem ',' TColumnExpressionList | TColumnExpressionItem",
    "TColumnExpressionItem ::= TColumnReference '=' TExpression",

    // Boolean and bit operators, lowest precedence first
    "TExpression ::= TOrBinaryExp | TAndExp",
    "TOrBinaryExp ::= TAndExp TOrOperator TExpression",
    "TOrOperator ::= OR | '||'",
    "TAndExp ::= TAndBinaryExp | TBitExp",
    "TAndBinaryExp ::= TBitExp TAndOperator TAndExp",
    "TAndOperator ::= AND | '&&'",
    "TBitExp ::= TBitBinaryExp | TBitUnaryExp | TNotExp",
    "TBitBinaryExp ::= TNotExp TBitBinaryOperator TBitExp",
    "TBitBinaryOperator ::= '|' | '^' | '&'",
    "TBitUnaryExp ::= '~' TNotExp",
    "TNotExp ::= [TNotOperator] TPredExp",
    "TNotOperator ::= NOT | '!'",

    // Predicates
    "TPredExp ::= TBetweenExp | TIsExp | TIsNullNotNullExp | TInExp | TDistinctExp | TComparisonExp | TStringExp | "
    "TAddExp",
    "TBetweenExp ::= TAddExp [NOT] BETWEEN TAddExp AND TAddExp",
    "TIsExp ::= TAddExp IS [NOT] TConstantValue",
    "TIsNullNotNullExp ::= TAddExp TIsNullNotNullOperator",
    "TIsNullNotNullOperator ::= 'ISNULL' | 'NOTNULL'",
    "TInExp ::= TAddExp [NOT] IN TTuple",
    "TDistinctExp ::= TAddExp IS DISTINCT FROM TAddExp",
    "TComparisonExp ::= TAddExp TComparsionOperator TAddExp",
    "TComparsionOperator ::= '==' | '=' | '<>' | '!=' | '>' | '<' | '>=' | '<='",
    "TStringExp ::= TAddExp [NOT] TLikeOperator TLikeOperand [TEscape]",
    "TLikeOperator ::= [NOT] LIKE",
    "TLikeOperand ::= TFunction | TStringLiteral | TExpression",
    "TEscape ::= ESCAPE TLikeOperand",

    // Arithmetic
    "TAddExp ::= TAddBinaryExp | TMultExp",
    "TAddBinaryExp ::= TMultExp TAddBinaryOperator TAddExp",
    "TAddBinaryOperator ::= '+' | '-'",
    "TMultExp ::= TMultBinaryExp | TPriorExp",
    "TMultBinaryExp ::= TPriorExp TMultBinaryOperator TMultExp",
    "TMultBinaryOperator ::= '*' | '/' | DIV | '%'",
    "TPriorExp ::= [TSign] TValue",
    "TSign ::= '-' | '+'",

    // Values. A parenthesised expression is a tuple of one.
    "TValue ::= TNumericTerminal | TTuple | TFunction | TCaseClause | TColumnReference | TConstantValue | TSubQuery | "
    "TCast | TQueryParameter",
    "TConstantValue ::= NULL | TRUE | FALSE | UNKNOWN | DEFAULT | TNumericTerminal | TStringLiteral | '*'",
    "TStringLiteral ::= TTextTerminal",
    "TTuple ::= TSelectTuple | TExpressionTuple",
    "TSelectTuple ::= '(' TSelectStatement ')'",
    "TExpressionTuple ::= '(' TExpressionList ')'",
    "TExpressionList ::= TExpression ',' TExpressionList | TExpression",
    "TSubQuery ::= TSubQueryOperator TTuple",
    "TSubQueryOperator ::= EXISTS | ANY | SOME",
    "TQueryParameter ::= ':' TIdentifier",

    // Names and functions. The asterisk of "t.*" and "COUNT(*)" is an identifier item.
    "TColumnReference ::= TIdentifier",
    "TIdentifier ::= TIdentifierItem '.' TIdentifier | TIdentifierItem",
    "TIdentifierItem ::= TArrayCell | TIdentifierTerminal | '*'",
    "TArrayCell ::= TIdentifierTerminal '[' TNumericTerminal ']'",
    "TFunction ::= TFunctionIdentifier '(' [TAggregateOption] [TExpressionList] ')'",
    "TAggregateOption ::= ALL | DISTINCT",
    "TFunctionIdentifier ::= TFunctionIdentifierItem '.' TFunctionIdentifier | TFunctionIdentifierItem",
    "TFunctionIdentifierItem ::= TIdentifierTerminal",

    // CASE
    "TCaseClause ::= CASE [TExpression] TCaseWhenChain [TCaseElse] TCaseEnd",
    "TCaseWhenChain ::= TCaseWhen [TCaseWhenChain]",
    "TCaseWhen ::= WHEN TExpression TCaseThen",
    "TCaseThen ::= THEN TExpression",
    "TCaseElse ::= ELSE TExpression",
    "TCaseEnd ::= END",

    // CAST. A type with a length reads as a function.
    "TCast ::= CAST '(' TExpression AS TDataType ')'",
    "TDataType ::= TBuiltinDataType | TFunction | TIdentifier",
    "TBuiltinDataType ::= TCharacterVaryingDataType | TCharacterLargeObjectDataType | TBinaryLargeObjectDataType | "
    "TDoublePrecisionDataType | TTimeStampWithTimeZone",
    "TCharacterVaryingDataType ::= 'CHARACTER' 'VARYING'",
    "TCharacterLargeObjectDataType ::= 'CHARACTER' 'LARGE' 'OBJECT'",
    "TBinaryLargeObjectDataType ::= 'BINARY' 'LARGE' 'OBJECT'",
    "TDoublePrecisionDataType ::= 'DOUBLE' 'PRECISION'",
    "TTimeStampWithTimeZone ::= 'TIMESTAMP' WITH 'TIME' 'ZONE'",
};

} // namespace

// Each step of precedence is a rule that tries the form with an operator first, and falls back to
// the next tighter rule. In "a OR b AND c", TOrBinaryExp takes "a" as its TAndExp, and its
// TExpression takes "b AND c". The bounds of TBetweenExp are TAddExp, which sits below AND, so "x
// BETWEEN 1 AND 2 AND y" gives its first AND to the range and its second to TAndBinaryExp. The
// right operand is the one that recurses: "a - b - c" nests as "a" and "b - c", so the tree does
// not show the order of evaluation.
const TProduction& TCommonSQLGrammar::DefineSymbols() {
    // Rows may name rules further down, because a name met early gets an empty rule that its own
    // row fills later. Within a row the order counts: TValue tries TFunction before
    // TColumnReference, which would take only the name from "COUNT(x)" and leave the parenthesis.
    // Outside the delimited list form an alternative is a single word, so TOrBinaryExp needs a row
    // of its own instead of standing inside TExpression. Bare capitals reserve a word for the
    // whole grammar, so 'TIME' and 'ZONE' are quoted to stay usable as names.
    for (const char* rule : kRules)
        DefineRule(rule);
    // Rules are looked up by name, so this is the object that the first row filled. A dialect that
    // redefines TSQLStatement afterwards changes it in place, and the reference returned here
    // stays valid.
    return Rule("TSQLStatement");
}

// PrepareTokenizer calls this before it adds the reserved words. A dialect that overrides it must
// call this version as well, or it loses the quotes and operators set here.
void TCommonSQLGrammar::ConfigureTokenizer(TTokenizer& tokenizer) const {
    tokenizer.AddStandardQuotes();
    // A constant such as '>=' in TComparsionOperator is one symbol, so the operator has to arrive
    // as one token. That is also why '>' may stand ahead of '>=' in that rule: "a >= 1" offers the
    // token ">=", which '>' does not equal.
    for (const char* composite : {"<>", "!=", "::", ">=", "<=", "->", "=="})
        tokenizer.AddCompositeOperator(composite);
}

} // namespace morvane
