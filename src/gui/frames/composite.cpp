/*
 * Keeps a list of named parts and shows them either as tabs or stacked in a vertical splitter. The
 * base class owns the list and walks it to store and restore the placement, while the subclasses
 * place, store and restore the single part. A part's index in the list is also its index in the
 * tabs or the splitter, so both have to change together. In the splitter one main part takes up
 * the room that the side parts give or need, and openSizes_ keeps the height to which a closed
 * side part reopens.
 */
#include "gui/frames/composite.h"

#include "core/localization/localizer.h"
#include "gui/frames/titles.h"
#include "platform/system/registry.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QSplitter>
#include <QTabWidget>

namespace morvane {
namespace {

constexpr int kLeastPartHeight = 30;

// A control without a layout may hint a height of -1; the constant then keeps the part at 30
// pixels.
int LeastHeight(const QWidget& control) {
    return std::max({kLeastPartHeight, control.minimumHeight(), control.minimumSizeHint().height()});
}

} // namespace

void TfrmComposite::AddPart(const QString& name, QWidget* control, const QString& caption, const QIcon& image) {
    parts_.append({name, control, caption, image});
    PlacePart(parts_.last());
    PartsChanged();
}

// Deletes the control too, but only if it is a part. The entry leaves the list first, so that
// signals sent during the deletion no longer find it.
void TfrmComposite::RemovePart(QWidget* control) {
    if (parts_.removeIf([control](const TPart& part) { return part.Control == control; }) == 0)
        return;
    delete control;
    PartsChanged();
}

// Each part has a subkey by its name, so names must differ within a composite, while the order of
// the parts may change between runs.
void TfrmComposite::StorePlacement(const QString& key) const {
    for (int index = 0; index < PartCount(); ++index)
        StorePart(index, TRegistryKey(key).SubKey(parts_[index].Name));
}

void TfrmComposite::RestorePlacement(const QString& key) {
    for (int index = 0; index < PartCount(); ++index)
        RestorePart(index, TRegistryKey(key).SubKey(parts_[index].Name));
}

TfrmTabComposite::TfrmTabComposite(QWidget* parent) : TfrmComposite(parent), tabs_(new QTabWidget(this)) {
    PlaceControl(tabs_, this);
    Connect(tabs_, &QTabWidget::currentChanged, this, [this] { Fire(OnPageChange, tabs_->currentIndex()); });
}

void TfrmTabComposite::PlacePart(const TPart& part) {
    tabs_->addTab(part.Control, part.Image, part.Caption);
}

// Every part writes its flag, which clears the one of the tab that was active before.
void TfrmTabComposite::StorePart(int index, const TRegistryKey& key) const {
    key.WriteBool("Active", index == tabs_->currentIndex());
}

void TfrmTabComposite::RestorePart(int index, const TRegistryKey& key) {
    if (key.ReadBool("Active"))
        tabs_->setCurrentIndex(index);
}

TfrmSplittedComposite::TfrmSplittedComposite(QWidget* parent)
    : TfrmComposite(parent), splitter_(new QSplitter(Qt::Vertical, this)) {
    PlaceControl(splitter_, this);
    Connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        RememberSizes();
        UpdateLinks();
    });
}

// Without a chosen main part the last one added serves, so the role moves on with each AddPart.
// Null when there is neither.
QWidget* TfrmSplittedComposite::MainPart() const {
    return mainPart_ || Parts().isEmpty() ? mainPart_.data() : Parts().last().Control;
}

QList<QWidget*> TfrmSplittedComposite::SideParts() const {
    QList<QWidget*> sides;
    for (const TPart& part : Parts()) {
        if (part.Control != MainPart())
            sides.append(part.Control);
    }
    return sides;
}

void TfrmSplittedComposite::SetMainPart(QWidget* control) {
    mainPart_ = control;
    PartsChanged();
}

void TfrmSplittedComposite::PlacePart(const TPart& part) {
    part.Control->setMinimumHeight(LeastHeight(*part.Control));
    splitter_->addWidget(part.Control);
    openSizes_[part.Control] = std::max(part.Control->sizeHint().height(), LeastHeight(*part.Control));
    if (auto* titled = qobject_cast<TfrmTitled*>(part.Control); titled && !part.Caption.isEmpty()) {
        titled->TitleFrame()->SetTitle(part.Caption);
        titled->TitleFrame()->SetImage(part.Image);
    }
}

