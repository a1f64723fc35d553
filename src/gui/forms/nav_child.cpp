#include "gui/forms/nav_child.h"

#include "core/localization/localizer.h"
#include "platform/widgets/layouts.h"

namespace morvane {
namespace {

constexpr int kBarMargin = 8;
constexpr int kBarWidthInCharacters = 34;
constexpr char kWidthValue[] = "ActionPaneWidth";
constexpr char kClosedValue[] = "SplitterClosed";

QToolButton* NewFlatButton() {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

TNavGroup::TNavGroup(const QString& name, const QString& caption) : header_(NewFlatButton()), items_(new QWidget) {
    setObjectName(name);
    QFont bold = font();
    bold.setBold(true);
    header_->setFont(bold);
    Connect(header_, &QToolButton::clicked, this, [this] { SetExpanded(!Expanded()); });
    NewColumn(items_, 0, 0);
    QVBoxLayout* column = NewColumn(this, 0, 0);
    column->addWidget(header_);
    column->addWidget(items_);
    SetCaption(caption);
    SetExpanded(true);
    hide();
}

void TNavGroup::SetCaption(const QString& caption) {
    header_->setText(caption);
}

void TNavGroup::AddAction(QAction* action) {
    QToolButton* button = NewFlatButton();
    button->setDefaultAction(action);
    items_->layout()->addWidget(button);
    addAction(action);
}

void TNavGroup::AddControl(QWidget* control) {
    items_->layout()->addWidget(control);
    hasControls_ = true;
    show();
}

void TNavGroup::actionEvent(QActionEvent*) {
    for (QToolButton* button : items_->findChildren<QToolButton*>()) {
        if (button->defaultAction())
            button->setVisible(button->defaultAction()->isVisible());
    }
    setVisible(hasControls_ || std::ranges::any_of(actions(), &QAction::isVisible));
}

bool TNavGroup::Expanded() const {
    return !items_->isHidden();
}

void TNavGroup::SetExpanded(bool expanded) {
    items_->setVisible(expanded);
    header_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
}

TfmNavChild::TfmNavChild()
    : splitter_(NewControl<QSplitter>("spNavBar")),
      barWidth_(fontMetrics().averageCharWidth() * kBarWidthInCharacters) {
    auto* bar = NewControl<QWidget>("nbActions");
    groups_ = NewColumn(bar, kBarMargin, kSectionSpacing);
    groups_->addStretch();
    general_ = AddNavGroup("nbgGeneral", LookupLangString("langGeneral", "General"));

    auto* content = new QWidget;
    client_ = NewColumn(content);
    splitter_->addWidget(bar);
    splitter_->addWidget(content);
    splitter_->setCollapsible(1, false);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({barWidth_, width() - barWidth_});
    NewColumn(this)->addWidget(splitter_);
}

void TfmNavChild::MoveNavGroupFirst(TNavGroup* group) {
    groups_->removeWidget(group);
    groups_->insertWidget(0, group);
}

TNavGroup* TfmNavChild::AddNavGroup(const QString& name, const QString& caption) {
    auto* group = new TNavGroup(name, caption);
    groups_->insertWidget(groups_->count() - 1, group);
    return group;
}

void TfmNavChild::RegisterStoredValues(TFormStorer& storer) {
    TfmChild::RegisterStoredValues(storer);
    storer.AddStoredValue(kWidthValue, barWidth_);
    storer.AddStoredValue(kClosedValue, false);
    for (const TNavGroup* group : findChildren<TNavGroup*>())
        storer.AddStoredValue(group->objectName(), true);
}

void TfmNavChild::RestoreState() {
    TfmChild::RestoreState();
    const TFormStorer& storer = GetFormStorer();
    barWidth_ = storer.ReadInteger(kWidthValue, barWidth_);
    const int shown = storer.ReadBool(kClosedValue) ? 0 : barWidth_;
    splitter_->setSizes({shown, std::max(width() - shown, 1)});
    for (TNavGroup* group : findChildren<TNavGroup*>())
        group->SetExpanded(storer.ReadBool(group->objectName(), true));
}

void TfmNavChild::SaveState() {
    TFormStorer& storer = GetFormStorer();
    const int shown = splitter_->sizes().first();
    storer.WriteInteger(kWidthValue, shown > 0 ? shown : barWidth_);
    storer.WriteBool(kClosedValue, shown == 0);
    for (const TNavGroup* group : findChildren<TNavGroup*>())
        storer.WriteBool(group->objectName(), group->Expanded());
    TfmChild::SaveState();
}

} // namespace morvane
