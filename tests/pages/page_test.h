/*
 * Gives the page tests a common base that finds controls by object name and works them much as a
 * user does. Helpers that read or depend on a control's state first let pending events settle, so
 * a check sees the effect of the step before it.
 */
#pragma once

#include "platform/data/memory_table.h"
#include "support/gui_test.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace morvane {

/// A fixture for the transfer pages: a folder, a small table, and ways to work controls by their names.
class TPageTest : public TGuiTest {
protected:
    TPageTest() { people_.Open(); }

    static void Type(QWidget& window, const QString& name, const QString& text) {
        TypeInto(Child<QWidget>(window, name), text);
    }

    static void Choose(QWidget& window, const QString& name, const QString& item) {
        auto& box = Child<QComboBox>(window, name);
        // findText gives -1 for a missing item, and setting that index would silently clear the
        // box.
        ASSERT_GE(box.findText(item), 0) << item;
        box.setCurrentIndex(box.findText(item));
    }

    // Looks through all tab widgets in the window, nested ones included. A caption that is not
    // found changes nothing and reports nothing.
    static void OpenTab(QWidget& window, const QString& caption) {
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            for (int index = 0; index < tabs->count(); ++index) {
                if (tabs->tabText(index) == caption)
                    tabs->setCurrentIndex(index);
            }
        }
        Settle();
    }

    static bool IsEnabled(QWidget& window, const QString& name) {
        Settle();
        // Read as a property because widgets and actions both have it but share no class that
        // declares it.
        return Child<QObject>(window, name).property("enabled").toBool();
    }

    static void Trigger(QWidget& window, const QString& action) {
        // Triggering a disabled action does nothing, so the test stops here instead of failing
        // later for no clear reason.
        ASSERT_TRUE(IsEnabled(window, action)) << action;
        Child<QAction>(window, action).trigger();
    }

    static QString Text(QWidget& window, const QString& label) { return Child<QLabel>(window, label).text(); }

    static QModelIndex Cell(QWidget& window, int row, int column) {
        return Child<QTableView>(window).model()->index(row, column);
    }

    static void SetCell(QWidget& window, int row, int column, const QVariant& value, int role = Qt::EditRole) {
        EXPECT_TRUE(Child<QTableView>(window).model()->setData(Cell(window, row, column), value, role));
    }

    TScratchFolder folder_;
    // Bob has no photo, so exports also meet an empty value.
    TMemoryTable people_{{{"ID", ftInteger}, {"NAME", ftWideString, 20}, {"PHOTO", ftBlob}},
                         {{1, QString("Ann"), QByteArray("first")}, {2, QString("Bob"), TValue()}}};
};

} // namespace morvane
