/*
 * Fills the grids of the two privilege pages, which look at the same kind of grants from opposite
 * ends. Each FillGrid fetches the subject's grants again, clears the rows, appends one row per
 * counterpart with its grant or null, and finishes with EndFill even when there is nothing to
 * show. FindGrant and AddGrant later turn a row number back into a grantee and an object and ask
 * the same grants_ list. RegisterGrantsFrames supplies the functions that create each page and
 * give it its subject.
 */
#include "object_editors/privileges/grants_frames.h"

#include "core/localization/localizer.h"
#include "gui/manager/form_factories.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/objects/meta_object_list.h"
#include "metadata/security/grant.h"
#include "platform/data/memory_table.h"
#include "widgets/guard.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QTreeView>

namespace morvane {
namespace {

constexpr int kKindsPerLine = 3;

QString ListCaptionOf(const TMetaObject& object) {
    const TMetaObjectList* list = object.GetOwnerMetaList();
    return list ? list->GetListCaption() : object.GetClassLocalizedCaption();
}

} // namespace

// The grantees of one object

TfrmGrants::TfrmGrants(QWidget* parent) : TfrmCustomGrants(parent) {
    captionTitle_ = LookupLangString("langGrantee", "Grantee");
}

void TfrmGrants::BuildPrivilegeColumns(TMetaObject& subject) {
    BuildColumns(subject.GetPrivilegeSet());
}

// A grantee without a grant still gets its row, with a null grant, so that AddGrant can later be
// called for it. If grants_ itself is null, the grantees are listed all the same.
void TfrmGrants::FillGrid(TMetaObject* focusKey) {
    TMetaObject* subject = GetSubject();
    grants_ = subject ? subject->GetGrantsByObject() : nullptr;
    ClearRows();
    groupCaptions_.clear();
    if (!subject || !GetDatabase()) {
        EndFill(nullptr);
        return;
    }
    TNvListCollection lists;
    GetDatabase()->AddPermissionLists(lists);
    for (int group = 0; group < lists.GetCount(); ++group) {
        const auto* list = dynamic_cast<const TMetaObjectList*>(lists.GetItem(group));
        if (!list)
            continue;
        groupCaptions_ << list->GetListCaption();
        for (TNvObject* item : list->Items()) {
            auto* grantee = dynamic_cast<TMetaObject*>(item);
            // The subject can itself stand in one of these lists, and it gets no row on its own
            // page.
            if (!grantee || grantee == subject)
                continue;
            AppendRow(group, *grantee, grantee->GetDisplayName(), {},
                      grants_ ? grants_->FindByGrantee(grantee) : nullptr);
        }
    }
    EndFill(focusKey);
}

TMetaGrant* TfrmGrants::FindGrant(int row) const {
    return grants_ ? grants_->FindByGrantee(GetGrantee(row)) : nullptr;
}

// The grantee is the first argument and the object the second, on both pages; here the row
// supplies the grantee, in TfrmActiveGrants the object.
TMetaGrant* TfrmGrants::AddGrant(int row) {
    return grants_ ? grants_->AddGrant(GetGrantee(row), GetSubject()) : nullptr;
}

// The objects of one grantee

TfrmActiveGrants::TfrmActiveGrants(QWidget* parent)
    : TfrmCustomGrants(parent), kindPanel_(new QWidget(this)), kindLayout_(new QGridLayout(kindPanel_)) {
    captionTitle_ = LookupLangString("langObject", "Object");
    // The initializer list builds kindLayout_ on this panel, so kindPanel_ must stay declared
    // before kindLayout_ in the class.
    kindPanel_->setObjectName("pnlObjTypes");
    layout()->addWidget(kindPanel_);
}

QStringList TfrmActiveGrants::ExtraDescriptionFields() const {
    return {LookupLangString("langSchema", "Schema")};
}

// The kinds are cleared before the early return, so without grants or a database there are neither
// privilege columns nor kinds for FillGrid to walk through.
void TfrmActiveGrants::BuildPrivilegeColumns(TMetaObject& subject) {
    grants_ = subject.GetGrantsByUser();
    kinds_.Clear();
    if (!grants_ || !GetDatabase())
        return BuildColumns({});
    kinds_ = GetDatabase()->GetDataClasses();
    BuildColumns(subject.GetGrantOptionSet());
}

void TfrmActiveGrants::AfterColumnsBuilt() {
    if (TMetaDatabase* database = GetSubject() ? GetSubject()->GetDatabase() : nullptr)
        SetDatabase(database);
}

void TfrmActiveGrants::FillGrid(TMetaObject* focusKey) {
    // Tested before ClearRows, so the rows of the last fill stay while the lock is held.
    if (fillLock_ > 0)
        return;
    TMetaObject* subject = GetSubject();
    grants_ = subject ? subject->GetGrantsByUser() : nullptr;
    ClearRows();
    groupCaptions_.clear();
    TMetaDatabase* database = GetDatabase();
    if (subject && grants_ && database && database->IsConnected()) {
        // The objects stand in the database's own lists, or in those of its schemas.
        std::vector<std::pair<TMetaObject*, QString>> holders{{database, {}}};
        for (TNvObject* schema : database->GetNameSpaces()->Items())
            holders.emplace_back(static_cast<TMetaObject*>(schema),
                                 database->QualifyByNameSpace() ? schema->GetName() : QString());
        // Kinds form the outer loop, so the tables of two schemas, for example, follow each other
        // and share one group.
        for (const TNvClassRef kind : kinds_) {
            for (const auto& [holder, schema] : holders)
                AddObjects(*holder, kind, schema);
        }
    }
    EndFill(focusKey);
    View().HideColumn(1, !database || !database->QualifyByNameSpace());
    // Needs the finished groupCaptions_. The new boxes start unchecked, so each fill drops the
    // earlier choice of kinds.
    BuildKindFilter();
}

// The group is settled at the first object that qualifies, so a kind without such objects leaves
// no caption and no box. With captions "Tables" and "Views", another "Views" object gets group 1,
// while "Functions" is appended as group 2. The caller must have checked that grants_ is not null.
void TfrmActiveGrants::AddObjects(TMetaObject& holder, TNvClassRef kind, const QString& schema) {
    int group = -1;
    holder.ForEachChild([&](TMetaObject& object) {
        // A kind's objects are those of exactly its class: a materialized view is no plain view here.
        if (object.ClassType() != kind || object.GetPrivilegeSet().none() || object.IsSystemObject())
            return;
        if (group < 0) {
            group = int(groupCaptions_.indexOf(ListCaptionOf(object)));
            if (group < 0) {
                groupCaptions_ << ListCaptionOf(object);
                group = int(groupCaptions_.size()) - 1;
            }
        }
        TMetaGrant* grant = grants_->FindByObject(&object);
        // Beside its own schema column, an object goes by its name alone.
        AppendRow(group, object, schema.isEmpty() ? object.GetDisplayName() : object.GetName(), {schema}, grant);
    });
}

TMetaGrant* TfrmActiveGrants::FindGrant(int row) const {
    return grants_ ? grants_->FindByObject(GetGrantedObject(row)) : nullptr;
}

TMetaGrant* TfrmActiveGrants::AddGrant(int row) {
    return grants_ ? grants_->AddGrant(GetSubject(), GetGrantedObject(row)) : nullptr;
}

void TfrmActiveGrants::BuildKindFilter() {
    // The boxes are deleted at once, so this must not run from a box's own toggled handler.
    qDeleteAll(kindBoxes_);
    kindBoxes_.clear();
    for (int group = 0; group < int(groupCaptions_.size()); ++group) {
        auto* box = new QCheckBox(groupCaptions_[group], kindPanel_);
        box->setObjectName("kind" + QString::number(group));
        Connect(box, &QCheckBox::toggled, this, [this] { ApplyKindFilter(); });
        kindLayout_->addWidget(box, group / kKindsPerLine, group % kKindsPerLine);
        kindBoxes_ << box;
    }
    kindPanel_->setVisible(!kindBoxes_.isEmpty());
}

// No box checked means no filter. With three groups and only the second box checked, the top-level
// rows 0 and 2 are hidden. This relies on a box, its caption and its top-level row having the same
// number.
void TfrmActiveGrants::ApplyKindFilter() {
    const bool any = std::ranges::any_of(kindBoxes_, &QCheckBox::isChecked);
    for (int group = 0; group < int(kindBoxes_.size()); ++group)
        View().HideRow(group, {}, any && !kindBoxes_[group]->isChecked());
}

namespace {

/// Puts the frame on the editor's page, where it fills the page.
template <class TFrame>
TFrame* PlaceOnPage(QWidget* page) {
    auto* frame = new TFrame(page);
    if (page) {
        // A widget holds one layout only, so one that the page already has is used again. Without
        // a page the frame has no parent, and the caller owns it.
        if (!page->layout())
            new QVBoxLayout(page);
        page->layout()->addWidget(frame);
    }
    return frame;
}

} // namespace

void RegisterGrantsFrames(TFormFactories& factories) {
    factories.CreateObjectGrantsFrame = [](TMetaObject& object, QWidget* page) {
        auto* frame = PlaceOnPage<TfrmGrants>(page);
        frame->SetObject(&object);
        frame->update();
        return frame;
    };
    factories.CreateGranteeGrantsFrame = [](TMetaObject& grantee, TMetaDatabase& database, QWidget* page) {
        auto* frame = PlaceOnPage<TfrmActiveGrants>(page);
        // The database has to be known by the time BuildPrivilegeColumns runs, which otherwise
        // builds no columns and leaves kinds_ empty.
        frame->SetDatabase(&database);
        frame->SetObject(&grantee);
        frame->update();
        return frame;
    };
}

} // namespace morvane
