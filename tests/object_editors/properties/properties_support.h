/// A built-in database, a form manager of the database tools, and the frames that it creates for objects.
#pragma once

#include "gui/manager/dba_form_manager.h"
#include "gui/manager/immediate_behaviour.h"
#include "object_editors/properties/object_properties.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "widgets/popup_edit.h"
#include "widgets/property_grid.h"

#include <QTreeWidget>

namespace morvane {

class TPropertyFrameTest : public TGuiTest {
protected:
    TPropertyFrameTest() { forms_.SetBehaviourManager(std::make_unique<TImmediateBehaviourManager>()); }

    /// The frame that the form manager makes for the object, shown at the size of a small window.
    template <class TFrame = TfrmObjectProperties>
    std::unique_ptr<TFrame> OpenFrame(TPersistent& object) {
        std::unique_ptr<TfrmCustomObjectProperties> frame(forms_.CreateObjectPropertiesFrame(object, nullptr));
        auto* typed = dynamic_cast<TFrame*>(frame.get());
        if (!typed)
            throw EError("The form manager made no frame of the expected class");
        frame.release();
        typed->resize(800, 600);
        return std::unique_ptr<TFrame>(typed);
    }

    static QString Text(const TfrmGridObjectProperties& frame, const QString& row) {
        return frame.Grid().Value(row).toString();
    }

    /// Opens the box's drop-down, goes to the item of that text in its tree and presses Enter, as a user picks.
    static void ChooseInPopup(TPopupEdit& edit, const QString& text) {
        edit.ShowPopup();
        Settle();
        auto& tree = *edit.Popup()->findChild<QTreeWidget*>();
        const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchFixedString | Qt::MatchRecursive);
        if (found.isEmpty()) {
            QStringList offered;
            for (QTreeWidgetItemIterator it(&tree); *it; ++it)
                offered << (*it)->text(0);
            throw EError("The drop-down offers no " + text + ", only: " + offered.join(", "));
        }
        tree.setCurrentItem(found.front());
        QTest::keyClick(&tree, Qt::Key_Return);
        Settle();
    }
    static void ChooseInPopup(TfrmGridObjectProperties& frame, const QString& row, const QString& text) {
        ChooseInPopup(frame.Grid().PopupEdit(row), text);
    }

    /// The rows as a connection of its own reads them, so that nothing that the windows' connection holds answers.
    QStringList CatalogRows(const QString& select) const {
        const auto other = ConnectToBuiltin(db_.Path());
        TEngQuery query(other.get());
        query.SetSQL(select);
        query.Open();
        QStringList rows;
        for (; !query.Eof(); query.Next()) {
            QStringList values;
            for (int index = 0; index < query.FieldCount(); ++index)
                values << query.FieldAsString(index);
            rows << values.join('|');
        }
        return rows;
    }

    TASATestDatabase db_{"CREATE TABLE orders (id INT PRIMARY KEY, note VARCHAR(20), amount NUMERIC(10,2))"};
    TDBAFormManager forms_;
};

} // namespace morvane
