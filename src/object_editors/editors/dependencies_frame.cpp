#include "object_editors/editors/dependencies_frame.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/frames/titles.h"
#include "gui/objects/items_frame.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/server.h"
#include "metadata/loading/dependencies.h"
#include "metadata/objects/meta_object.h"
#include "metadata/objects/meta_object_list.h"
#include "metadata/objects/pseudo_list.h"
#include "widgets/guard.h"

#include <QMenu>
#include <QResizeEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace morvane {

namespace {

constexpr int kLeastListWidth = 50;

} // namespace

int ScaledDependsOnWidth(int panelWidth, int oldFrameWidth, int newFrameWidth, int splitterWidth) {
    const int oldRoom = oldFrameWidth - splitterWidth;
    if (oldRoom <= 0)
        return std::max(kLeastListWidth, panelWidth);
    const double scaled = double(panelWidth) * (newFrameWidth - splitterWidth) / oldRoom;
    return std::max(kLeastListWidth, int(std::lround(scaled)));
}

TfrmObjectDependenciesPresentation::TfrmObjectDependenciesPresentation(QWidget* parent)
    : TfrmColumnPresentation(std::make_unique<TDependenciesController>(), parent) {}

TNvObject* TfrmObjectDependenciesPresentation::ContainerOf(const TNvObject& object) const {
    // A list hangs under its owner, any other object under its list ("Tables", "Views"), so that the kind shows
    // between the schema and the object.
    TNvObject* above = object.GetOwner();
    if (!dynamic_cast<const TNvObjectList*>(&object) && object.GetOwnerList())
        above = object.GetOwnerList();
    if (!above || dynamic_cast<const TMetaDatabase*>(above) || dynamic_cast<const TMetaServer*>(above))
        return nullptr;
    // The list of schemas is no level of its own: a schema is the top.
    if (dynamic_cast<const TMetaNameSpaces*>(above))
        return nullptr;
    if (auto* nameSpace = dynamic_cast<const TMetaNameSpace*>(above)) {
        const TMetaDatabase* database = nameSpace->GetDatabase();
        if (!database || !database->QualifyByNameSpace())
            return ContainerOf(*above);
    }
    return above;
}

QString TfrmObjectDependenciesPresentation::ContainerCaption(const TNvObject& container) const {
    if (const auto* list = dynamic_cast<const TMetaObjectList*>(&container))
        return list->GetListCaption();
    return TfrmColumnPresentation::ContainerCaption(container);
}

TfrmObjectDependencies::TfrmObjectDependencies(QMenu* popupMenu, QWidget* parent)
    : TfrmBase(parent), dependsOn_(Create<TSilentPseudoObjectList>(nullptr)),
      referencedBy_(Create<TSilentPseudoObjectList>(nullptr)) {
    setObjectName("frmObjectDependencies");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("spDependentObjects");
    splitter_->setChildrenCollapsible(false);
    splitter_->installEventFilter(this);
    layout->addWidget(splitter_);
    dependsOnView_ = AddPresentation(*dependsOn_, LookupLangString("langDependsOn", "Depends on"), 535, popupMenu);
    referencedByView_ =
        AddPresentation(*referencedBy_, LookupLangString("langReferencedBy", "Referenced by"), 536, popupMenu);
    dependsOnView_->parentWidget()->setObjectName("pnlDependsOnObjects");
    referencedByView_->parentWidget()->setObjectName("pnlDependentObjects");
    current_ = dependsOnView_;
}

TfrmObjectDependencies::~TfrmObjectDependencies() {
    if (TMetaObject* object = GetObject())
        object->RemoveDestroyHandlers(this);
    // The views let go of the lists before the lists go.
    delete splitter_;
}

