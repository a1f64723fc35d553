/*
 * Lays out a ribbon: a strip with the application button, tabs, quick access bar and help button
 * above a stack of pages, in which groups hold buttons for actions. Callers build it from the top
 * down, with AddTab, AddGroup and AddEntry. The tab bar's signals choose the page and fold or
 * unfold the stack. The buttons follow their actions' changes, and a large one switches between a
 * one-line and a two-line caption as its width changes.
 */
#include "widgets/ribbon.h"

#include "widgets/guard.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QMenu>
#include <QStackedWidget>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace morvane {
namespace {

constexpr int kSmallEntriesPerColumn = 3;
constexpr QSize kLargeIcon(32, 32);
constexpr QSize kSmallIcon(16, 16);

/// The caption in two lines, broken at the blank nearest to its middle; one word stays as it is.
QString InTwoLines(const QString& caption) {
    // Twice a blank's position is compared with the length: in "Save all files", 14 characters
    // with blanks at 4 and 8, the distances are 6 and 2, so it breaks into "Save all" and "files".
    // On a tie the first blank stays.
    qsizetype best = -1;
    for (qsizetype i = caption.indexOf(u' '); i >= 0; i = caption.indexOf(u' ', i + 1)) {
        if (best < 0 || std::abs(caption.size() - 2 * i) < std::abs(caption.size() - 2 * best))
            best = i;
    }
    return best < 0 ? caption : caption.left(best) + u'\n' + caption.mid(best + 1);
}

/// A button that follows its action, except that it can have a picture of its own. A large one asks for room to show
/// its caption in one line and makes do with two, so that a narrow window cuts no caption short.
class TRibbonButton : public QToolButton {
public:
    TRibbonButton(QAction* action, const QIcon& icon, bool large, QWidget* parent)
        : QToolButton(parent), icon_(icon), large_(large) {
        setObjectName(action->objectName() + "_RibbonLargeButton");
        setAutoRaise(true);
        setFocusPolicy(Qt::TabFocus);
        // Follow and Caption read defaultAction(), so the action must be set before the first call
        // of Follow.
        setDefaultAction(action);
        if (action->menu())
            setPopupMode(InstantPopup);
        Follow();
        Connect(action, &QAction::changed, this, &TRibbonButton::Follow);
    }

    QSize sizeHint() const override { return large_ ? SizeFor(Caption()) : QToolButton::sizeHint(); }
    QSize minimumSizeHint() const override {
        return large_ ? SizeFor(InTwoLines(Caption())) : QToolButton::minimumSizeHint();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QToolButton::resizeEvent(event);
        ShowCaption();
    }

private:
    // The action sets the button's text anew whenever it changes.
    void Follow() {
        if (!icon_.isNull())
            setIcon(icon_);
        setVisible(defaultAction()->isVisible());
        ShowCaption();
        updateGeometry();
    }

    // Asked of the action rather than of text(), which may already hold the broken caption.
    QString Caption() const { return defaultAction()->iconText(); }

    void ShowCaption() {
        if (!large_)
            return;
        // If one line needs 90 pixels and two need 60, a button 90 wide keeps one line and one 75
        // wide breaks it.
        const QString caption = width() < SizeFor(Caption()).width() ? InTwoLines(Caption()) : Caption();
        if (text() != caption)
            setText(caption);
    }

    // Both sizes leave room for two lines, so that the ribbon keeps its height when a caption breaks.
    QSize SizeFor(const QString& caption) const {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const QFontMetrics metrics = fontMetrics();
        // A blank's width is added on either side. With a 32 pixel icon and two lines that measure
        // 32, the contents are 32 + 4 + 32 = 68 high before the style adds its own margins.
        const int textWidth = metrics.size(Qt::TextShowMnemonic, caption).width() + 2 * metrics.horizontalAdvance(u' ');
        const QSize contents(std::max(iconSize().width(), textWidth),
                             iconSize().height() + 4 + metrics.size(0, "X\nX").height());
        option.rect.setSize(contents);
        return style()->sizeFromContents(QStyle::CT_ToolButton, &option, contents, this);
    }

    QIcon icon_;
    bool large_;
};

} // namespace

TRibbonGroup::TRibbonGroup(const QString& caption, QWidget* parent) : QWidget(parent), entries_(NewRow(nullptr, 0, 0)) {
    QLabel* title = NewMutedLabel(QString(caption).remove(u'&'), this);
    title->setWordWrap(false);
    title->setAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(6, 0, 6, 0);
    column->setSpacing(2);
    column->addLayout(entries_, 1);
    column->addWidget(title);
    auto* row = NewRow(this, 0, 0);
    row->addLayout(column);
    row->addWidget(new TBevel(Qt::Vertical, this));
    hide();
}

