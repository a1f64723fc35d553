/// The two privilege pages: the grantees of one object, and the objects of one grantee.
#pragma once

#include "object_editors/privileges/custom_grants.h"

class QCheckBox;
class QGridLayout;

namespace morvane {

struct TFormFactories;

/// One row for each grantee that may receive privileges on the subject, grouped by the list it comes from.
class TfrmGrants : public TfrmCustomGrants {
    Q_OBJECT

public:
    explicit TfrmGrants(QWidget* parent = nullptr);

protected:
    void BuildPrivilegeColumns(TMetaObject& subject) override;
    void FillGrid(TMetaObject* focusKey) override;
    TMetaObject* GetGrantee(int row) const override { return LinkedObject(row); }
    TMetaObject* GetGrantedObject(int /*row*/) const override { return GetSubject(); }
    TMetaGrant* FindGrant(int row) const override;
    TMetaGrant* AddGrant(int row) override;
    TMetaObject* GetRowObject(int row) const override { return LinkedObject(row); }
    QString GetGroupCaption(int group) const override { return groupCaptions_.value(group); }

private:
    QStringList groupCaptions_;
};

/// One row for each object of every grantable kind, grouped by kind, for one user or group. The kinds can be
/// filtered by the boxes below the grid.
class TfrmActiveGrants : public TfrmCustomGrants {
    Q_OBJECT

public:
    explicit TfrmActiveGrants(QWidget* parent = nullptr);

    /// While locked, a fill does nothing; the holder refreshes afterwards.
    void LockFill() { ++fillLock_; }
    void UnlockFill() { fillLock_ = std::max(0, fillLock_ - 1); }
    /// The boxes of the kind filter, in the order of the groups.
    QList<QCheckBox*> KindBoxes() const { return kindBoxes_; }

protected:
    QStringList ExtraDescriptionFields() const override;
    void BuildPrivilegeColumns(TMetaObject& subject) override;
    void AfterColumnsBuilt() override;
    void FillGrid(TMetaObject* focusKey) override;
    TMetaObject* GetGrantee(int /*row*/) const override { return GetSubject(); }
    TMetaObject* GetGrantedObject(int row) const override { return LinkedObject(row); }
    TMetaGrant* FindGrant(int row) const override;
    TMetaGrant* AddGrant(int row) override;
    TMetaObject* GetRowObject(int row) const override { return LinkedObject(row); }
    QString GetGroupCaption(int group) const override { return groupCaptions_.value(group); }
    QString GetScriptSeparator() const override { return "\r\n"; }

private:
    void AddObjects(TMetaObject& holder, TNvClassRef kind, const QString& schema);
    void BuildKindFilter();
    void ApplyKindFilter();

    TNvClassList kinds_;
    QStringList groupCaptions_;
    QWidget* kindPanel_;
    QGridLayout* kindLayout_;
    QList<QCheckBox*> kindBoxes_;
    int fillLock_ = 0;
};

/// Fills the form manager's slots of the two privilege pages.
void RegisterGrantsFrames(TFormFactories& factories);

} // namespace morvane
