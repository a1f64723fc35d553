/*
 * Arranges and closes the child windows, either as tabs or as free frames; the constructor settles
 * which. In tabbed mode it also sets up the tab bar and a context menu, whose commands act on the
 * active window, so a click on a tab first activates that tab. Tile and Cascade work on the frames
 * that are visible and not minimized. Which windows exist, and which child is active, is asked of
 * the form manager.
 */
#include "gui/main_window/window_area.h"

#include "core/localization/localizer.h"
#include "gui/common/menus.h"
#include "gui/forms/child_form.h"
#include "gui/manager/form_manager.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/guard.h"
#include "widgets/icons.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTabBar>

namespace morvane {

TWindowArea::TWindowArea(bool tabbed, QWidget* parent) : QMdiArea(parent), tabActions_(new TActionList(this)) {
    setBackground(palette().window());
    if (!tabbed)
        return;
    // QMdiArea creates its tab bar when it enters this mode, so the findChild below would return
    // null if it ran earlier.
    setViewMode(TabbedView);
    setDocumentMode(true);
    setTabsClosable(true);
    setTabsMovable(true);
    CreateTabActions();
    auto* tabs = findChild<QTabBar*>();
    tabs->setExpanding(false);
    // A copy of the settings' font: a later change leaves the tabs as they are.
    const TAppFonts::TFontChoice& choice = GetGUIProperties().Fonts()->Font;
    QFont font = tabs->font();
    font.setFamily(choice.Name);
    font.setPointSize(choice.Size);
    tabs->setFont(font);
    tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    Connect(tabs, &QWidget::customContextMenuRequested, this,
            [this, tabs](const QPoint& point) { ShowTabMenu(*tabs, point); });
}

void TWindowArea::CreateTabActions() {
    // Evaluated when the actions are updated, not when they are made, so it follows the number of
    // open windows.
    const auto severalTabs = [] { return GetFormManager().Windows().size() > 1; };
    tabActions_->Add({"aCloseTab", LookupLangString("langCloseTab", "Close tab"), [this] { closeActiveSubWindow(); },
                      severalTabs, ThemeIcon("tab-close")});
    tabActions_->Add(
        {"aCloseAllTabs", LookupLangString("langCloseAllTabs", "Close all tabs"), [this] { CloseAll(); }, severalTabs});
    tabActions_->Add({"aCloseOtherTabs", LookupLangString("langCloseOtherTabs", "Close other tabs"),
                      [this] { CloseAll(GetFormManager().GetActiveChild()); }, severalTabs,
                      ThemeIcon("tab-close-other")});
}

void TWindowArea::ShowTabMenu(const QTabBar& tabs, const QPoint& point) {
    // Beside the tabs tabAt gives -1, for which value() returns null, and the active window stays.
    // The index fits the list because QMdiArea reorders its windows when a tab is moved.
    if (QMdiSubWindow* frame = subWindowList().value(tabs.tabAt(point)))
        setActiveSubWindow(frame);
    // Comes after the activation, so that the actions and the child's own entries fit the clicked
    // tab.
    tabActions_->Update();
    QMenu menu(this);
    AddActionsToPopupMenu(&menu, tabActions_);
    if (TfmChild* child = GetFormManager().GetActiveChild())
        child->FillContextMenu(&menu);
    menu.exec(tabs.mapToGlobal(point));
}

void TWindowArea::CloseAll(const TfmChild* except) {
    TAnimateManager indicator;
    indicator.Start(this, LookupLangString("langClosingDesktop", "Closing desktop..."));
    GetFormManager().ForEachChild([except](TfmChild& child) {
        // A window that refuses stays open and the loop goes on to the next. A null except matches
        // no child, so each one is asked.
        if (&child != except && child.QueryCloseWindow(false))
            child.CloseWindow();
    });
}

void TWindowArea::MinimizeAll() {
    std::ranges::for_each(subWindowList(), &QWidget::showMinimized);
}

void TWindowArea::Tile(Qt::Orientation orientation) {
    QList<QMdiSubWindow*> frames = subWindowList();
    frames.removeIf([](const QMdiSubWindow* frame) { return frame->isHidden() || frame->isMinimized(); });
    const int count = int(frames.size());
    const QSize room = viewport()->size();
    for (int i = 0; i < count; ++i) {
        frames[i]->showNormal();
        if (orientation == Qt::Horizontal)
            frames[i]->setGeometry(0, room.height() * i / count, room.width(), room.height() / count);
        else
            frames[i]->setGeometry(room.width() * i / count, 0, room.width() / count, room.height());
    }
}

void TWindowArea::Cascade() {
    QList<QMdiSubWindow*> frames = subWindowList(StackingOrder);
    frames.removeIf([](const QMdiSubWindow* frame) { return frame->isHidden() || frame->isMinimized(); });
    if (frames.isEmpty())
        return;
    const int step = std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frames.first()), 8);
    // With three frames, a step of 30 and room for 800 x 600, the shift is 60: each frame is 740 x
    // 540, and the last, at 60, 60, ends exactly at the edge.
    const int shift = step * int(frames.size() - 1);
    const QSize room = viewport()->size();
    for (int i = 0; i < frames.size(); ++i) {
        QMdiSubWindow* frame = frames[i];
        frame->showNormal();
        // Many frames can make the remaining room tiny or negative; the minimum size then wins,
        // and frames reach past the edge.
        const QSize size = QSize(room.width() - shift, room.height() - shift).expandedTo(frame->minimumSize());
        frame->setGeometry(QRect({step * i, step * i}, size));
        frame->raise();
    }
    setActiveSubWindow(frames.last());
}

void TWindowArea::changeEvent(QEvent* event) {
    // The background is a copy of the palette's brush, so a change of palette has to be copied
    // again.
    if (event->type() == QEvent::PaletteChange)
        setBackground(palette().window());
    QMdiArea::changeEvent(event);
}

} // namespace morvane
