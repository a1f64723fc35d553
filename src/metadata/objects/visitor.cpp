// Both halves of the dispatch: what each kind calls, and what that call falls back on.
#include "metadata/objects/visitor.h"

#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/saved_query.h"
#include "metadata/database/server.h"
#include "metadata/schema/plain_kinds.h"
#include "metadata/security/member.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"

/// Sends a kind to its own visit, and that visit on to the more general one.
#define MORVANE_DISPATCH(Kind, Visit, Fallback)                                                                        \
    void Kind::Accept(TMetaObjectVisitor& visitor) {                                                                   \
        visitor.Visit(*this);                                                                                          \
    }                                                                                                                  \
    void TMetaObjectVisitor::Visit(Kind& visited) {                                                                    \
        Fallback(visited);                                                                                             \
    }

namespace morvane {

MORVANE_DISPATCH(TMetaServer, VisitServer, VisitObject)
MORVANE_DISPATCH(TMetaDatabase, VisitDatabase, VisitObject)
MORVANE_DISPATCH(TMetaNameSpace, VisitNameSpace, VisitObject)
MORVANE_DISPATCH(TMetaQuery, VisitQuery, VisitObject)
MORVANE_DISPATCH(TMetaTableSpace, VisitTableSpace, VisitObject)
MORVANE_DISPATCH(TMetaFieldContainer, VisitFieldContainer, VisitObject)
MORVANE_DISPATCH(TMetaTable, VisitTable, VisitFieldContainer)
MORVANE_DISPATCH(TMetaView, VisitView, VisitFieldContainer)
MORVANE_DISPATCH(TMetaField, VisitField, VisitObject)
MORVANE_DISPATCH(TMetaIndex, VisitIndex, VisitObject)
MORVANE_DISPATCH(TMetaIndexPart, VisitIndexPart, VisitObject)
MORVANE_DISPATCH(TMetaForeignKey, VisitForeignKey, VisitObject)
MORVANE_DISPATCH(TMetaForeignKeyPart, VisitForeignKeyPart, VisitObject)
MORVANE_DISPATCH(TCustomMember, VisitMember, VisitObject)
MORVANE_DISPATCH(TMetaDatabases, VisitDatabaseList, VisitList)
MORVANE_DISPATCH(TMetaNameSpaces, VisitNameSpaceList, VisitList)
MORVANE_DISPATCH(TMetaQueries, VisitQueryList, VisitList)
MORVANE_DISPATCH(TMetaTableSpaces, VisitTableSpaceList, VisitList)
MORVANE_DISPATCH(TMetaTables, VisitTableList, VisitList)
MORVANE_DISPATCH(TCustomMemberList, VisitMemberList, VisitList)

} // namespace morvane
