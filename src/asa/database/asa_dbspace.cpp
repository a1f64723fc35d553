/*
 * Loads a dbspace's file name from the catalog row, copies it between objects and writes it into
 * the one statement shape that CREATE and ALTER share.
 */
#include "asa/database/asa_dbspace.h"

#include "asa/sql/asa_literals.h"
#include "metadata/connection/eng_query.h"

namespace morvane {

void TASATablespace::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    // The copy goes through the setter, so a source name that differs only in case leaves the
    // target's spelling as it was.
    if (const auto* other = dynamic_cast<const TASATablespace*>(&source))
        SetFileName(other->fileName_);
}

void TASATablespace::SetFileName(const QString& name) {
    if (!SameText(name, fileName_))
        ChangeValue(fileName_, name, mcDbspaceFile);
}

void TASATablespace::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    // Without rfDetails the row is not asked for file_name, and the value read earlier stays.
    if (flags & rfDetails)
        fileName_ = row.FieldByNameAsString("file_name");
}

// The word before the file tells the two uses apart: CREATE DBSPACE d AS 'f' makes one, ALTER
// DBSPACE d RENAME 'f' points it at another file.
QString TASATablespace::GetStatement(const QString& verb, const QString& beforeFile) const {
    return Terminated(
        Format("%s DBSPACE %s %s %s", verb, GetDisplayNameFor(npPlain), beforeFile, QuoteASAString(fileName_)));
}

} // namespace morvane
