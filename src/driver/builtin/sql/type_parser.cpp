/*
 * Reads a data type from the token stream. Built-in names and their synonyms are tried first and
 * may carry sizes in parentheses; another name is looked up as a domain, whose row supplies the
 * type, width and scale. A quoted name matches no built-in type and goes straight to the domains.
 */
#include "driver/builtin/sql/type_parser.h"

#include "driver/builtin/errors.h"

namespace morvane::builtin {
namespace {

constexpr int kLongestLength = 32767;
constexpr int kLargestPrecision = 127;
constexpr int kSingleFloatBits = 24, kDoubleFloatBits = 53;

// Tried in order and before the base types, so CHARACTER VARYING must precede CHARACTER, and CHAR
// VARYING is taken before CHAR could match alone.
constexpr std::pair<const char*, TBaseTypeId> kSynonyms[] = {
    {"INT", btInteger},          {"UNSIGNED INTEGER", btUnsignedInt}, {"UNSIGNED TINYINT", btTinyint},
    {"DEC", btDecimal},          {"DOUBLE PRECISION", btDouble},      {"REAL", btFloat},
    {"CHAR VARYING", btVarchar}, {"CHARACTER VARYING", btVarchar},    {"CHARACTER", btChar},
};

std::optional<TBaseTypeId> AcceptBaseType(TTokenStream& tokens) {
    // Must come first, or TIMESTAMP would be accepted and WITH left behind.
    if (tokens.Is("TIMESTAMP WITH"))
        FailUnsupported("TIMESTAMP WITH TIME ZONE");
    for (const auto& [phrase, id] : kSynonyms)
        if (tokens.Accept(phrase))
            return id;
    for (const TBaseType& base : BaseTypes())
        if (tokens.Accept(QByteArray(base.Name).toUpper().constData()))
            return base.Id;
    return {};
}

int Size(TTokenStream& tokens, int least, int most) {
    const qint64 size = tokens.Integer();
    if (size < least || size > most)
        Fail(kErrorSyntax, "Syntax error: the size %d is not between %d and %d", size, least, most);
    return int(size);
}

TSqlType ParseSizes(TTokenStream& tokens, TBaseTypeId id, int defaultLength) {
    const TSizing sizing = TSqlType(id).Base->Sizing;
    TSqlType type = sizing == TSizing::Precision ? TSqlType(id, 30, 6) : TSqlType(id, defaultLength);
    if ((sizing == TSizing::None && id != btFloat) || !tokens.Accept("("))
        return type;
    if (id == btFloat) {
        // The size of a FLOAT counts bits and selects the type: 24 stays a float, 25 becomes a
        // double.
        type = Size(tokens, 1, kDoubleFloatBits) > kSingleFloatBits ? btDouble : btFloat;
    } else if (sizing == TSizing::Length) {
        type.Width = Size(tokens, 1, kLongestLength);
        tokens.AcceptOneOf({"CHAR", "CHARACTER", "BYTE"});
    } else {
        type.Width = Size(tokens, 1, kLargestPrecision);
        // NUMERIC(10) has scale 0; the default scale of 6 applies when no sizes are given. The
        // scale may not exceed the precision.
        type.Scale = tokens.Accept(",") ? Size(tokens, 0, type.Width) : 0;
    }
    tokens.Expect(")");
    return type;
}

} // namespace

TDeclaredType ParseType(TTokenStream& tokens, TCatalog& catalog, int defaultLength) {
    if (const auto id = AcceptBaseType(tokens))
        return {ParseSizes(tokens, *id, defaultLength)};
    const QString name = tokens.Name();
    const auto row = catalog.Find("SYSUSERTYPE", {{"type_name", name}});
    if (!row)
        Fail(kErrorNotFound, "Data type '%s' not found", name);
    return {{TBaseTypeId(row->Number("domain_id")), int(row->Number("width")), int(row->Number("scale"))}, row};
}

} // namespace morvane::builtin