QToolButton* TRibbonGroup::AddEntry(QAction* action, int viewLevels, const QIcon& largeIcon) {
    // The bits are tried from the largest form down: 7 gives a large button, 6 a small one with
    // text, 4 a bare icon, which is also what 0 gives.
    const bool large = viewLevels & vlLargeIconWithText;
    auto* button = new TRibbonButton(action, large ? largeIcon : QIcon(), large, this);
    button->setIconSize(large ? kLargeIcon : kSmallIcon);
    if (large) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        entries_->addWidget(button);
        // Ends the current column, so that a small entry added next stands after this button and
        // the order of the calls is kept.
        smallColumn_ = nullptr;
    } else {
        button->setToolButtonStyle(viewLevels & vlSmallIconWithText ? Qt::ToolButtonTextBesideIcon
                                                                    : Qt::ToolButtonIconOnly);
        SmallColumn()->addWidget(button, 0, Qt::AlignLeft);
    }
    show();
    return button;
}

QBoxLayout* TRibbonGroup::SmallColumn() {
    // The fourth small entry in a row opens a second column. Buttons hidden with their actions
    // still count.
    if (!smallColumn_ || smallColumn_->count() == kSmallEntriesPerColumn) {
        smallColumn_ = NewColumn(nullptr, 0, 0);
        smallColumn_->setAlignment(Qt::AlignTop);
        entries_->addLayout(smallColumn_);
    }
    return smallColumn_;
}

TRibbonTab::TRibbonTab(QWidget* parent) : QWidget(parent), groups_(NewRow(this, 0, 0)) {
    groups_->setContentsMargins(4, 6, 4, 4);
    groups_->addStretch();
}

TRibbonGroup* TRibbonTab::AddGroup(const QString& name, const QString& caption) {
    auto* group = new TRibbonGroup(caption, this);
    group->setObjectName(name);
    // The last item is the stretch, which keeps the groups together at the start of the row: with
    // two groups the count is 3 and the next goes in at 2.
    groups_->insertWidget(groups_->count() - 1, group);
    return group;
}

TRibbon::TRibbon(QWidget* parent)
    : QWidget(parent), applicationButton_(new QToolButton(this)), applicationMenu_(new QMenu(this)),
      tabs_(new QTabBar(this)), quickAccess_(new QToolBar(this)), helpButton_(new QToolButton(this)),
      pages_(new QStackedWidget(this)) {
    applicationButton_->setMenu(applicationMenu_);
    applicationButton_->setPopupMode(QToolButton::InstantPopup);
    applicationButton_->setAutoRaise(true);
    applicationButton_->setIconSize({22, 22});
    helpButton_->setAutoRaise(true);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    quickAccess_->setObjectName("QuickAccessToolbar");
    quickAccess_->setIconSize(kSmallIcon);
    FillWithBaseColor(pages_);
    // The stack's hint is the largest of its pages', so the ribbon keeps one height whichever tab
    // is chosen.
    pages_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(6, 2, 6, 0);
    strip->setSpacing(4);
    strip->addWidget(applicationButton_);
    strip->addWidget(tabs_, 0, Qt::AlignBottom);
    strip->addStretch();
    strip->addWidget(quickAccess_);
    strip->addWidget(helpButton_);
    auto* column = NewColumn(this, 0, 0);
    column->addLayout(strip);
    column->addWidget(pages_);
    column->addWidget(new TBevel(Qt::Horizontal, this));

    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
    // A click on the current tab emits no currentChanged, so a folded ribbon opens with a single
    // click only on another tab.
    Connect(tabs_, &QTabBar::currentChanged, this, [this] { SetFolded(false); });
    Connect(tabs_, &QTabBar::tabBarDoubleClicked, this, [this] { SetFolded(!IsFolded()); });
}

TRibbonTab* TRibbon::AddTab(const QString& name, const QString& caption) {
    auto* tab = new TRibbonTab(pages_);
    tab->setObjectName(name);
    // Page and tab are appended as a pair, because the tab's index is used as the page's index.
    pages_->addWidget(tab);
    tabs_->addTab(QString(caption).remove(u'&'));
    return tab;
}

void TRibbon::SetApplicationButton(const QIcon& icon, const QString& hint) {
    applicationButton_->setIcon(icon);
    applicationButton_->setToolTip(hint);
    applicationButton_->setAccessibleName(hint);
}

void TRibbon::SetHelpAction(QAction* action) {
    helpButton_->setDefaultAction(action);
}

bool TRibbon::IsFolded() const {
    // isHidden tells whether the pages themselves were hidden; isVisible would also be false while
    // the window is not shown yet.
    return pages_->isHidden();
}

void TRibbon::SetFolded(bool folded) {
    pages_->setHidden(folded);
}

} // namespace morvane
