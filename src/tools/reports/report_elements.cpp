/*
 * Builds the tree a report is made of and keeps its links in order. Each list owns its elements
 * and gives them a pointer back to itself; through the list's owner that chain leads up to the
 * page. A table fills two lists, rows in Elements and headers in Columns, and hands its current
 * styles to what is added, so the styles must be set first. The page list owns the pages and finds
 * them through two indexes of raw pointers, which must be rebuilt when a page goes or is renamed.
 */
#include "tools/reports/report_elements.h"

#include "platform/files/file.h"

#include <QDir>
#include <QFileInfo>

namespace morvane {

// Starts with the element itself, so a page answers itself; any other element outside a list ends
// the climb with null.
TReportPage* TReportElement::GetPage() const {
    for (const TReportElement* element = this; element;) {
        if (auto* page = dynamic_cast<TReportPage*>(const_cast<TReportElement*>(element)))
            return page;
        element = element->OwnerList ? element->OwnerList->Owner() : nullptr;
    }
    return nullptr;
}

int TReportElementList::IndexOf(const TReportElement* element) const {
    for (int index = 0; index < Count(); ++index) {
        if (items_[index].get() == element)
            return index;
    }
    return -1;
}

// The index must lie between 0 and Count(). The back pointer set here is what GetPage climbs by.
void TReportElementList::Insert(int index, std::unique_ptr<TReportElement> element) {
    element->OwnerList = this;
    element->Index = index;
    items_.insert(items_.begin() + index, std::move(element));
}

void TReportElementList::Delete(int index) {
    items_.erase(items_.begin() + index);
}

void TReportElementList::Remove(const TReportElement* element) {
    if (const int index = IndexOf(element); index >= 0)
        Delete(index);
}

TReportElement* TReportElementList::AddText(const QString& text) {
    if (text.isEmpty())
        return Add(std::make_unique<TReportSpaces>(1));
    return Add(std::make_unique<TReportElement>(text));
}

// With an empty text the link lands on the single space that AddText puts in.
TReportElement* TReportElementList::AddLink(const QString& text, TReportPage* page) {
    TReportElement* element = AddText(text);
    element->Link = page;
    return element;
}

void TReportElementList::AddNewLine() {
    Add(std::make_unique<TReportNewLine>());
}

void TReportElementList::AddSpaces(int count) {
    Add(std::make_unique<TReportSpaces>(count));
}

void TReportElementList::AddStartFormatted() {
    Add(std::make_unique<TReportStartFormatted>());
}

void TReportElementList::AddEndFormatted() {
    Add(std::make_unique<TReportEndFormatted>());
}

TReportPicture::TReportPicture(const QString& resourceName, TSource source)
    : Picture(CommonGraphics().FindPicture(resourceName, source)), ResourceName(resourceName), Source(source) {
    // A picture found among the common graphics is reused, and nothing is read again.
    if (Picture)
        return;
    QByteArray bytes;
    if (source == psResource)
        bytes = ReportResource(resourceName);
    else if (source == psFile)
        bytes = ReadWholeFile(resourceName);
    Picture = CommonGraphics().Add(resourceName, source, std::make_unique<TReportGraphic>(bytes));
}

QString TReportPicture::SaveToFolder(const QString& folder) {
    Name = ResourceName.toLower();
    const QString extension = Picture->Extension().isEmpty() ? QString("tmp") : Picture->Extension();
    // Only the last part of the name is kept: "Icons/Key" with extension "png" becomes "key.png".
    const QString fileName = QFileInfo(Name).fileName() + '.' + extension;
    const QString path = QDir(folder).filePath(fileName);
    if (!QFileInfo::exists(path))
        Picture->SaveToFile(path);
    return fileName;
}

TReportTextArea::TReportTextArea(QString text) : TReportElement(std::move(text)) {
    Size.Height = 60;
    Size.HeightUnit = muPixels;
    Size.Width = 100;
    Size.WidthUnit = muPercent;
}

TReportTableRow& TReportTable::AddRow() {
    return *Elements.Add(std::make_unique<TReportTableRow>(*this));
}

TReportTableRow& TReportTable::Row(int index) const {
    return *static_cast<TReportTableRow*>(Elements.Item(index));
}

// The caption serves as both the shown text and the name. Only the header is added; existing rows
// get no cell.
TReportElement* TReportTable::InsertColumn(int index, const QString& caption, quint8 widthUnit, qint32 width) {
    auto column = std::make_unique<TReportElement>(caption);
    column->Name = caption;
    column->Size.Width = width;
    column->Size.WidthUnit = widthUnit;
    column->Style = HeaderStyle;
    TReportElement* added = column.get();
    Columns.Insert(index, std::move(column));
    // AddColumnAfterLast continues from here: after an insert at 0 the next such column goes to 1,
    // while AppendColumn goes to the end.
    LastColumn = index;
    return added;
}

TReportElement* TReportTable::AddColumnAfterLast(const QString& caption, qint32 width, quint8 widthUnit) {
    return InsertColumn(LastColumn + 1, caption, widthUnit, width);
}

TReportElement* TReportTable::AppendColumn(const QString& caption, qint32 width, quint8 widthUnit) {
    return InsertColumn(Columns.Count(), caption, widthUnit, width);
}

void TReportTable::DeleteColumn(int index) {
    Columns.Delete(index);
    --LastColumn;
    for (const auto& row : Elements) {
        auto& cells = static_cast<TReportTableRow&>(*row).Elements;
        // Rows may hold fewer cells than there are columns.
        if (index < cells.Count())
            cells.Delete(index);
    }
}

// Marks the first column whose text matches exactly, case included; its cells stay until
// RemoveHiddenColumns runs.
void TReportTable::HideColumn(const QString& caption) {
    for (const auto& column : Columns) {
        if (column->Text == caption) {
            column->Hidden = 1;
            return;
        }
    }
}

void TReportTable::RemoveHiddenColumns() {
    // Runs backwards because a deletion shifts what follows: going forwards with 1 and 2 hidden,
    // deleting 1 would move 2 into its place and skip it.
    for (int index = Columns.Count() - 1; index >= 0; --index) {
        if (Columns.Item(index)->Hidden)
            DeleteColumn(index);
    }
}

TReportTableCell& TReportTableRow::AddCell() {
    auto& cell = *Elements.Add(std::make_unique<TReportTableCell>());
    cell.Style = Table->CellStyle;
    return cell;
}

TReportTableCell& TReportTableRow::AddCell(quint8 align, const QString& text) {
    TReportTableCell& cell = AddCell();
    cell.Align = align;
    cell.Elements.AddText(text);
    return cell;
}

// A null page leaves the cell as plain text, since an unset Link means no link.
TReportTableCell& TReportTableRow::AddCell(TReportPage* page, const QString& text) {
    TReportTableCell& cell = AddCell();
    cell.Elements.AddLink(text, page);
    return cell;
}

TReportTableCell& TReportTableRow::Cell(int index) const {
    return *static_cast<TReportTableCell*>(Elements.Item(index));
}

TReportPage* TReportPageList::AddPage(const QString& name, const QString& folder) {
    pages_.push_back(std::make_unique<TReportPage>(name));
    // The folder must be set before indexing, as it is part of the second key.
    pages_.back()->Folder = folder;
    Index(pages_.back().get());
    return pages_.back().get();
}

void TReportPageList::Index(TReportPage* page) {
    // QHash::insert would replace an earlier entry, so this test is what lets the first page of a
    // name win.
    if (!byName_.contains(page->Name))
        byName_.insert(page->Name, page);
    const std::pair<QString, QString> key{page->Name, page->Folder};
    if (!byNameAndFolder_.contains(key))
        byNameAndFolder_.insert(key, page);
}

TReportPage* TReportPageList::FindByNameAndFolder(const QString& name, const QString& folder) const {
    return byNameAndFolder_.value({name, folder});
}

void TReportPageList::Reindex() {
    byName_.clear();
    byNameAndFolder_.clear();
    for (const auto& page : pages_)
        Index(page.get());
}

void TReportPageList::RemovePage(TReportPage* page) {
    for (const auto& other : pages_) {
        for (TReportPage** link : {&other->Prev, &other->Chapter, &other->Next}) {
            if (*link == page)
                *link = nullptr;
        }
    }
    // Links inside the page being removed are visited too, which does no harm as it is still alive
    // here.
    for (const auto& other : pages_) {
        ForEachElement(*other, [page](TReportElement& element) {
            if (element.Link == page)
                element.Link = nullptr;
        });
    }
    std::erase_if(pages_, [page](const auto& item) { return item.get() == page; });
    // Rebuilding drops the freed pointer and lets a later page of the same name, hidden until now,
    // be found.
    Reindex();
}

void TReportPageList::Clear() {
    pages_.clear();
    byName_.clear();
    byNameAndFolder_.clear();
}

// The container itself is not passed to the action, and an element comes before its own children.
// The action must not add to or remove from the lists being walked, as that would invalidate the
// iterators.
void ForEachElement(const TReportElementContainer& container, const std::function<void(TReportElement&)>& action) {
    const auto walk = [&action](const TReportElementList& list) {
        for (const auto& element : list) {
            action(*element);
            if (const auto* inner = dynamic_cast<const TReportElementContainer*>(element.get()))
                ForEachElement(*inner, action);
        }
    };
    walk(container.Elements);
    // Column headers live outside Elements, so without this step links in them would be missed by
    // RemovePage.
    if (const auto* table = dynamic_cast<const TReportTable*>(&container))
        walk(table->Columns);
}

} // namespace morvane
