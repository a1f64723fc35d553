#pragma once

// Short ways to make the named controls that the transfer pages are built of.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <functional>
#include <limits>

class QTabWidget;

namespace morvane {

/// How far options stand in from the title or radio button that they belong to.
constexpr int kOptionIndent = 24;
/// The room around the content of a tab or group.
constexpr int kTabMargin = 10;

/// The texts of a list of choices that the engines offer.
inline QStringList ChoicesOf(void (*fill)(QStringList&)) {
    QStringList choices;
    fill(choices);
    return choices;
}

/// The installed font families by the names that documents give them, each once. Qt tells apart a family that
/// several foundries make as "Family [foundry]", which no reader of a written file knows.
QStringList DocumentFontFamilies();

QSpinBox* NewSpinBox(const QString& name, int minimum, int value);
QComboBox* NewComboBox(const QString& name, const QStringList& items);
QComboBox* NewEditableComboBox(const QString& name, const QStringList& items);
QPushButton* NewButton(const QString& name, const QString& caption, std::function<void()> onClick);
/// A button that runs the first of the actions, and drops down a menu of them all.
QWidget* NewSplitButton(const QString& name, const QString& caption, const QList<QAction*>& actions);
QLabel* NewLabelFor(const QString& caption, QWidget* control);
/// The controls side by side at the left.
QWidget* NewLine(std::initializer_list<QWidget*> controls);
/// Lays out a frame as a caption above a control, and answers the caption.
QLabel* PlaceWithCaption(QWidget* frame, const QString& caption, QWidget* control);
QWidget* NewCaptioned(const QString& caption, QWidget* control);
/// Adds a page and gives it its margin.
void AddTab(QTabWidget& tabs, QWidget* page, const QString& caption);
/// Stacks the sections at the top of the page.
void PlaceSections(QWidget* page, std::initializer_list<QWidget*> sections);

} // namespace morvane
