/*
 * Defines the grid columns over export items: a basic controller with name and type, and a derived
 * one that adds the settings of each item's target. The columns consist of small functions that
 * read the item and, where editing is possible, write straight to it, so an edited cell changes
 * the job without a separate save. Which of the added columns accept input depends on the format,
 * and SetExportType has to be called again whenever that changes.
 */
#include "wizard/export/item_controllers.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "jobs/export/export_items.h"
#include "pages/export/export_dialogs.h"
#include "widgets/palettes.h"

#include <QApplication>

namespace morvane {

TExportItemsGUIController::TExportItemsGUIController(QObject* parent) : TCoreGuiController(parent) {
    // An invalid QColor leaves the normal text colour in place. The palette is read at each call
    // and not stored, so the error colour follows a change of theme.
    AddColumn<TExportItem>(
        {.Name = "name",
         .Caption = LookupLangString("langName", "Name"),
         .Get = [](TExportItem& item) { return item.GetDisplayName(); },
         .Image = [](TExportItem& item) { return ObjectImage(item.GetImageIndex()); },
         .TextColor =
             [](TExportItem& item) { return item.HasFields() ? QColor() : ErrorTextColor(QApplication::palette()); }});
    AddColumn<TExportItem>(
        {"object_type", LookupLangString("langType", "Type"), [](TExportItem& item) { return item.GetKindCaption(); }});
}

TEditableExportItemsGUIController::TEditableExportItemsGUIController(QWidget* owner) {
    AddColumn<TExportItem>({"file_name", LookupLangString("langFileName", "File name"),
                            [](TExportItem& item) { return item.FileName; },
                            [](TExportItem& item, const QVariant& text) { item.FileName = text.toString(); }});
    // The cell's value is the number of the enum member, used as an index into the choices.
    // EncodingNames must therefore list the names in the order of TNvTextFileEncoding.
    AddColumn<TExportItem>({"encoding", LookupLangString("langEncoding", "Encoding"),
                            [](TExportItem& item) { return int(item.Encoding); },
                            [](TExportItem& item, const QVariant& index) {
                                // An index of -1, the usual value for no selection, becomes 0 and
                                // so picks the first encoding instead of an invalid enum value.
                                item.Encoding = TNvTextFileEncoding(std::max(index.toInt(), 0));
                            },
                            TRowKind::Choice, [](TExportItem&) { return EncodingNames(); }});

    const QString headerAndFooter = LookupLangString("langHeaderAndFooter", "Header and footer");
    // The dialog changes the item directly and not through a column setter, so the row is
    // refreshed here to update its image. This is needed only if the dialog was accepted.
    const auto editHeaderAndFooter = [this, owner](TExportItem& item) {
        if (ShowHeaderFooterDialog(owner, item.HeaderFooter))
            RefreshObject(&item);
    };
    // The cell shows an image and no visible text. The single blank still gives items with a
    // header or footer a value different from those without.
    AddColumn<TExportItem>(
        {.Name = "header_footer",
         .Caption = headerAndFooter,
         .Get = [](TExportItem& item) { return item.HeaderFooter.IsEmpty() ? "" : " "; },
         .Image = [](TExportItem& item) { return item.HeaderFooter.IsEmpty() ? QIcon() : ObjectImage(282); },
         .Buttons = {{headerAndFooter, editHeaderAndFooter}}});

    AddColumn<TExportItem>({"datasource", LookupLangString("langDataSource", "Data source"),
                            [](TExportItem& item) { return item.TableName; },
                            [](TExportItem& item, const QVariant& text) { item.TableName = text.toString(); }});
    AddColumn<TExportItem>({"empty_target_datasource", LookupLangString("langEmpty", "Empty"),
                            [](TExportItem& item) { return item.EmptyTable; },
                            [](TExportItem& item, const QVariant& ticked) { item.EmptyTable = ticked.toBool(); },
                            TRowKind::Check});
}

void TEditableExportItemsGUIController::SetExportType(int type) {
    // Access gathers all items in one database file, so the file name and the header and footer
    // are locked, while the table name and the Empty box are opened. Other formats get the
    // reverse. Only editability changes here: a table name entered under Access stays in the item
    // after a switch to another format.
    const bool access = IsAccessExportType(type);
    SetColumnEditable("encoding", SupportsTextEncoding(type));
    SetColumnEditable("file_name", !access);
    SetColumnEditable("header_footer", !access);
    SetColumnEditable("datasource", access);
    SetColumnEditable("empty_target_datasource", access);
}

} // namespace morvane
