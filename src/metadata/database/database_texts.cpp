// The standard forms of names, comments and statements, which a dialect may override.
#include "core/sql/sql_names.h"
#include "core/sql/sql_text.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/server.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/objects/script_text.h"

#include <algorithm>

namespace morvane {

namespace {

/// The container whose name is part of the object's: a schema where those qualify names, or a table.
const TMetaObject* QualifyingContainer(const TMetaObject& object, bool qualifiesByNameSpace) {
    // A table's column or trigger is qualified by its table in every dialect, while a schema
    // counts only where schemas qualify names. The database and the server never become part of a
    // name.
    const TMetaObject* container = object.GetContainer();
    if (!container || container->ClassType()->Is<TMetaDatabase>() || container->ClassType()->Is<TMetaServer>())
        return nullptr;
    return qualifiesByNameSpace || !container->ClassType()->Is<TMetaNameSpace>() ? container : nullptr;
}

} // namespace

// Lets the free UnquoteIdentifier decide and checks whether it changed the name. The size test
// rules out a bare pair of quotes, which encloses no name.
bool TMetaDatabase::IsQuoted(const QString& name) const {
    // A name with a lone quote inside would end early in a statement, so it only looks quoted.
    return name.size() > 2 && morvane::UnquoteIdentifier(name, quotes_.OpenQuote, quotes_.CloseQuote) != name;
}

bool TMetaDatabase::NeedsQuoting(const QString& name) const {
    // The test for an empty name must come first, since name[0] is read below. PUBLIC stays bare
    // in any case, and a name already in quotes is not wrapped a second time.
    if (name.isEmpty() || SameText(name, QStringLiteral("PUBLIC")) || IsQuoted(name))
        return false;
    const TDBACoreClassManager& manager = GetDBACoreClassManager();
    if (manager.IsKeyword(name) || manager.IsFunctionName(name) || !GetIdentifierStartChars().contains(name[0]))
        return true;
    const QString allowed = GetIdentifierChars();
    // Starts at the second character because the first has its own, separate set. A name of one
    // character leaves nothing to check and needs no quotes.
    return !std::all_of(name.begin() + 1, name.end(), [&](QChar character) { return allowed.contains(character); });
}

QString TMetaDatabase::QuoteNamePart(const QString& name) const {
    if (!NeedsQuoting(name))
        return name;
    // A closing quote inside the name is doubled so that it does not end the name early. With
    // square brackets, a]b becomes [a]]b].
    return quotes_.OpenQuote + QString(name).replace(quotes_.CloseQuote, QString(2, quotes_.CloseQuote)) +
           quotes_.CloseQuote;
}

// Treats the first part as the qualifier and all the rest as one name. With double quotes, and the
// dot not among the identifier characters, a.b.c becomes a, the dialect's separator and "b.c".
// Text without a separating dot is quoted as a single name.
QString TMetaDatabase::QuoteIdentifier(const QString& name) const {
    const QStringList parts = SplitNameParts(name, quotes_.OpenQuote, quotes_.CloseQuote);
    if (parts.size() < 2)
        return QuoteNamePart(name);
    const auto requote = [this](const QString& part) {
        // Existing quotes come off first, so a part ends up quoted only if it needs to be, and
        // quotes it already had are not doubled.
        return QuoteNamePart(morvane::UnquoteIdentifier(part, quotes_.OpenQuote, quotes_.CloseQuote));
    };
    return requote(parts[0]) + GetQualifierSeparator() + requote(parts.mid(1).join(u'.'));
}

QString TMetaDatabase::UnquoteIdentifier(const QString& name) const {
    return StripEnclosure(name, quotes_.OpenQuote, quotes_.CloseQuote);
}

// Upper case wins if both flags are set, and with neither the name stays as typed.
QString TMetaDatabase::FoldName(const QString& name) const {
    if (UseUpperCase)
        return name.toUpper();
    return UseLowerCase ? name.toLower() : name;
}

// Gives the spelling that the lookups compare with. Where UseUpperCase is set, a bare orders
// becomes ORDERS, while "orders" in quotes loses the quotes and keeps its case.
QString TMetaDatabase::ToCatalogName(const QString& name) const {
    return IsQuoted(name) ? morvane::UnquoteIdentifier(name, quotes_.OpenQuote, quotes_.CloseQuote) : FoldName(name);
}

// The form for statements: the object's own part is quoted where needed, and the container adds
// its own qualified form.
QString TMetaDatabase::GetObjectSQLName(const TMetaObject& object, bool qualified) const {
    const TMetaObject* container = qualified ? QualifyingContainer(object, QualifyByNameSpace()) : nullptr;
    return morvane::QualifyName(container ? container->GetDisplayNameFor(npQualified) : QString(),
                                QuoteNamePart(object.GetOldName()));
}

// The form for display, with the same container but no quoting. A dot inside a name therefore
// looks like a separator, which is why FindObjectOfClass tries every dot.
QString TMetaDatabase::QualifyName(const TMetaObject& object) const {
    const TMetaObject* container = QualifyingContainer(object, QualifyByNameSpace());
    return morvane::QualifyName(container ? container->GetDisplayName() : QString(), object.GetOldName());
}

TSQLMarkers TMetaDatabase::GetSQLMarkers() const {
    return {quotes_.OpenQuote, quotes_.CloseQuote, GetBlockCommentStart(), GetBlockCommentEnd(), GetLineComment()};
}

// Text of one line gets the line marker unless a block is forced. Text of several lines gets a
// block if it fits in one, and otherwise a marker on each line. Empty text, or a dialect with
// neither marker, gives an empty result.
QString TMetaDatabase::CommentOutText(const QString& text, bool forceBlock) const {
    const QString blockStart = GetBlockCommentStart();
    const QString lineMarker = GetLineComment();
    if (text.isEmpty() || (blockStart.isEmpty() && lineMarker.isEmpty()))
        return {};
    const bool wantsBlock = forceBlock || text.contains(u'\r') || text.contains(u'\n');
    // A text that holds the closing marker would break out of a block.
    const bool fitsBlock = !blockStart.isEmpty() && !text.contains(GetBlockCommentEnd());
    if (lineMarker.isEmpty() || (wantsBlock && fitsBlock))
        return Format("%s %s %s", blockStart, text, GetBlockCommentEnd());
    // The join puts the marker only between lines, so the first line needs its own in front. With
    // --, the lines a and b become --a and --b.
    return lineMarker + SplitLines(text).join(kLineBreak + lineMarker);
}

// Doubles the single quotes, so O'Brien becomes O''Brien. The enclosing quotes are not added; the
// caller supplies them, as GetCommentStatementFor does.
QString TMetaDatabase::QuoteStringLiteral(const QString& text) const {
    return QString(text).replace(u'\'', "''");
}

// An object whose comment is empty still gets a statement, with an empty literal after IS.
QString TMetaDatabase::GetCommentStatementFor(const TMetaObject& object) const {
    if (!object.IsCommentable())
        return {};
    return Terminated(Format("COMMENT ON %s %s\r\n  IS '%s'", object.GetTypeKeyword(kpComment),
                             object.GetDisplayNameFor(npQualified), QuoteStringLiteral(object.GetComment())));
}

QString TMetaDatabase::GetDropStatementFor(const TMetaObject& object, bool cascade) const {
    // No space stands between the name and the last placeholder, so the object's cascade clause
    // has to bring its own.
    return Terminated(Format("DROP %s %s%s", object.GetTypeKeyword(kpDrop), object.GetDisplayNameFor(npQualified),
                             object.GetCascadeClause(cascade)));
}

QStringList TMetaDatabase::GetTypeNameList() const {
    QStringList names = GetTypeNames();
    if (TypeNamesInLowerCase()) {
        for (QString& name : names)
            name = name.toLower();
    }
    return names;
}

} // namespace morvane