void TfrmSplittedComposite::PartsChanged() {
    for (int index = 0; index < PartCount(); ++index) {
        const bool isMain = Parts()[index].Control == MainPart();
        splitter_->setCollapsible(index, !isMain);
        splitter_->setStretchFactor(index, isMain ? 1 : 0);
    }
    UpdateLinks();
}

// Sizes of 0 and 300 mean that the first part is closed; 0 and 0 count both as open.
bool TfrmSplittedComposite::IsOpen(const QWidget* control) const {
    // Until the splitter has been laid out, every size reads as 0.
    const QList<int> sizes = splitter_->sizes();
    return sizes.value(splitter_->indexOf(const_cast<QWidget*>(control))) > 0 ||
           std::ranges::count(sizes, 0) == sizes.size();
}

bool TfrmSplittedComposite::IsAnySideOpen() const {
    return std::ranges::any_of(SideParts(), [this](const QWidget* side) { return IsOpen(side); });
}

// Skips closed and invisible parts, whose remembered height must survive until they open again.
void TfrmSplittedComposite::RememberSizes() {
    for (const QWidget* side : SideParts()) {
        if (IsOpen(side) && side->isVisible())
            openSizes_[side] = side->height();
    }
}

// The main part gives and takes the room. Where it has too little to give, the splitter takes it from the others.
void TfrmSplittedComposite::Resize(QWidget* control, int size) {
    QList<int> sizes = splitter_->sizes();
    int& own = sizes[splitter_->indexOf(control)];
    int& main = sizes[splitter_->indexOf(MainPart())];
    // Uses the old own size, so it comes before the assignment. Opening a side from 0 to 120
    // beside a main part of 500 leaves that 380.
    main = std::max(main + own - size, LeastHeight(*MainPart()));
    own = size;
    splitter_->setSizes(sizes);
    // setSizes does not emit splitterMoved, so the links are refreshed here.
    UpdateLinks();
}

void TfrmSplittedComposite::SetOpen(QWidget* control, bool open) {
    if (control == MainPart())
        return;
    // Must precede the resize, or the height that the user gave a part would be lost on closing
    // it.
    RememberSizes();
    Resize(control, open ? openSizes_.value(control) : 0);
}

void TfrmSplittedComposite::ToggleMaximize() {
    // Decided once, before the loop changes the answer. Restoring opens all the side parts, also
    // those that were hidden one by one.
    const bool open = !IsAnySideOpen();
    for (QWidget* side : SideParts())
        SetOpen(side, open);
}

void TfrmSplittedComposite::UpdateLinks() {
    const QString toggle =
        IsAnySideOpen() ? LookupLangString("langMaximize", "Maximize") : LookupLangString("langRestore", "Restore");
    for (const TPart& part : Parts()) {
        auto* titled = qobject_cast<TfrmTitled*>(part.Control);
        if (titled && titled == MainPart())
            titled->TitleFrame()->SetLink(PartCount() > 1 ? toggle : QString(), [this] { ToggleMaximize(); });
        else if (titled)
            titled->TitleFrame()->SetLink(LookupLangString("langHide", "Hide"),
                                          [this, titled] { SetOpen(titled, false); });
    }
}

void TfrmSplittedComposite::StorePart(int index, const TRegistryKey& key) const {
    const QWidget* control = Parts()[index].Control;
    if (control == MainPart())
        return;
    key.WriteBool("Opened", IsOpen(control));
    key.WriteInteger("Size", IsOpen(control) ? control->height() : openSizes_.value(control));
}

void TfrmSplittedComposite::RestorePart(int index, const TRegistryKey& key) {
    QWidget* control = Parts()[index].Control;
    if (control == MainPart() || !key.Exists())
        return;
    // The least height is applied last and wins: a stored 10 becomes at least 30. A closed part
    // gets its height as well, for when it is opened later.
    const int size = std::min(key.ReadInteger("Size", openSizes_.value(control)), control->maximumHeight());
    openSizes_[control] = std::max(size, LeastHeight(*control));
    Resize(control, key.ReadBool("Opened", true) ? openSizes_[control] : 0);
}

} // namespace morvane
