/// The Dependencies page of an object editor: what the object depends on, and what is referenced by it, each as a
/// tree of objects under their containers.
#pragma once

#include "gui/objects/items_frame.h"
#include "metadata/framework/object_link.h"

class QMenu;

namespace morvane {

class TMetaObject;
class TSilentPseudoObjectList;

/// Hangs each object under its list and the list under its namespace, where the database qualifies names by it;
/// databases and servers get no node.
class TfrmObjectDependenciesPresentation : public TfrmColumnPresentation {
    Q_OBJECT

public:
    explicit TfrmObjectDependenciesPresentation(QWidget* parent = nullptr);

protected:
    TNvObject* ContainerOf(const TNvObject& object) const override;
    /// A list by the caption of its kind.
    QString ContainerCaption(const TNvObject& container) const override;
};

class TfrmObjectDependencies : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmObjectDependencies(QMenu* popupMenu, QWidget* parent = nullptr);
    ~TfrmObjectDependencies() override;

    /// Shows the relations that the object's dependency list holds; the editor loads it before.
    void SetObject(TMetaObject* object);
    TMetaObject* GetObject() const { return object_.GetObject(); }
    /// The focused object of the list that last had the focus, when it is a database object.
    TMetaObject* GetSelectedObject() const;
    void EditSelected();
    void RenameSelected();
    void DropSelected();
    QWidget* GetFocusControl() const;

    TSilentPseudoObjectList& DependsOn() const { return *dependsOn_; }
    TSilentPseudoObjectList& ReferencedBy() const { return *referencedBy_; }
    TfrmPresentation& DependsOnPresentation() const;
    TfrmPresentation& ReferencedByPresentation() const;

protected:
    /// The splitter's own resizing would give the whole change to one side: the left list keeps its share instead.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillLists();
    TfrmObjectDependenciesPresentation* AddPresentation(TSilentPseudoObjectList& list, const QString& caption,
                                                        int image, QMenu* popupMenu);

    TLinkTo<TMetaObject> object_;
    TOwned<TSilentPseudoObjectList> dependsOn_;
    TOwned<TSilentPseudoObjectList> referencedBy_;
    class QSplitter* splitter_;
    /// The splitter's width when its sizes were last set.
    int splitterWidth_ = 0;
    TfrmObjectDependenciesPresentation* dependsOnView_ = nullptr;
    TfrmObjectDependenciesPresentation* referencedByView_ = nullptr;
    TfrmPresentation* current_ = nullptr;
};

/// The width of the left list after the frame's width changed, in proportion to the room beside the splitter; never
/// below 50.
int ScaledDependsOnWidth(int panelWidth, int oldFrameWidth, int newFrameWidth, int splitterWidth);

} // namespace morvane
