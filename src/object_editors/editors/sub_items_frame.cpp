/*
 * Shows an object's child lists in one grid, with a tab for each list. Setting another object
 * rebuilds the tabs: the lists are collected, filtered and watched for destruction, then the list
 * of the current tab goes into the grid. Tab index and position in lists_ must match, because the
 * current index picks the list. The frame does not own the lists, so it lets go of them when they
 * are destroyed and removes its handlers when it goes itself.
 */
#include "object_editors/editors/sub_items_frame.h"

#include "gui/common/images.h"
#include "gui/manager/form_manager.h"
#include "gui/objects/items_frame.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/objects/meta_object.h"
#include "metadata/objects/meta_object_list.h"
#include "widgets/guard.h"

#include <QDragMoveEvent>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace morvane {
namespace {

/// The lists of a kind that the database's dialect leaves out are no part of the page.
bool IsSupported(const TMetaObjectList& list) {
    return GetDBACoreClassManager().IsClassSupported(list.GetItemClass());
}

} // namespace

// A list counts if it is enabled, its item class is supported by the dialect, and its refresh mode
// has the rfChildren bit. The order of the object's child lists is kept and becomes the tab order.
std::vector<TMetaObjectList*> SubItemLists(const TMetaObject& object) {
    std::vector<TMetaObjectList*> lists;
    for (TMetaObjectList* list : object.GetChildMetaLists())
        if (list->IsEnabled() && IsSupported(*list) && (list->GetRefreshMode() & rfChildren))
            lists.push_back(list);
    return lists;
}

TfrmSubItems::TfrmSubItems(QWidget* parent) : TfrmBase(parent) {
    setObjectName("frmSubItems");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    presentation_ = new TfrmGridPresentation({}, this);
    presentation_->SetShowFooter(false);
    // OnListChanged is tested at each call, so the owner may set it after construction.
    presentation_->OnChange = [this] {
        if (OnListChanged)
            OnListChanged();
    };
    tabs_ = new QTabBar(this);
    tabs_->setObjectName("tcSubitems");
    tabs_->setDocumentMode(true);
    tabs_->setExpanding(false);
    tabs_->setAcceptDrops(true);
    // Stretch 1 gives the grid all spare height, while the tab bar keeps its own.
    layout->addWidget(presentation_, 1);
    layout->addWidget(tabs_);
    // Drag events reach the filter only because the bar accepts drops, as set above.
    tabs_->installEventFilter(this);
    Connect(tabs_, &QTabBar::currentChanged, this, [this] {
        ShowCurrentList();
        presentation_->View()->setFocus();
        if (OnChanged)
            OnChanged();
    });
}

bool TfrmSubItems::eventFilter(QObject* watched, QEvent* event) {
    // Objects dragged over a tab bring its list to the front, so that they can be dropped there.
    if (watched == tabs_ && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        // The cast holds for both event types, since QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (const int index = tabs_->tabAt(drag->position().toPoint()); index >= 0 && index != tabs_->currentIndex())
            tabs_->setCurrentIndex(index);
        // Qt sends move events only after the enter event is accepted. Moves are ignored because
        // the bar itself takes no drop; the grid does.
        if (event->type() == QEvent::DragEnter)
            drag->accept();
        else
            drag->ignore();
        return true;
    }
    return TfrmBase::eventFilter(watched, event);
}

TfrmSubItems::~TfrmSubItems() {
    // The handlers capture this frame, so they must not outlive it.
    Unsubscribe();
}

void TfrmSubItems::SetTabPosition(bool bottom) {
    // With the bar removed, the grid is alone at index 0, so inserting at 1 puts the bar below it
    // and at 0 above it.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->removeWidget(tabs_);
    column->insertWidget(bottom ? 1 : 0, tabs_);
    tabs_->setShape(bottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
}

// Setting the same object again keeps the tabs and the grid as they are. The link is changed
// before Rebuild, which reads the object back through GetObject.
void TfrmSubItems::SetObject(TMetaObject* object) {
    if (object == GetObject())
        return;
    object_.SetObject(object);
    Rebuild();
}

void TfrmSubItems::Unsubscribe() {
    for (TMetaObjectList* list : lists_)
        list->RemoveDestroyHandlers(this);
}

void TfrmSubItems::Rebuild() {
    // The handlers are removed while lists_ still names the old lists; after the clear they could
    // no longer be found.
    Unsubscribe();
    presentation_->SetObjectList(nullptr);
    lists_.clear();
    if (TMetaObject* object = GetObject())
        for (TMetaObjectList* list : SubItemLists(*object))
            if (!ListFilter || ListFilter(*list))
                lists_.push_back(list);
    for (TMetaObjectList* list : lists_)
        list->AddDestroyHandler(this, [this](TNvObject*) {
            // The object goes with its lists; the tabs must not point at them meanwhile.
            lists_.clear();
            presentation_->SetObjectList(nullptr);
        });
    // Changing tabs would emit currentChanged, which would show lists halfway through the rebuild
    // and move the focus to the grid.
    const QSignalBlocker quiet(tabs_);
    // Going from three lists to three keeps the second tab chosen; going from three to two makes
    // new tabs and starts at the first.
    if (tabs_->count() != int(lists_.size())) {
        while (tabs_->count() > 0)
            tabs_->removeTab(0);
        for (size_t i = 0; i < lists_.size(); ++i)
            tabs_->addTab({});
    }
    // The same number of lists keeps the chosen tab.
    for (int i = 0; i < tabs_->count(); ++i) {
        TMetaObjectList& list = *lists_[size_t(i)];
        tabs_->setTabText(i, list.GetDescriptionText(acCaption));
        tabs_->setTabIcon(i, ObjectImage(list.GetImageIndex()));
    }
    // A single list needs no choice, so the bar is hidden.
    tabs_->setVisible(lists_.size() > 1);
    // Signals are still blocked, so the grid is filled and OnChanged is called by hand, without
    // taking the focus.
    ShowCurrentList();
    if (OnChanged)
        OnChanged();
}

void TfrmSubItems::SelectTab(int index) {
    tabs_->setCurrentIndex(index);
}

void TfrmSubItems::ShowCurrentList() {
    const int index = tabs_->currentIndex();
    // Without tabs the index is -1, and the grid gets no list and no multiple selection.
    TMetaObjectList* list = index >= 0 && index < int(lists_.size()) ? lists_[size_t(index)] : nullptr;
    presentation_->SetObjectList(list);
    // Several items can be selected only in lists that are not part of their owner's definition.
    presentation_->SetMultiSelect(list && !list->IsPartOfOwnerDefinition());
}

// The height at which no row needs scrolling, counting top-level rows only. A header of 24, a
// frame of 1 and three rows of 20 give 24 + 2 + 60 = 86; a tab bar of 22 adds 28, which makes 114.
int TfrmSubItems::GetContentHeight() const {
    const QTreeWidget& view = *presentation_->View();
    int height = view.header()->sizeHint().height() + 2 * view.frameWidth();
    for (int row = 0; row < view.topLevelItemCount(); ++row)
        height += view.sizeHintForRow(row);
    // isVisibleTo tells whether the bar would show along with this frame, so the result is right
    // even while the frame is hidden.
    if (tabs_->isVisibleTo(this))
        height += tabs_->sizeHint().height() + 6;
    return height;
}

} // namespace morvane
