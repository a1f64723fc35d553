#include "gui/forms/nav_child.h"

#include "core/localization/localizer.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QScrollArea>
#include <QScrollBar>

namespace morvane {
namespace {

constexpr int kBarMargin = 8;
constexpr int kBarWidthInCharacters = 34;
constexpr char kWidthValue[] = "nbActions.Width";
constexpr char kClosedValue[] = "SplitterClosed";

// A stored value is named by the property path of its control: "nbActions.Width", "nbgGeneral.Expanded".
QString ExpandedValue(const TNavGroup& group) {
    return group.objectName() + ".Expanded";
}

QToolButton* NewFlatButton() {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

/// A command of the bar: its caption starts where the others' do, also when it has no picture, which a tool button
/// would centre.
class TNavButton : public QToolButton {
public:
    TNavButton() {
        setAutoRaise(true);
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void actionEvent(QActionEvent* event) override {
        QToolButton::actionEvent(event);
        KeepPlaceOfPicture();
    }

public:
    void KeepPlaceOfPicture() {
        if (!icon().isNull())
            return;
        QPixmap blank(iconSize());
        blank.fill(Qt::transparent);
        setIcon(QIcon(blank));
    }
};

/// The scroller of the bar asks for the bar's remembered width, so that a window laid out from its size hints gives
/// the bar that width rather than the narrower one of a scroll area. Its scroll bar, while there, comes on top of that
/// width: the bar keeps its own.
class TNavBarScroller : public QScrollArea {
public:
    TNavBarScroller(QSplitter* splitter, const int& width) : splitter_(splitter), width_(width) {
        Connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
                [this](int, int maximum) { Scrolls(maximum > 0); });
    }

    QSize sizeHint() const override { return {width_ + ScrollBarWidth(), QScrollArea::sizeHint().height()}; }
    /// The width of the bar itself.
    int BarWidth() const { return width() - ScrollBarWidth(); }

private:
    int ScrollBarWidth() const { return scrolls_ ? verticalScrollBar()->sizeHint().width() : 0; }

    void Scrolls(bool on) {
        if (on == scrolls_)
            return;
        scrolls_ = on;
        QList<int> sizes = splitter_->sizes();
        const int change = on ? verticalScrollBar()->sizeHint().width() : -verticalScrollBar()->sizeHint().width();
        if (sizes.first() > 0 && sizes.last() > change) {
            sizes.first() += change;
            sizes.last() -= change;
            splitter_->setSizes(sizes);
        }
        updateGeometry();
    }

    QSplitter* splitter_;
    const int& width_;
    bool scrolls_ = false;
};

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
    auto* button = new TNavButton;
    button->setDefaultAction(action);
    button->KeepPlaceOfPicture();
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
    const bool changed = expanded != Expanded();
    items_->setVisible(expanded);
    header_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    if (changed && OnExpandedChanged)
        OnExpandedChanged(expanded);
}

TfmNavChild::TfmNavChild()
    : splitter_(NewControl<QSplitter>("spNavBar")),
      barWidth_(fontMetrics().averageCharWidth() * kBarWidthInCharacters) {
    // A bar taller than a small window scrolls rather than cutting off its last commands.
    auto* scroller = NewControl<TNavBarScroller>("sbNavBar", splitter_, barWidth_);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    auto* bar = NewControl<QWidget>("nbActions");
    groups_ = NewColumn(bar, kBarMargin, kSectionSpacing);
    groups_->addStretch();
    general_ = AddNavGroup("nbgGeneral", LookupLangString("langGeneral", "General"));

    auto* content = new QWidget;
    client_ = NewColumn(content);
    scroller->setWidget(bar);
    splitter_->addWidget(scroller);
    splitter_->addWidget(content);
    splitter_->setCollapsible(1, false);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({barWidth_, width() - barWidth_});
    // Below the bar and its client a window may add a status line; every spare pixel belongs to the client.
    NewColumn(this)->addWidget(splitter_, 1);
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
        storer.AddStoredValue(ExpandedValue(*group), true);
}

int TfmNavChild::WidestCommand() const {
    // A tool button cuts its caption short, so the bar is as wide as its longest command, shown now or later.
    int widest = 0;
    for (const QToolButton* button : splitter_->widget(0)->findChildren<QToolButton*>())
        widest = std::max(widest, button->sizeHint().width());
    return widest + 2 * kBarMargin;
}

void TfmNavChild::RestoreState() {
    TfmChild::RestoreState();
    const TFormStorer& storer = GetFormStorer();
    // A width stored before a longer command came is widened as well.
    barWidth_ = std::max(storer.ReadInteger(kWidthValue, barWidth_), WidestCommand());
    const int shown = storer.ReadBool(kClosedValue) ? 0 : barWidth_;
    splitter_->setSizes({shown, std::max(width() - shown, 1)});
    splitter_->widget(0)->updateGeometry();
    for (TNavGroup* group : findChildren<TNavGroup*>())
        group->SetExpanded(storer.ReadBool(ExpandedValue(*group), true));
}

bool TfmNavChild::IsNavBarClosed() const {
    return splitter_->sizes().first() == 0;
}

void TfmNavChild::CloseNavBar() {
    splitter_->setSizes({0, std::max(width(), 1)});
}

void TfmNavChild::SaveState() {
    TFormStorer& storer = GetFormStorer();
    const int shown =
        splitter_->sizes().first() > 0 ? static_cast<TNavBarScroller*>(splitter_->widget(0))->BarWidth() : 0;
    storer.WriteInteger(kWidthValue, shown > 0 ? shown : barWidth_);
    storer.WriteBool(kClosedValue, shown == 0);
    for (const TNavGroup* group : findChildren<TNavGroup*>())
        storer.WriteBool(ExpandedValue(*group), group->Expanded());
    TfmChild::SaveState();
}

} // namespace morvane
