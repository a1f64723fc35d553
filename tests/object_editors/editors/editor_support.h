/// Object editors opened through the form manager over a built-in database, in a window area of 800 by 600.
#pragma once

#include "gui/objects/items_frame.h"
#include "object_editors/asa/asa_properties_factory.h"
#include "object_editors/editors/data_page.h"
#include "object_editors/editors/special_editors.h"
#include "object_editors/editors/sub_items_frame.h"
#include "object_editors/privileges/grants_frames.h"
#include "object_editors/properties/properties_support.h"
#include "tools/sql/result_pane.h"
#include "tools/sql/sql_tools.h"
#include "widgets/action.h"
#include "widgets/popup_edit.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace morvane {

class TObjectEditorTest : public TPropertyFrameTest {
protected:
    void SetUp() override {
        TASAObjectPropertiesFactory::Register(forms_.Factories);
        RegisterObjectEditorForms(forms_.Factories);
        RegisterGrantsFrames(forms_.Factories);
        RegisterSQLTools();
        area_.resize(800, 600);
        forms_.SetWindowArea(&area_);
        area_.show();
    }

    static TfrmGridObjectProperties& Grid(TfmDBCompileObject& editor) {
        return dynamic_cast<TfrmGridObjectProperties&>(*editor.PropertiesFrame());
    }

    /// Compiles what the editor holds, which the database is to take without a word.
    void Compile(TfmDBCompileObject& editor) {
        editor.CompileAction().trigger();
        Settle();
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
        dialogs_.Messages.clear();
    }

    template <class TEditor = TfmDBCompileObject>
    TEditor& Edit(TMetaObject& object) {
        EXPECT_TRUE(forms_.EditObject(object));
        Settle();
        TfmChild* window = forms_.FindWindowBy(TSameObjectAcceptFormPolicy<TfmDBObjectEditor>{&object});
        auto* editor = dynamic_cast<TEditor*>(window);
        if (!editor)
            throw EError("No editor of the expected class for " + object.GetName());
        window->SubWindow()->showMaximized();
        Settle();
        return *editor;
    }

    /// The tab of the editor's lists, with the item focused (none when null) and the list's commands brought up to
    /// date.
    static TfrmGridPresentation& SubItems(TfmDBCompileObject& editor, int tab, const TNvObject* focused) {
        TfrmSubItems* items = editor.SubItemsFrame();
        if (!items)
            throw EError("The editor has no lists");
        items->SelectTab(tab);
        Settle();
        TfrmGridPresentation& list = items->GetPresentation();
        if (focused)
            list.FocusObject(focused);
        list.UpdateFrameActions();
        return list;
    }

    int EditorCount() const {
        return int(std::ranges::count_if(
            forms_.Windows(), [](TfmChild* each) { return dynamic_cast<TfmDBObjectEditor*>(each) != nullptr; }));
    }

    /// Every kind of the database read from the catalog, then the object of that name.
    TMetaObject& Loaded(const QString& name) const {
        TMetaDatabase& database = db_.Database();
        database.LoadDataContainers(rfDetails | rfChildren);
        TMetaObject* object = database.FindObject(name);
        if (!object)
            throw EError("Not loaded: " + name);
        return *object;
    }

    QStringList Catalog(const QString& select) const { return CatalogRows(select); }

    /// Runs the statement as another user of the database would, on a connection that the windows do not know.
    void RunElsewhere(const QString& statement) const {
        const auto other = ConnectToBuiltin(db_.Path());
        other->ExecSQL(statement);
    }

    /// Adds an INTEGER parameter of that name in the parameter dialog that the command opens.
    static void AddParameter(QAction& command, const QString& name) {
        DriveModal([&] { command.trigger(); },
                   [&](QWidget& dialog) {
                       TypeInto(Child<QLineEdit>(dialog, "edParamName"), name);
                       ChooseInPopup(Child<TPopupEdit>(dialog, "prxpeDataType"), "INTEGER");
                       Click(dialog, "OK");
                   });
        Settle();
    }

    static void Show(TfmDBObjectEditor& editor, QWidget& page) {
        editor.Pages().setCurrentWidget(&page);
        Settle();
    }

    /// Lets the pane's statement end.
    static TfrmSQLResult& Finished(TfmDBCompileObject& editor) {
        TfrmSQLResult* pane = editor.Data().Pane();
        if (!pane)
            throw EError("The data page has no pane");
        for (int round = 0; pane->IsExecuting() && round < 5000; ++round)
            QTest::qWait(2);
        Settle();
        return *pane;
    }

    QMdiArea area_;
};

} // namespace morvane
