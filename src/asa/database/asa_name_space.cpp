/*
 * Sets up what a user's name space contains: it adds the list of remote tables and names the
 * classes of its children. Sequences depend on the server version, and one constant decides this
 * both for the child classes and for SupportsGenerators.
 */
#include "asa/database/asa_name_space.h"

#include "asa/remote/asa_remote_table.h"
#include "asa/routines/asa_generator.h"
#include "asa/routines/asa_routine.h"
#include "asa/tables/asa_table.h"
#include "asa/tables/asa_view.h"
#include "core/system/version.h"
#include "metadata/connection/eng_query.h"

namespace morvane {

namespace {

constexpr int kFirstVersionWithSequences = MakeVersionNumber(12);

} // namespace

void TASANameSpace::AfterConstruction() {
    Inherited::AfterConstruction();
    // The position asked for is the one directly behind the ordinary tables.
    EnsureChildList(remoteTables_, true, IndexOfChildList(GetTables()) + 1);
}

void TASANameSpace::AddChildClasses(TNvClassList& classes, int serverVersion) const {
    classes.Add<TASATable, TASARemoteTable, TASAView, TASAMView, TASAProcedure, TASAFunction>();
    // Must agree with SupportsGenerators, or sequences would be offered without a child class, or
    // the reverse.
    if (serverVersion >= kFirstVersionWithSequences)
        classes.Add<TASAGenerator>();
}

bool TASANameSpace::SupportsGenerators() const {
    return GetServerVersion() >= kFirstVersionWithSequences;
}

void TASANameSpace::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    // Read whatever the flags are, so a light refresh needs this column too.
    SetSystemObject(row.FieldByNameAsBoolean("is_system_object"));
}

} // namespace morvane
