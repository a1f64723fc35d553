/*
 * Assembles the text of a SELECT statement from the chosen columns. The sources are gathered from
 * the columns, and with more than one of them the table that refers to most of the others becomes
 * the main source. Each other source is then joined to it, or listed after a comma, depending on
 * whether the main source has a key to it and on GenerateWhere. The relations and the filter
 * finally meet in one WHERE clause.
 */
#include "object_editors/wizards/view_select.h"

#include "metadata/database/database.h"
#include "metadata/scripts/sql_routines.h"
#include "metadata/tables/field.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/table.h"
#include "platform/errors.h"

namespace morvane {
namespace {

const QString kBreak = QStringLiteral("\r\n");
const QString kIndent = QStringLiteral("\r\n  ");
// Serves both as the start of the clause and as the mark that no relation was added to it, so text
// may be appended only together with a condition.
const QString kEmptyWhere = QStringLiteral("\r\nWHERE ");

TMetaFieldContainer* ContainerOf(const TMetaField& field) {
    return field.FindOwnerOfClass<TMetaFieldContainer>();
}

QString SQLName(const TMetaObject& object, bool qualified) {
    return object.GetDatabase()->GetObjectSQLName(object, qualified);
}

// Views give an empty list, so a view becomes the main source only as the fallback.
std::vector<TMetaForeignKey*> ForeignKeysOf(const TMetaFieldContainer* container) {
    const auto* table = dynamic_cast<const TMetaTable*>(container);
    if (!table || !table->GetForeignKeys())
        return {};
    return table->GetForeignKeys()->Items<TMetaForeignKey>();
}

/// The table that refers to the most other sources; the first one wins a tie.
TMetaFieldContainer* MainSource(const std::vector<TMetaFieldContainer*>& sources, TMetaFieldContainer* first) {
    TMetaFieldContainer* main = nullptr;
    qsizetype most = 0;
    for (TMetaFieldContainer* source : sources) {
        std::vector<const TMetaTable*> referred;
        // Counts distinct targets among the sources, ignoring a key to the table itself. If B has
        // two keys to A and one to C, it scores 2, and beats A with a single key to C.
        for (const TMetaForeignKey* key : ForeignKeysOf(source)) {
            const TMetaTable* target = key->GetReferencedTable();
            if (target && target != source && std::ranges::count(sources, target) > 0 &&
                std::ranges::count(referred, target) == 0)
                referred.push_back(target);
        }
        if (std::ssize(referred) > most) {
            most = std::ssize(referred);
            main = source;
        }
    }
    return main ? main : first;
}

/// One "(a = b)" for each column pair of every key of the main source that refers to the other one.
QString Relation(const TMetaFieldContainer& main, const TMetaFieldContainer& other) {
    QStringList conditions;
    // Only keys of the main source count; a key in the other direction yields no relation, and the
    // other source ends up in the plain list.
    for (const TMetaForeignKey* key : ForeignKeysOf(&main)) {
        if (key->GetReferencedTable() != &other || !key->GetParts())
            continue;
        for (const TMetaForeignKeyPart* pair : key->GetParts()->Items<TMetaForeignKeyPart>()) {
            const TMetaField* own = pair->GetField();
            const TMetaField* referred = pair->GetReferencedColumn();
            if (own && referred)
                conditions << "(" + SQLName(*own, true) + " = " + SQLName(*referred, true) + ")";
        }
    }
    const QString joined = conditions.join(" AND " + kBreak + "   ");
    // A single pair gives "(a = b)"; two pairs get an outer bracket around both, so the relation
    // stays one unit when it is combined with others.
    return conditions.size() > 1 ? "(" + joined + ")" : joined;
}

QString SelectList(const TViewSelectRequest& request, bool qualified) {
    QString list = "SELECT " + request.SelectPrefix;
    for (const TMetaField* column : request.Columns)
        list += kIndent + SQLName(*column, qualified) + ",";
    // Removes the comma after the last column. It relies on at least one column, which
    // BuildViewSelect checks first; otherwise it would cut into the keyword or prefix.
    list.chop(1);
    return list;
}

} // namespace

QString BuildViewSelect(const TViewSelectRequest& request) {
    if (request.Columns.empty())
        throw EError("A view needs at least one column");
    // Each source once, in the order its first column was chosen: columns of B, A, B give B, A.
    std::vector<TMetaFieldContainer*> sources;
    for (const TMetaField* column : request.Columns) {
        TMetaFieldContainer* source = ContainerOf(*column);
        MORVANE_ASSERT(source);
        if (std::ranges::count(sources, source) == 0)
            sources.push_back(source);
    }
    const QString filter = NormalizeFilterText(request.Filter);
    QString where = kEmptyWhere;
    QString select;
    QString from;
    if (sources.size() == 1) {
        // With one source the column names cannot clash, so they are written unqualified.
        select = SelectList(request, false);
        from = "FROM " + SQLName(*sources.front(), true);
    } else {
        select = SelectList(request, true);
        TMetaFieldContainer* main = MainSource(sources, sources.front());
        QStringList joins;
        QStringList plain;
        QStringList conditions;
        for (TMetaFieldContainer* other : sources) {
            if (other == main)
                continue;
            const QString relation = Relation(*main, *other);
            if (relation.isEmpty()) {
                plain << SQLName(*other, true);
            } else if (request.GenerateWhere) {
                plain << SQLName(*other, true);
                conditions << relation;
            } else {
                joins << "LEFT OUTER JOIN " + SQLName(*other, true) + " ON " + relation;
            }
        }
        // The joins directly follow the main source, and the listed sources come last. JOIN binds
        // tighter than the comma, so behind a listed source an ON clause could not refer to the
        // main one.
        from = "FROM " + kIndent + SQLName(*main, true);
        for (const QString& join : joins)
            from += kIndent + join;
        for (const QString& source : plain)
            from += "," + kIndent + source;
        if (!conditions.isEmpty())
            where += kIndent + conditions.join(" AND " + kIndent);
    }
    // Still equal when there is one source or when every relation went into a join. In the other
    // branch the filter loses its first two characters: "  x = 1 OR y = 2" becomes "  (x = 1 OR y
    // = 2)" after the AND.
    if (where == kEmptyWhere) {
        where = filter.isEmpty() ? QString() : where + kBreak + filter;
    } else if (!filter.isEmpty()) {
        // The filter may join its conditions by OR, which must not reach past the relations.
        while (where.endsWith(u' '))
            where.chop(1);
        where += " AND " + kBreak + "  (" + filter.mid(2) + ")";
    }
    return select + kBreak + request.BeforeFrom + from + where;
}

} // namespace morvane
