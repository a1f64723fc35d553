/*
 * Builds one script from pieces that the object supplies, in a fixed order: a commented title if
 * there is a database, the drop, the creation, then owner, comments and grants as the options ask.
 */
#include "metadata/objects/create_sql_generator.h"

#include "metadata/database/database.h"
#include "metadata/objects/script_text.h"

namespace morvane {

void TCreateSQLGenerator::VisitObject(TMetaObject& object) {
    QStringList pieces;
    if (const TMetaDatabase* database = object.GetDatabase())
        pieces << database->CommentOutText(Format("%s: %s", object.GetDescription(), object.GetDisplayName()));
    if (options_.IncludeDrop)
        pieces << object.GetDropScript(false, options_.DropCommented, options_.DropVariant);
    pieces << object.GenerateScript();
    if (options_.IncludeOwner && object.HasOwner())
        pieces << object.GetOwnerScript();
    if (options_.IncludeComments)
        pieces << object.GetFullCommentScript();
    if (options_.IncludeGrants)
        pieces << object.GetNewGrantsScript() << object.GetGrantsChangeScript();
    // Replaces the result of an earlier visit, so GetSQL gives the script of the last object
    // visited.
    script_ = JoinParagraphs(pieces);
}

} // namespace morvane