TfrmObjectDependenciesPresentation* TfrmObjectDependencies::AddPresentation(TSilentPseudoObjectList& list,
                                                                            const QString& caption, int image,
                                                                            QMenu* popupMenu) {
    auto* titled = new TfrmTitled(caption, MenuImage(image), splitter_);
    // Either list may become as narrow as this, and no narrower.
    titled->setMinimumWidth(kLeastListWidth);
    auto* view = new TfrmObjectDependenciesPresentation(titled);
    titled->Client()->addWidget(view);
    splitter_->addWidget(titled);
    view->SetDragEnabled(false);
    if (popupMenu) {
        view->View()->setContextMenuPolicy(Qt::CustomContextMenu);
        Connect(view->View(), &QWidget::customContextMenuRequested, this, [this, view, popupMenu](const QPoint& at) {
            current_ = view;
            popupMenu->popup(view->View()->viewport()->mapToGlobal(at));
        });
    }
    Connect(view->View(), &QTreeWidget::currentItemChanged, this, [this, view] { current_ = view; });
    view->SetObjectList(&list);
    return view;
}

TfrmPresentation& TfrmObjectDependencies::DependsOnPresentation() const {
    return *dependsOnView_;
}

TfrmPresentation& TfrmObjectDependencies::ReferencedByPresentation() const {
    return *referencedByView_;
}

void TfrmObjectDependencies::SetObject(TMetaObject* object) {
    if (GetObject())
        GetObject()->RemoveDestroyHandlers(this);
    object_.SetObject(object);
    TMetaDatabase* database = object ? object->GetDatabase() : nullptr;
    dependsOn_->SetDatabase(database);
    referencedBy_->SetDatabase(database);
    if (object)
        object->AddDestroyHandler(this, [this](TNvObject*) {
            object_.SetObject(nullptr);
            FillLists();
        });
    FillLists();
}

void TfrmObjectDependencies::FillLists() {
    dependsOn_->BeginUpdate();
    referencedBy_->BeginUpdate();
    dependsOn_->Clear();
    referencedBy_->Clear();
    if (TMetaObject* object = GetObject())
        for (const TDependenceRelation& relation : object->GetDependencies().GetRelations()) {
            // The object stands on either side of each of its relations.
            const bool uses = relation.First == object;
            TSilentPseudoObjectList& list = uses ? *dependsOn_ : *referencedBy_;
            TMetaObject* other = uses ? relation.Second : relation.First;
            if (other && list.IndexOf(other) < 0)
                list.Add(other);
        }
    dependsOn_->EndUpdate();
    referencedBy_->EndUpdate();
}

TMetaObject* TfrmObjectDependencies::GetSelectedObject() const {
    if (!current_)
        return nullptr;
    const int index = current_->GetFocusedIndex();
    const TNvObjectList* list = current_->GetObjectList();
    if (!list || index < 0 || index >= list->GetCount())
        return nullptr;
    const std::vector<TNvObject*> selected = current_->GetSelectedObjects();
    return selected.empty() ? nullptr : dynamic_cast<TMetaObject*>(selected.front());
}

void TfrmObjectDependencies::EditSelected() {
    if (current_)
        current_->EditObject();
}

void TfrmObjectDependencies::RenameSelected() {
    if (current_)
        current_->RenameObject();
}

void TfrmObjectDependencies::DropSelected() {
    if (current_)
        current_->DropSelected();
}

QWidget* TfrmObjectDependencies::GetFocusControl() const {
    return dependsOnView_->View();
}

bool TfrmObjectDependencies::eventFilter(QObject* watched, QEvent* event) {
    if (watched != splitter_ || event->type() != QEvent::Resize)
        return TfrmBase::eventFilter(watched, event);
    const int newWidth = splitter_->width();
    const int handle = splitter_->handleWidth();
    const int left = splitterWidth_ <= 0
                         ? (newWidth - handle) / 2
                         : ScaledDependsOnWidth(splitter_->sizes().value(0), splitterWidth_, newWidth, handle);
    splitterWidth_ = newWidth;
    splitter_->setSizes({left, std::max(0, newWidth - left - handle)});
    return false;
}

} // namespace morvane
