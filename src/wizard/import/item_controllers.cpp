/*
 * Builds the columns of the import grids from lambdas that read and write one TImportItem. The
 * base controller adds the target's columns first, and the derived ones append theirs. The source
 * controller creates the columns for all kinds of source up front, and SetImportType later shows
 * or hides them by name. OfferDataSourcesOf caches the data sources of one item at a time, and the
 * choice lists are made from that cache. A change of file name or password therefore has to
 * refresh it.
 */
#include "wizard/import/item_controllers.h"

#include "core/formats/csv_options.h"
#include "core/formats/file_types.h"
#include "core/localization/localizer.h"
#include "core/text/conversions.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "jobs/import/import_items.h"
#include "pages/common/data_formats.h"
#include "pages/common/file_name_frames.h"
#include "widgets/guard.h"
#include "widgets/icons.h"

namespace morvane {

TImportItemsGUIController::TImportItemsGUIController() {
    AddColumn<TImportItem>({.Name = "name",
                            .Caption = LookupLangString("langTargetTable", "Target table"),
                            .Get = [](TImportItem& item) { return item.DisplayName(); },
                            .Image = [](TImportItem& item) { return ObjectImage(item.ImageIndex()); }});
    AddColumn<TImportItem>(
        {"object_type", LookupLangString("langType", "Type"), [](TImportItem& item) { return item.KindCaption(); }});
}

TImportItemsTargetGUIController::TImportItemsTargetGUIController() {
    // CanEdit is asked for each item, so the box can be open to ticking in one row and locked in
    // the next.
    AddColumn<TImportItem>(
        {.Name = "empty_target",
         .Caption = LookupLangString("langEmptyTarget", "Empty target"),
         .Get = [](TImportItem& item) { return item.EmptiesTarget(); },
         .Set = [](TImportItem& item, const QVariant& ticked) { item.SetEmptiesTarget(ticked.toBool()); },
         .Kind = TRowKind::Check,
         .CanEdit = [](TImportItem& item) { return item.CanEmptyTarget(); }});
}

// The defaults are kept by reference. They must outlive the controller, and a later change of
// their directory affects the file names shown and the folder in which browsing starts.
TImportItemsSourceGUIController::TImportItemsSourceGUIController(const TImportDefaults& defaults)
    : defaults_(defaults) {
    AddFileColumns();
    AddDataSourceColumns();
    AddReadingColumns();
}

void TImportItemsSourceGUIController::AddFileColumns() {
    // Typing a name and browsing for one both end in ChangeFileName, so the data source is chosen
    // and listed in the same way for both.
    AddColumn<TImportItem>(
        {.Name = "file_name",
         .Caption = LookupLangString("langFileName", "File name"),
         .Get = [this](TImportItem& item) { return ShownFileName(item); },
         .Set = [this](TImportItem& item, const QVariant& text) { ChangeFileName(item, text.toString()); },
         .Buttons = {{LookupLangString("langBrowse", "Browse..."), [this](TImportItem& item) { BrowseFile(item); }},
                     {LookupLangString("langListOfMatchingFiles", "List of matching files"),
                      [](TImportItem& item) { ShowMatchingFiles(item.Source().FileName); },
                      ThemeIcon("view-list-text")}}});
    // The cell's value is the number of the enum, used as an index into EncodingNames(). The names
    // must therefore stay in the order of TNvTextFileEncoding.
    AddColumn<TImportItem>(
        {"encoding", LookupLangString("langEncoding", "Encoding"),
         [](TImportItem& item) { return int(item.Source().Encoding); },
         [](TImportItem& item, const QVariant& index) { item.SetEncoding(TNvTextFileEncoding(index.toInt())); },
         TRowKind::Choice, [](TImportItem&) { return EncodingNames(); }});
    AddColumn<TImportItem>({"has_column_row", LookupLangString("langHeaders", "Headers"),
                            [](TImportItem& item) { return item.ColumnHeaders(); },
                            [](TImportItem& item, const QVariant& ticked) { item.SetColumnHeaders(ticked.toBool()); },
                            TRowKind::Check});
}

void TImportItemsSourceGUIController::AddDataSourceColumns() {
    // The callbacks below take copies of this lambda, because the local is gone by the time the
    // grid calls them.
    const auto choices = [this](TImportItem& item) { return DataSourceChoices(item); };
    // The item stores the data source as text, while a choice cell works with an index, so both
    // directions go through the same list. An item without a data source gives -1 when the list
    // has no empty entry, and an index outside the list sets an empty name. The caption is left
    // blank here because SetImportType supplies it.
    AddColumn<TImportItem>(
        {"data_source",
         {},
         [choices](TImportItem& item) { return int(choices(item).indexOf(item.Source().DataSource)); },
         [choices](TImportItem& item, const QVariant& index) {
             item.SetDataSource(choices(item).value(index.toInt()));
         },
         TRowKind::Choice,
         choices});
    // Edits the same field as data_source, but as free text, so a path that is not among the
    // choices can be typed. SetImportType never shows the two columns together.
    AddColumn<TImportItem>({"xpath", "XPath", [](TImportItem& item) { return item.Source().DataSource; },
                            [](TImportItem& item, const QVariant& text) { item.SetDataSource(text.toString()); },
                            TRowKind::EditableChoice, choices});
    AddColumn<TImportItem>({"password", LookupLangString("langPassword", "Password"),
                            [](TImportItem& item) { return item.Source().Password; },
                            [this](TImportItem& item, const QVariant& text) {
                                item.SetPassword(text.toString());
                                // The cached list was read with the previous password, so it is
                                // read again with the new one.
                                OfferDataSourcesOf(&item);
                            },
                            TRowKind::Password});
}

void TImportItemsSourceGUIController::AddReadingColumns() {
    // The text shown is converted back when the cell is edited, so DelimiterToText and
    // TextToDelimiter have to agree on each delimiter's wording.
    AddColumn<TImportItem>(
        {"delimiter", LookupLangString("langDelimiter", "Delimiter"),
         [](TImportItem& item) { return DelimiterToText(item.Delimiter()); },
         [](TImportItem& item, const QVariant& text) { item.SetDelimiter(TextToDelimiter(text.toString())); },
         TRowKind::EditableChoice, [](TImportItem&) { return DelimiterChoices(); }});
    AddColumn<TImportItem>(
        {"quote_char", LookupLangString("langQuote", "Quote"),
         [](TImportItem& item) { return OptionalCharText(item.QuoteChar()); },
         [](TImportItem& item, const QVariant& text) { item.SetQuoteChar(TextToChar(text.toString())); },
         TRowKind::EditableChoice, [](TImportItem&) { return QuoteCharChoices(); }});
    // As with the encoding, the enum's number is the index, so the names must follow the order of
    // TXMLDataLocation.
    AddColumn<TImportItem>(
        {"data_location", LookupLangString("langDataLocation", "Data location"),
         [](TImportItem& item) { return int(item.Source().XMLDataLocation); },
         [](TImportItem& item, const QVariant& index) { item.SetXMLDataLocation(TXMLDataLocation(index.toInt())); },
         TRowKind::Choice, [](TImportItem&) { return GetXMLDataLocationNames(GetLocalizer()); }});

    const QString dataFormats = LookupLangString("langDataFormats", "Data formats");
    // The cell has no value of its own and is there to carry the button.
    AddColumn<TImportItem>({.Name = "data_formats",
                            .Caption = dataFormats,
                            .Get = [](TImportItem&) { return QString(); },
                            .Buttons = {{dataFormats, [this](TImportItem& item) {
                                             // The cast gives null when the controller has no
                                             // parent or its parent is not a widget.
                                             ShowDataFormatsDialog(qobject_cast<QWidget*>(QObject::parent()),
                                                                   item.DataFormats, TDataFormatsUse::Import);
                                         }}}});
}

// The names must match those given to AddColumn. For itCSV, delimiter and quote_char are shown
// while xpath and data_location are hidden. For itXML, xpath takes the place of data_source even
// if the type has data sources. The columns of the base controller are not in the table, so they
// stay as they are.
void TImportItemsSourceGUIController::SetImportType(TImportType type) {
    const std::pair<const char*, bool> columns[] = {{"file_name", ImportTypeHasSourceFile(type)},
                                                    {"encoding", ImportTypeUsesEncoding(type)},
                                                    {"has_column_row", ImportTypeCanHaveColumnHeaders(type)},
                                                    {"data_source", ImportTypeHasDataSources(type) && type != itXML},
                                                    {"xpath", type == itXML},
                                                    {"password", ImportTypeIsAccess(type)},
                                                    {"delimiter", type == itCSV},
                                                    {"quote_char", type == itCSV},
                                                    {"data_location", type == itXML},
                                                    {"data_formats", ImportTypeUsesDataFormats(type)}};
    for (const auto& [name, visible] : columns)
        SetColumnVisible(name, visible);
    // Set on each call, so the caption changes back when the type goes from a spreadsheet to
    // something else.
    SetColumnCaption("data_source", type == itXLS || type == itXLSX
                                        ? LookupLangString("langSheet", "Sheet")
                                        : LookupLangString("langSourceTable", "Source table"));
}

// Null empties the cache. The list is a snapshot, so whatever changes the item's source has to
// call this again. The item is remembered only to be compared by address in DataSourceChoices.
void TImportItemsSourceGUIController::OfferDataSourcesOf(TImportItem* item) {
    offeredDataSources_ = item ? item->GetDataSources() : QStringList();
    offeredItem_ = item;
}

// Items other than the offered one get just their own data source. The chosen one is added when
// the list lacks it, or the cell could not find its index: with A and B offered and C chosen, the
// result is C, A, B and the index is 0.
QStringList TImportItemsSourceGUIController::DataSourceChoices(const TImportItem& item) const {
    QStringList choices = &item == offeredItem_ ? offeredDataSources_ : QStringList();
    if (const QString& chosen = item.Source().DataSource; !chosen.isEmpty() && !choices.contains(chosen))
        choices.prepend(chosen);
    return choices;
}

// Cuts the default directory off the front: with /data/ as the directory, /data/in/a.csv is shown
// as in/a.csv. The comparison is case-sensitive. An empty directory matches any name and cuts
// nothing.
QString TImportItemsSourceGUIController::ShownFileName(const TImportItem& item) const {
    const QString& fileName = item.Source().FileName;
    return fileName.startsWith(defaults_.Directory()) ? fileName.mid(defaults_.Directory().size()) : fileName;
}

// The name must be set first, since choosing and listing both work on the item's current source. A
// data source that is still set after SetFileName is kept, and one is chosen only when there is
// none.
void TImportItemsSourceGUIController::ChangeFileName(TImportItem& item, const QString& fileName) {
    const TWaitCursor wait;
    item.SetFileName(fileName);
    if (item.Source().DataSource.isEmpty())
        item.ChooseDataSource();
    OfferDataSourcesOf(&item);
}

void TImportItemsSourceGUIController::BrowseFile(TImportItem& item) {
    const TFileType fileType = ImportTypeFileType(item.Source().Type);
    QString fileName;
    // Cancelling the dialog returns here, before the item has been touched.
    if (!ExecuteFileDialog(fdOpen, fileName, GetFileTypeFilter(fileType, true), defaults_.Directory(),
                           GetFileTypeExtension(fileType)))
        return;
    ChangeFileName(item, fileName);
    // The name came from a button and not from an edit of the cell, so the grid has to be told
    // that the row has changed.
    RefreshObject(&item);
}

} // namespace morvane
