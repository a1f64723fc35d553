/*
 * Declares a domain that extends the inherited one with a check condition and answers the
 * questions about how it may be changed. Both an edit and a rename go through recreation, so
 * renaming is offered only where recreation is possible.
 */
#pragma once

#include "asa/dialect/asa_kinds.h"
#include "metadata/schema/domain.h"

namespace morvane {

/// A user-defined type. It belongs to the database, and every change is applied by making it anew.
class TASADomain : public TMetaDomain {
public:
    MORVANE_NV_CLASS(TASADomain, TMetaDomain)

    void Assign(const TPersistent& source) override;

    const QString& GetCheckExpression() const { return check_; }
    // Goes through ChangeValue, unlike loading, which writes the field directly.
    void SetCheckExpression(const QString& expression) { ChangeValue(check_, expression); }

    // The requested form is ignored, and the plain name is shown for each of them.
    QString GetDisplayNameFor(int) const override { return Inherited::GetDisplayNameFor(npPlain); }
    bool MustRecreate() const override { return true; }
    bool RecreatesOnRename() const override { return true; }
    bool CanRename() const override { return Inherited::CanRename() && CanBeRecreated(*this); }
    bool GetClassManagerInfo() const override { return false; }
    bool AllowsObjectAction() const override { return false; }

protected:
    QString GetConstraintsText() const override;
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    // The bare condition; when it is empty, no CHECK clause is written.
    QString check_;
};

} // namespace morvane
