/// Puts together the script that an object editor shows on its SQL page.
#pragma once

#include "metadata/objects/visitor.h"

#include <QString>

namespace morvane {

struct TCreateSQLOptions {
    bool IncludeOwner = false;
    bool IncludeComments = false;
    bool IncludeGrants = false;
    bool IncludeDrop = false;
    /// The dialect's second form of the DROP statement.
    bool DropVariant = false;
    bool DropCommented = false;
};

class TCreateSQLGenerator : public TMetaObjectVisitor {
public:
    explicit TCreateSQLGenerator(const TCreateSQLOptions& options = {}) : options_(options) {}

    void VisitObject(TMetaObject& object) override;
    const QString& GetSQL() const { return script_; }

private:
    TCreateSQLOptions options_;
    QString script_;
};

} // namespace morvane
