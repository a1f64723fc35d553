#include "gui/main_window/bar_layout.h"

#include "core/localization/localizer.h"
#include "core/system/application.h"
#include "gui/forms/dialog.h"
#include "gui/frames/titles.h"
#include "platform/system/registry.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/ribbon.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QToolBar>

namespace morvane {
namespace {

constexpr const char* kKeepOnResetProperty = "keepOnReset";

QList<QToolBar*> Bars(const QMainWindow& shell) {
    return shell.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
}

void ResetBars(QMainWindow& shell, const QByteArray& designedLayout) {
    QHash<QToolBar*, bool> kept;
    for (QToolBar* bar : Bars(shell)) {
        if (!AllowsReset(*bar))
            kept[bar] = bar->isHidden();
    }
    shell.restoreState(designedLayout);
    for (const auto& [bar, hidden] : kept.asKeyValueRange())
        bar->setHidden(hidden);
}

} // namespace

QToolBar* FindBar(const QMainWindow& shell, const QString& name) {
    return shell.findChild<QToolBar*>(name);
}

bool AllowsReset(const QToolBar& bar) {
    return !bar.property(kKeepOnResetProperty).toBool();
}

void SetAllowReset(QToolBar& bar, bool allow) {
    bar.setProperty(kKeepOnResetProperty, !allow);
}

QStringList PersistentBarNames(const QMainWindow& shell) {
    QStringList names;
    for (const QToolBar* bar : Bars(shell)) {
        if (bar->objectName().startsWith(u'_') && !AllowsReset(*bar))
            names.append(bar->objectName());
    }
    return names;
}

bool CheckBarAge(const QString& key, const QString& valueName) {
    const TRegistryKey bars(key);
    const int age = int(GetExeDate().toSecsSinceEpoch());
    if (bars.ValueExists(valueName) && bars.ReadInteger(valueName) == age)
        return false;
    bars.WriteInteger(valueName, age);
    return true;
}

void LoadBarLayout(QMainWindow& shell, const QString& key) {
    if (CheckBarAge(key, "BarAge"))
        return;
    const TRegistryKey bars(key);
    shell.restoreState(bars.ReadBinary("Layout"));
    if (auto* ribbon = shell.findChild<TRibbon*>())
        ribbon->SetFolded(bars.ReadBool("Folded"));
}

void SaveBarLayout(const QMainWindow& shell, const QString& key) {
    const TRegistryKey bars(key);
    bars.WriteBinary("Layout", shell.saveState());
    if (const auto* ribbon = shell.findChild<TRibbon*>())
        bars.WriteBool("Folded", ribbon->IsFolded());
}

void ShowCustomizeDialog(QMainWindow& shell, const QByteArray& designedLayout) {
    TfrmTitled frame(LookupLangString("langToolbars", "Toolbars"));
    frame.TitleFrame()->SetLink(LookupLangString("langResetToDefaults", "Reset to defaults"),
                                [&] { ResetBars(shell, designedLayout); });
    for (QToolBar* bar : Bars(shell)) {
        if (bar->actions().isEmpty())
            continue;
        auto* box = NewControl<QCheckBox>("ch" + bar->objectName(), bar->windowTitle());
        box->setChecked(!bar->isHidden());
        QObject::connect(box, &QCheckBox::clicked, bar, &QWidget::setVisible);
        QObject::connect(bar, &QToolBar::visibilityChanged, box, &QCheckBox::setChecked);
        frame.Client()->addWidget(box);
    }
    frame.Client()->addStretch();
    ShowFrameInDialog(&shell, LookupLangString("langCustomize", "Customize"), frame);
}

} // namespace morvane
