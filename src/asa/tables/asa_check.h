#pragma once

#include "metadata/tables/check.h"

namespace morvane {

class TASACheck : public TMetaCheck {
public:
    MORVANE_NV_CLASS(TASACheck, TMetaCheck)

    /// The catalog files a check under the identifier of its table or column, and so with their comment.
    bool GetClassManagerInfo() const override { return false; }
    bool AllowsObjectAction() const override { return false; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;
};

} // namespace morvane
