#pragma once

#include "metadata/schema/plain_kinds.h"

namespace morvane {

/// A database option as it is set for PUBLIC. Setting it is the only statement that it has.
class TASAVariable : public TMetaVariable {
public:
    MORVANE_NV_CLASS(TASAVariable, TMetaVariable)

    QString GenerateScript() const override;
    QString GetDropStatement(bool) const override { return {}; }
    bool MustRecreate() const override { return true; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;
};

} // namespace morvane
