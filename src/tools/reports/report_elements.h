/// The report document: pages, each a tree of texts, pictures, tables and blocks, which the writers walk.
#pragma once

#include "tools/reports/report_pictures.h"
#include "tools/reports/report_styles.h"

#include <QHash>

namespace morvane {

class TReportElementList;
class TReportPage;

class TReportElement {
public:
    TReportElement() = default;
    explicit TReportElement(QString text) : Text(std::move(text)) {}
    virtual ~TReportElement() = default;
    Q_DISABLE_COPY_MOVE(TReportElement)

    /// The nearest page that holds the element; null when none does.
    TReportPage* GetPage() const;

    /// For a page: the full path of its file once a writer has begun it.
    QString Text;
    /// Null stands for the writer's default style.
    TElementStyle* Style = nullptr;
    TElementSize Size;
    quint8 Align = eaNone;
    TReportElementList* OwnerList = nullptr;
    /// A row's database object; a page's main content.
    void* Data = nullptr;
    /// A page's file base name, a column's caption, a row's tag.
    QString Name;
    int Index = 0;
    quint8 Hidden = 0;
    /// When set, the element is a link to that page.
    TReportPage* Link = nullptr;
};

class TReportElementList {
public:
    explicit TReportElementList(TReportElement* owner) : owner_(owner) {}

    TReportElement* Owner() const { return owner_; }
    int Count() const { return int(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    TReportElement* Item(int index) const { return items_.at(index).get(); }
    TReportElement* Last() const { return items_.empty() ? nullptr : items_.back().get(); }
    int IndexOf(const TReportElement* element) const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    template <class T>
    T* Add(std::unique_ptr<T> element) {
        T* added = element.get();
        Insert(Count(), std::move(element));
        return added;
    }
    void Insert(int index, std::unique_ptr<TReportElement> element);
    /// Frees the element.
    void Delete(int index);
    void Remove(const TReportElement* element);

    /// An empty text adds one space instead.
    TReportElement* AddText(const QString& text);
    TReportElement* AddLink(const QString& text, TReportPage* page);
    void AddNewLine();
    void AddSpaces(int count);
    void AddStartFormatted();
    void AddEndFormatted();

private:
    TReportElement* owner_;
    std::vector<std::unique_ptr<TReportElement>> items_;
};

class TReportPicture : public TReportElement {
public:
    enum TSource : quint8 { psResource, psFile };
    /// Shares the picture with every element of the same name and source.
    TReportPicture(const QString& resourceName, TSource source);

    const TReportGraphic& GetGraphic() const { return *Picture; }
    /// Stores the picture in the folder once; answers its file name.
    QString SaveToFolder(const QString& folder);

    const TReportGraphic* Picture;
    QString ResourceName;
    TSource Source;
};

class TReportNewLine : public TReportElement {};
class TReportStartFormatted : public TReportElement {};
class TReportEndFormatted : public TReportElement {};

class TReportTextArea : public TReportElement {
public:
    /// 60 pixels high and as wide as its place.
    explicit TReportTextArea(QString text);
};

class TReportSpaces : public TReportElement {
public:
    explicit TReportSpaces(int count = 1) : Count(count) {}
    int Count;
};

class TReportElementContainer : public TReportElement {
public:
    TReportElementContainer() : Elements(this) {}
    TReportElementList Elements;
};

class TReportTableRow;

class TReportTable : public TReportElementContainer {
public:
    TReportTableRow& AddRow();
    TReportTableRow& Row(int index) const;
    int RowCount() const { return Elements.Count(); }
    TReportElement* InsertColumn(int index, const QString& caption, quint8 widthUnit, qint32 width);
    TReportElement* AddColumnAfterLast(const QString& caption, qint32 width, quint8 widthUnit = muPercent);
    TReportElement* AppendColumn(const QString& caption, qint32 width, quint8 widthUnit = muPercent);
    /// Removes the cell at that index from the rows that have one.
    void DeleteColumn(int index);
    void HideColumn(const QString& caption);
    void RemoveHiddenColumns();

    int LastColumn = -1;
    int CellPadding = 0, CellSpacing = 0, BorderWidth = 0;
    TReportElementList Columns{this};
    TElementStyle* HeaderStyle = nullptr;
    TElementStyle* CellStyle = nullptr;
};

class TReportTableCell : public TReportElementContainer {};

class TReportTableRow : public TReportElementContainer {
public:
    explicit TReportTableRow(TReportTable& table) : Table(&table) {}

    TReportTableCell& AddCell();
    TReportTableCell& AddCell(quint8 align, const QString& text);
    TReportTableCell& AddCell(TReportPage* page, const QString& text);
    TReportTableCell& AddCell(quint8 align, qint64 number) { return AddCell(align, QString::number(number)); }
    TReportTableCell& Cell(int index) const;

    TReportTable* Table;
};

/// A block of elements written as one division.
class TReportContentBlock : public TReportElementContainer {};

class TReportPageFooter : public TReportElementContainer {
public:
    TReportPicture* PrevLink = nullptr;
    TReportPicture* NextLink = nullptr;
    TReportPicture* ChapterLink = nullptr;
};

class TReportPageHeader : public TReportPageFooter {
public:
    /// Its text becomes the title of each page written.
    TReportElement* TitleElement = nullptr;
};

class TReportPage : public TReportElementContainer {
public:
    explicit TReportPage(const QString& name) { Name = name; }

    QString Title;
    QString Folder;
    quint8 IsIndex = 0;
    TReportPage* Prev = nullptr;
    TReportPage* Next = nullptr;
    TReportPage* Chapter = nullptr;
    quint8 IsRoot = 0;
    /// What a writer has made of the page so far.
    QByteArray Output;
};

/// A page elsewhere, whose name is its address.
class TWebPage : public TReportPage {
public:
    using TReportPage::TReportPage;
};

class TReportPageList {
public:
    int Count() const { return int(pages_.size()); }
    TReportPage* Item(int index) const { return pages_.at(index).get(); }
    auto begin() const { return pages_.begin(); }
    auto end() const { return pages_.end(); }

    TReportPage* AddPage(const QString& name, const QString& folder = {});
    /// Case-sensitive; the first of that name.
    TReportPage* FindByName(const QString& name) const { return byName_.value(name); }
    TReportPage* FindByNameAndFolder(const QString& name, const QString& folder) const;
    /// Clears every link to the page first.
    void RemovePage(TReportPage* page);
    /// To be called after a page's name or folder changes.
    void Reindex();
    void Clear();

private:
    void Index(TReportPage* page);

    std::vector<std::unique_ptr<TReportPage>> pages_;
    QHash<QString, TReportPage*> byName_;
    QHash<std::pair<QString, QString>, TReportPage*> byNameAndFolder_;
};

class TReportDocument {
public:
    void ClearPages() { Pages.Clear(); }

    TReportPageList Pages;
    TElementStyleList Styles;
};

/// Runs the action for every element below the container, depth first.
void ForEachElement(const TReportElementContainer& container, const std::function<void(TReportElement&)>& action);

} // namespace morvane
