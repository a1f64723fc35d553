#pragma once

#include "asa/dialect/asa_kinds.h"

namespace morvane {

/// A user-defined message. Its name is its number.
class TASAMessage : public TMetaObject {
public:
    MORVANE_NV_CLASS(TASAMessage, TMetaObject)

    const TKindFacts& GetKindFacts() const override;
    void Assign(const TPersistent& source) override;

    const QString& GetMessageText() const { return text_; }
    void SetMessageText(const QString& text) { ChangeValue(text_, text); }
    int GetUserId() const { return userId_; }

    /// The first number that no other message of the list has, from where user messages begin.
    void AssignDefaultName() override;
    /// A number stands bare in statements; any other name is quoted, for the server to refuse.
    QString GetDisplayNameFor(int purpose) const override;
    QString GenerateScript() const override;
    bool MustRecreate() const override { return true; }
    bool RecreatesOnRename() const override { return true; }
    bool CanRename() const override { return Inherited::CanRename() && CanBeRecreated(*this); }
    bool GetClassManagerInfo() const override { return false; }
    bool AllowsObjectAction() const override { return false; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    QString text_;
    int userId_ = 0;
};

class TASAMessages : public TMetaListOf<TASAMessage, kMessagesDisplay> {
public:
    MORVANE_NV_CLASS(TASAMessages, TMetaListOf)
};

} // namespace morvane
