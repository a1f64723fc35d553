#pragma once

#include "sqltext/script/meta_statement.h"

namespace morvane {

/// A statement that knows the class of the database object that it acts on. Dialects derive their statements from it.
class TObjectStatement : public TMetaStatement {
public:
    using TMetaStatement::TMetaStatement;

    /// Never null: TMiscStatement or TUnknownStatement stands in where there is no object.
    const TClass* GetMetaClass() const override;
};

} // namespace morvane
