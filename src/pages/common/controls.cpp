#include "pages/common/controls.h"

#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QFontDatabase>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

namespace morvane {

QStringList DocumentFontFamilies() {
    static const QRegularExpression foundry(R"(\s+\[[^\]]*\]$)");
    QStringList families = QFontDatabase::families();
    for (QString& family : families)
        family.remove(foundry);
    families.removeDuplicates();
    return families;
}

QSpinBox* NewSpinBox(const QString& name, int minimum, int value) {
    auto* spin = NewControl<QSpinBox>(name);
    spin->setRange(minimum, std::numeric_limits<int>::max());
    spin->setValue(value);
    return spin;
}

QComboBox* NewComboBox(const QString& name, const QStringList& items) {
    auto* box = NewControl<QComboBox>(name);
    box->addItems(items);
    return box;
}

QComboBox* NewEditableComboBox(const QString& name, const QStringList& items) {
    QComboBox* box = NewComboBox(name, items);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Completion would turn a typed "T" into "TAB".
    box->setCompleter(nullptr);
    return box;
}

QPushButton* NewButton(const QString& name, const QString& caption, std::function<void()> onClick) {
    auto* button = NewControl<QPushButton>(name, caption);
    Connect(button, &QPushButton::clicked, button, std::move(onClick));
    return button;
}

QWidget* NewSplitButton(const QString& name, const QString& caption, const QList<QAction*>& actions) {
    auto* button = NewControl<QToolButton>(name);
    auto* menu = new QMenu(button);
    menu->addActions(actions);
    menu->setDefaultAction(actions.first());
    button->setText(caption);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    Connect(button, &QToolButton::clicked, button, [menu] { menu->defaultAction()->trigger(); });
    return button;
}

QLabel* NewLabelFor(const QString& caption, QWidget* control) {
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    return label;
}

QWidget* NewLine(std::initializer_list<QWidget*> controls) {
    auto* line = new QWidget;
    QHBoxLayout* row = NewRow(line);
    for (QWidget* control : controls)
        row->addWidget(control);
    row->addStretch();
    return line;
}

QLabel* PlaceWithCaption(QWidget* frame, const QString& caption, QWidget* control) {
    QLabel* label = NewLabelFor(caption, control);
    QVBoxLayout* column = NewColumn(frame, 0, 3);
    column->addWidget(label);
    column->addWidget(control);
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    frame->setFocusProxy(control);
    return label;
}

QWidget* NewCaptioned(const QString& caption, QWidget* control) {
    auto* frame = new QWidget;
    PlaceWithCaption(frame, caption, control);
    return frame;
}

void AddTab(QTabWidget& tabs, QWidget* page, const QString& caption) {
    auto* sheet = new QWidget;
    NewColumn(sheet, kTabMargin)->addWidget(page);
    tabs.addTab(sheet, caption);
}

void PlaceSections(QWidget* page, std::initializer_list<QWidget*> sections) {
    QVBoxLayout* column = NewColumn(page, 0, kSectionSpacing);
    for (QWidget* section : sections)
        column->addWidget(section);
    column->addStretch();
}

} // namespace morvane
