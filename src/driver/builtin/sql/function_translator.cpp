// The translator's functions, aggregates and special values.

#include "driver/builtin/errors.h"
#include "driver/builtin/routines/function_call.h"
#include "driver/builtin/sql/translator.h"
#include "driver/builtin/sql/type_parser.h"

namespace morvane::builtin {
namespace {

// A row stands for one signature, a name together with a number of arguments. The same name may
// open several rows, as SUBSTR does with "TI" and "TII", because the length of Arguments takes
// part in the match.
struct TPlainFunction {
    /// Synonyms are separated by blanks.
    const char* Names;
    /// A letter for the type of each argument: Text, Binary, Integer, Double, Stamp, Clock time, or * for any.
    std::string_view Arguments;
    // Not final for btVarchar: PlainFunction makes it btLongVarchar when the first argument is a
    // memo.
    TBaseTypeId Result;
    // "%s" takes the arguments in order, while "%0:s" picks one by its index from zero. That lets
    // a pattern swap or repeat them: CHARINDEX puts its second argument first, and RIGHT uses its
    // count twice.
    const char* Pattern;
};

// The date parts cut fixed places out of the converted text, so they depend on its layout: in
// 2024-03-05 14:07:09, MONTH takes two characters from the sixth, "03", and gives 3. LEFT and
// RIGHT raise a negative count to 0, and RIGHT of 'abcdef' and 3 becomes substr('abcdef', -3, 3),
// which is 'def'. BINTOHEX tests for NULL itself because SQLite's hex turns NULL into an empty
// text.
constexpr TPlainFunction kPlainFunctions[] = {
    {"LENGTH LEN CHAR_LENGTH", "*", btInteger, "length(%s)"},
    {"BYTE_LENGTH DATALENGTH", "*", btInteger, "length(CAST(%s AS BLOB))"},
    {"UPPER UCASE", "T", btVarchar, "upper_text(%s)"},
    {"LOWER LCASE", "T", btVarchar, "lower_text(%s)"},
    {"TRIM", "T", btVarchar, "trim(%s)"},
    {"LTRIM", "T", btVarchar, "ltrim(%s)"},
    {"RTRIM", "T", btVarchar, "rtrim(%s)"},
    {"SUBSTR SUBSTRING", "TI", btVarchar, "substr(%s, %s)"},
    {"SUBSTR SUBSTRING", "TII", btVarchar, "substr(%s, %s, %s)"},
    {"LEFT", "TI", btVarchar, "substr(%s, 1, max(%s, 0))"},
    {"RIGHT", "TI", btVarchar, "substr(%0:s, -max(%1:s, 0), max(%1:s, 0))"},
    {"REPLACE", "TTT", btLongVarchar, "replace(%s, %s, %s)"},
    {"REPEAT REPLICATE", "TI", btLongVarchar, "repeat_text(%s, %s)"},
    {"LOCATE", "TT", btInteger, "instr(%s, %s)"},
    {"CHARINDEX", "TT", btInteger, "instr(%1:s, %0:s)"},
    {"CHAR NCHAR UNICHR", "I", btVarchar, "char(%s)"},
    {"ASCII UNICODE", "T", btInteger, "unicode(%s)"},
    {"BINTOHEX", "B", btLongVarchar, "iif(%0:s IS NULL, NULL, hex(%0:s))"},
    {"FLOOR", "D", btDouble, "floor(%s)"},
    {"CEILING CEIL", "D", btDouble, "ceil(%s)"},
    {"SQRT", "D", btDouble, "sqrt(%s)"},
    {"POWER", "DD", btDouble, "pow(%s, %s)"},
    {"YEAR", "S", btInteger, "CAST(substr(%s, 1, 4) AS INTEGER)"},
    {"MONTH", "S", btInteger, "CAST(substr(%s, 6, 2) AS INTEGER)"},
    {"DAY", "S", btInteger, "CAST(substr(%s, 9, 2) AS INTEGER)"},
    {"HOUR", "C", btInteger, "CAST(substr(%s, 1, 2) AS INTEGER)"},
    {"MINUTE", "C", btInteger, "CAST(substr(%s, 4, 2) AS INTEGER)"},
    {"SECOND", "C", btInteger, "CAST(substr(%s, 7, 2) AS INTEGER)"},
    {"DATE", "S", btDate, "substr(%s, 1, 10)"},
    {"DATETIME", "S", btTimestamp, "%s"},
    {"NOW GETDATE", "", btTimestamp, "local_now()"},
    {"TODAY", "", btDate, "substr(local_now(), 1, 10)"},
    {"NEWID", "", btUniqueIdentifier, "new_id()"},
    {"PROPERTY", "T", btVarchar, "server_property(%s)"},
    {"DB_PROPERTY", "T", btVarchar, "database_property(%s)"},
    {"CONNECTION_PROPERTY", "T", btVarchar, "connection_property(%s)"},
    {"DB_NAME", "", btVarchar, "database_property('Name')"},
    {"USER_NAME", "", btVarchar, "connection_property('UserID')"},
};

struct TSpecialValue {
    const char* Phrase;
    TBaseTypeId Type;
    const char* Sql;
};

// The dates and times are cut from the text of local_now() by position, so its layout must stay
// ten characters of date, one separator, then the time from the twelfth on. The entries whose SQL
// is a bare NULL still carry btVarchar where a text is expected, so that the expression around
// them is typed as if a value were there.
constexpr TSpecialValue kSpecialValues[] = {
    {"NULL", btNull, "NULL"},
    {"CURRENT DATE", btDate, "substr(local_now(), 1, 10)"},
    {"CURRENT_DATE", btDate, "substr(local_now(), 1, 10)"},
    {"CURRENT TIME", btTime, "substr(local_now(), 12)"},
    {"CURRENT TIMESTAMP", btTimestamp, "local_now()"},
    {"CURRENT_TIMESTAMP", btTimestamp, "local_now()"},
    {"CURRENT UTC TIMESTAMP", btTimestamp, "utc_now()"},
    {"CURRENT USER", btVarchar, "connection_property('UserID')"},
    {"CURRENT_USER", btVarchar, "connection_property('UserID')"},
    {"USER", btVarchar, "connection_property('UserID')"},
    {"CURRENT DATABASE", btVarchar, "database_property('Name')"},
    {"CURRENT PUBLISHER", btVarchar, "NULL"},
    {"CURRENT REMOTE USER", btVarchar, "NULL"},
    {"@@VERSION", btVarchar, "server_property('ProductVersion')"},
    {"@@TRANCOUNT", btInteger, "transaction_count()"},
    {"@@IDENTITY", btBigint, "last_identity()"},
};

// Converts an argument to the type its letter asks for, so that the pattern can rely on the form
// of the text it receives. "*" falls to the default and passes the SQL on as it is.
QString Argument(const TExpression& value, char letter) {
    switch (letter) {
    case 'T': return Converted(value, btVarchar).Sql;
    case 'B': return Converted(value, btVarbinary).Sql;
    case 'I': return Converted(value, btBigint).Sql;
    case 'D': return Converted(value, btDouble).Sql;
    case 'S': return Converted(value, btTimestamp).Sql;
    case 'C': return Converted(value, btTime).Sql;
    default: return value.Sql;
    }
}

// Takes the first row that has both the name and the number of arguments. No match is no failure:
// Call then goes on to the generic functions and the catalog.
std::optional<TExpression> PlainFunction(const QString& name, const std::vector<TExpression>& arguments) {
    for (const TPlainFunction& function : kPlainFunctions) {
        if (function.Arguments.size() != arguments.size() || !QString(function.Names).split(' ').contains(name))
            continue;
        // Three is the longest Arguments in the table, so a row with four letters needs a larger
        // array here and another text in the Format call. Texts past the last argument stay empty.
        std::array<QString, 3> texts;
        for (size_t i = 0; i < arguments.size(); ++i)
            texts[i] = Argument(arguments[i], function.Arguments[i]);
        // UPPER of a long text is itself long, so the btVarchar of the table would understate it.
        // Only the first argument decides, as it is the one such functions cut or change.
        const bool staysLong =
            function.Result == btVarchar && !arguments.empty() && IsMemoType(arguments[0].Type.Base->FieldType);
        return TExpression{Format(function.Pattern, texts[0], texts[1], texts[2]),
                           staysLong ? btLongVarchar : function.Result};
    }
    return {};
}

TExpression Rounded(const TExpression& value, const TExpression& digits) {
    const TExpression rounded{Format("round_exact(%s, %s)", value.Sql, Argument(digits, 'I')),
                              {btNumeric, 0, TSqlType::kAnyScale}};
    // Rounding yields a numeric of any scale. A number goes back to the type it came in, while
    // anything else, such as a text holding digits, keeps the numeric.
    return value.Type.IsNumber() ? Converted(rounded, value.Type) : rounded;
}

/// NULLIF as SQLite's own call where the comparison takes the value as it is, so that the value is named once and a
/// nested NULLIF grows its text in step; otherwise the value is compared in the common type and given back in its own.
TExpression NullIf(const TExpression& value, const TExpression& other) {
    std::vector operands{value, other};
    UnifyForComparison(operands);
    // What UnifyForComparison added behind the value. For a value c0 that became c0 COLLATE NOCASE
    // this is " COLLATE NOCASE". It means something only if the operand still starts with the
    // value, which the next condition checks first: a wrapped CAST(c0 ...) fails there and takes
    // the longer form.
    const QString collation = operands[0].Sql.mid(value.Sql.size());
    if (operands[0].Sql.startsWith(value.Sql) && (collation.isEmpty() || collation.startsWith(" COLLATE ")))
        return TExpression{Format("nullif(%s, %s)", operands[0].Sql, operands[1].Sql), value.Type};
    return Choice({Compared(value, "=", other).Sql}, {LiteralExpression({}), value});
}

/// The functions whose type follows from their arguments.
std::optional<TExpression> GenericFunction(const QString& name, std::vector<TExpression> arguments) {
    const size_t count = arguments.size();
    if ((name == u"ISNULL" || name == u"COALESCE") && count >= 2) {
        // Unify rewrites the arguments in place, so it has to run before SqlOf collects their
        // text.
        const TSqlType type = Unify(arguments);
        return TExpression{Format("coalesce(%s)", SqlOf(arguments).join(", ")), type};
    }
    // The second argument is the result for NULL and the third the result otherwise; with two
    // arguments the list has no entry for the other case.
    if (name == u"IFNULL" && (count == 2 || count == 3))
        return Choice({arguments[0].Sql + " IS NULL"}, {arguments.begin() + 1, arguments.end()});
    if (name == u"NULLIF" && count == 2)
        return NullIf(arguments[0], arguments[1]);
    if (name == u"MOD" && count == 2)
        return Calculated(arguments[0], '%', arguments[1]);
    if (name == u"ROUND" && count == 2)
        return Rounded(arguments[0], arguments[1]);
    if (name == u"ABS" && count == 1) {
        // Of the type that 0 - value has, and the value named once, so that a nested ABS grows its text in step.
        const TSqlType type = Calculated(LiteralExpression(0), '-', arguments[0]).Type;
        return TExpression{Format("abs_exact(%s, %s)", arguments[0].Sql, TypeArguments(type)), type};
    }
    // The chain starts from a literal, so that even a single argument passes through a
    // concatenation and comes out as one.
    if (name == u"STRING" && count >= 1) {
        std::vector<TChainStep> pieces;
        for (TExpression& argument : arguments)
            pieces.push_back({'|', std::move(argument)});
        return Chained(LiteralExpression(""), pieces);
    }
    return {};
}

} // namespace

// Gives nothing when no phrase matches, so that the caller can try another reading of the tokens.
std::optional<TExpression> TTranslator::SpecialValue() {
    for (const TSpecialValue& value : kSpecialValues)
        if (tokens_.Accept(value.Phrase))
            return TExpression{value.Sql, value.Type};
    // The lexer makes tkVariable only of words that begin with "@@", so this catches the server
    // variables that the table lacks. It must follow the loop, or the known ones would fail too.
    if (tokens_.Peek().Kind == TToken::tkVariable)
        FailUnsupported("the variable " + tokens_.Peek().Text.toString());
    return {};
}

std::vector<TExpression> TTranslator::Arguments(const TScope& scope) {
    std::vector<TExpression> arguments;
    // The opening parenthesis is already taken. "f()" and "f(*)" both give an empty list, which is
    // how Aggregate recognizes COUNT(*) and how NOW(*) finds its row.
    if (tokens_.Accept(")") || tokens_.Accept("* )"))
        return arguments;
    do
        arguments.push_back(Expression(scope));
    while (tokens_.Accept(","));
    tokens_.Expect(")");
    return arguments;
}

// Built-in functions come before the catalog, so a user's routine with the name and argument count
// of a built-in one is reached only with its owner in front.
TExpression TTranslator::Call(const TScope& scope) {
    if (const int form = tokens_.AcceptOneOf({"CAST (", "CONVERT ("}); form >= 0)
        return Conversion(scope, form == 1);
    // LEFT and RIGHT also begin joins, so they are taken here as plain names without an owner.
    const TOwnedName called =
        tokens_.IsAny({"LEFT", "RIGHT"}) ? TOwnedName{{}, NameOf(tokens_.Take())} : tokens_.OwnedName();
    // An owner empties the name, which then matches no built-in function and leaves only the
    // catalog lookup.
    const QString name = called.Owner.isEmpty() ? called.Name.toUpper() : QString();
    tokens_.Expect("(");
    if (QStringList{"COUNT", "SUM", "AVG", "MIN", "MAX", "LIST"}.contains(name))
        return Aggregate(scope, name);
    // Their first argument is a date part such as day, which would otherwise be read as a column that is missing.
    if (QStringList{"DATEADD", "DATEDIFF", "DATEPART", "DATENAME"}.contains(name) &&
        !catalog_.FindOwned("SYSPROCEDURE", "proc_name", "creator", called, user_))
        FailUnsupported(Format("the function '%s', date arithmetic", called.Name));
    const std::vector<TExpression> arguments = Arguments(scope);
    if (auto result = PlainFunction(name, arguments); result || (result = GenericFunction(name, arguments)))
        return *result;
    if (const auto routine = catalog_.FindOwned("SYSPROCEDURE", "proc_name", "creator", called, user_))
        return UserFunctionCall(catalog_, user_, *routine, arguments);
    FailUnsupported(Format("the function '%s' with %d arguments", called.Name, arguments.size()));
}

// Both forms arrive with their opening parenthesis taken: CAST(value AS type) and CONVERT(type,
// value). The type is parsed at the place where it stands, and nothing but the closing parenthesis
// may follow.
TExpression TTranslator::Conversion(const TScope& scope, bool typeComesFirst) {
    TSqlType type = typeComesFirst ? ParseType(tokens_, catalog_, 0).Type : TSqlType();
    if (typeComesFirst)
        tokens_.Expect(",");
    const TExpression value = Expression(scope);
    if (!typeComesFirst) {
        tokens_.Expect("AS");
        type = ParseType(tokens_, catalog_, 0).Type;
    }
    tokens_.Expect(")");
    return Casted(value, type);
}

TExpression TTranslator::Aggregate(const TScope& scope, const QString& name) {
    const bool distinct = tokens_.AcceptOneOf({"DISTINCT", "ALL"}) == 0;
    const std::vector<TExpression> arguments = Arguments(scope);
    if (tokens_.Is("OVER ("))
        FailUnsupported("window functions");
    // Arguments returns an empty list for the star, so rows are counted whether or not they hold
    // NULL.
    if (name == u"COUNT" && arguments.empty())
        return {"count(*)", btInteger};
    // LIST alone may have a second argument, its separator. For MIN and MAX the check also matters
    // to SQLite, which reads min and max with two arguments as functions of a single row.
    if (arguments.size() != 1 && (name != u"LIST" || arguments.size() != 2))
        FailUnsupported(Format("the function '%s' with %d arguments", name, arguments.size()));
    const TExpression& value = arguments.front();
    const QString operand = (distinct ? "DISTINCT " : "") + Keyed(value);
    if (name == u"MIN" || name == u"MAX")
        return {Format("%s(%s)", name, operand), value.Type};
    if (name == u"LIST") {
        const QString separator = arguments.size() == 2 ? ", " + arguments[1].Sql : "";
        // SQLite's group_concat gives NULL when there is no value to join, and ifnull turns that
        // into an empty text.
        return {Format("ifnull(group_concat(%s%s), '')", operand, separator), btLongVarchar};
    }
    const TExpression count{Format("count(%s)", operand), btInteger};
    if (name == u"COUNT")
        return count;
    if (distinct)
        FailUnsupported(name + "(DISTINCT)");
    // The average of whole numbers has a fraction.
    const TSqlType type = Calculated(value, '+', {"", name == u"AVG" ? btNumeric : btInteger}).Type;
    const TExpression sum{Format("exact_sum(%s, %s)", value.Sql, TypeArguments(type)), type};
    // The count skips NULL, so for 10, NULL and 20 the divisor is 2 and not 3.
    return name == u"AVG" ? Calculated(sum, '/', count) : sum;
}

} // namespace morvane::builtin
