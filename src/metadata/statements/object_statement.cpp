/*
 * Turns the kind of object that a statement acts on into the metadata class that stands for it, so
 * that callers can treat statements and database objects through the same class descriptors. The
 * kind comes from the inherited GetObjectKind, and the switch keeps no state of its own.
 */
#include "metadata/statements/object_statement.h"

#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/routines/routine.h"
#include "metadata/schema/domain.h"
#include "metadata/schema/generator.h"
#include "metadata/schema/plain_kinds.h"
#include "metadata/security/user.h"
#include "metadata/statements/statement_kinds.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"

namespace morvane {

const TClass* TObjectStatement::GetMetaClass() const {
    switch (GetObjectKind()) {
    case sokTable: return TMetaTable::StaticClass();
    case sokProcedure: return TMetaProcedure::StaticClass();
    case sokFunction: return TMetaFunction::StaticClass();
    case sokView: return TMetaView::StaticClass();
    case sokIndex: return TMetaIndex::StaticClass();
    case sokTrigger: return TMetaTrigger::StaticClass();
    case sokSchema: return TMetaNameSpace::StaticClass();
    case sokTablespace: return TMetaTableSpace::StaticClass();
    case sokUser: return TMetaUser::StaticClass();
    case sokRole: return TMetaGroup::StaticClass();
    case sokDatabase: return TMetaDatabase::StaticClass();
    case sokDomain: return TMetaDomain::StaticClass();
    case sokSequence: return TMetaGenerator::StaticClass();
    case sokMiscellaneous: return TMiscStatement::StaticClass();
    // A kind without a case of its own ends here, so a newly added kind is reported as unknown
    // until it gets a case above.
    default: return TUnknownStatement::StaticClass();
    }
}

} // namespace morvane
