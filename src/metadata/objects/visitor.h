/// One operation for each kind of object and list; each falls back on that of the more general kind.
#pragma once

namespace morvane {

class TCustomMember;
class TCustomMemberList;
class TMetaDatabase;
class TMetaDatabases;
class TMetaField;
class TMetaFieldContainer;
class TMetaForeignKey;
class TMetaForeignKeyPart;
class TMetaIndex;
class TMetaIndexPart;
class TMetaNameSpace;
class TMetaNameSpaces;
class TMetaObject;
class TMetaObjectList;
class TMetaQueries;
class TMetaQuery;
class TMetaServer;
class TMetaTable;
class TMetaTables;
class TMetaTableSpace;
class TMetaTableSpaces;
class TMetaView;

class TMetaObjectVisitor {
public:
    virtual ~TMetaObjectVisitor() = default;

    virtual void VisitObject(TMetaObject&) {}
    virtual void VisitServer(TMetaServer& server);
    virtual void VisitDatabase(TMetaDatabase& database);
    virtual void VisitNameSpace(TMetaNameSpace& nameSpace);
    virtual void VisitQuery(TMetaQuery& query);
    virtual void VisitTableSpace(TMetaTableSpace& tableSpace);
    virtual void VisitFieldContainer(TMetaFieldContainer& container);
    virtual void VisitTable(TMetaTable& table);
    virtual void VisitView(TMetaView& view);
    virtual void VisitField(TMetaField& field);
    virtual void VisitIndex(TMetaIndex& index);
    virtual void VisitIndexPart(TMetaIndexPart& part);
    virtual void VisitForeignKey(TMetaForeignKey& key);
    virtual void VisitForeignKeyPart(TMetaForeignKeyPart& part);
    virtual void VisitMember(TCustomMember& member);

    virtual void VisitList(TMetaObjectList&) {}
    virtual void VisitDatabaseList(TMetaDatabases& list);
    virtual void VisitNameSpaceList(TMetaNameSpaces& list);
    virtual void VisitQueryList(TMetaQueries& list);
    virtual void VisitTableSpaceList(TMetaTableSpaces& list);
    virtual void VisitTableList(TMetaTables& list);
    virtual void VisitMemberList(TCustomMemberList& list);
};

} // namespace morvane
