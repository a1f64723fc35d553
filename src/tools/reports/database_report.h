/// Turns a database, a list of its objects or one object into a report document of linked pages, and writes it.
#pragma once

#include "metadata/framework/nv_class.h"
#include "tools/reports/report_writer.h"

#include <array>

namespace morvane {

class TMetaDatabase;
class TMetaObject;
class TNvObject;
class TNvObjectList;
class TDatabaseReport;

/// What a report adds for one kind: columns and cells of the tables that list it, rows of its own page.
struct TReportKind {
    TNvClassRef ListClass;
    TNvClassRef ObjectClass;
    std::function<void(TDatabaseReport&, TReportTable&, const TNvObjectList&)> Columns;
    std::function<void(TDatabaseReport&, TReportTableRow&, TMetaObject&, const TNvObjectList&)> Cells;
    std::function<void(TDatabaseReport&, TReportPage&, TMetaObject&)> Details;
};

class TDatabaseReport {
public:
    TDatabaseReport();
    virtual ~TDatabaseReport();
    Q_DISABLE_COPY_MOVE(TDatabaseReport)

    /// False when the run was cancelled.
    bool Generate(TReportWriter& writer);
    /// Only while Generate runs.
    void SetCancelled(bool cancelled);
    /// Empties the style list and makes the twenty built-in styles again.
    void ResetStyles();
    QString GetPageNameFor(const TNvObject* object) const;

    TReportPage* StartPage = nullptr;
    QString Name;
    QString Path;
    TNvObject* Source = nullptr;
    TReportDocument Document;
    TReportWriter* Writer = nullptr;
    TCustomHighlighter Highlighter{hkSQL};
    bool ShowEmptyProperties = false;
    TReportEvents Events;
    bool QualifyByNameSpace = false;
    bool Cancelled = false;
    TNvClassList ExcludedKinds;
    TNvClassList NoPageKinds;

    TElementStyle *PageBody = nullptr, *DatabaseName = nullptr, *PageTitle = nullptr, *Table = nullptr,
                  *TableHeader = nullptr, *TableCell = nullptr, *TableCellImage = nullptr, *Caption = nullptr,
                  *BaseText = nullptr, *Definition = nullptr, *Comment = nullptr, *Copyright = nullptr,
                  *HeaderLine = nullptr, *ParamTable = nullptr, *ParamTableCaption = nullptr, *ParamTableText = nullptr,
                  *Link = nullptr, *LinkVisited = nullptr, *LinkNover = nullptr, *ParamTableNoValue = nullptr;

    // What the kinds' procedures build with.
    bool IsExcluded(TNvClassRef objectClass) const;
    bool HasPages(TNvClassRef objectClass) const;
    TReportPage* GetObjectPage(TMetaObject* object, bool reuse);
    void AddProperty(TReportPage& page, const QString& label, TReportPage* link, const QString& value);
    void AddIntProperty(TReportPage& page, const QString& label, qint64 value);
    void AddBoolProperty(TReportPage& page, const QString& label, bool flag);
    void AddTextProperty(TReportPage& page, const QString& label, int height, const QString& text);
    void AddCheckCell(TReportTableCell& cell, bool flag);
    std::unique_ptr<TReportElement> YesNoPicture(bool flag, bool showNo) const;

protected:
    virtual QString GetPageName(const TMetaObject& object) const;
    virtual QString GetSafeName(const TNvObject* object) const;
    /// The procedures per kind, tested in order; a dialect may give its own.
    virtual const std::vector<TReportKind>& GetKinds() const;
    virtual void AddObjectPageExtras(TReportPage& /*page*/, TMetaObject& /*object*/) {}
    /// The triggers of the events, the writer's included: each calls its event when one is set.
    virtual void DoStage(int stage);
    virtual void DoStep();
    virtual void DoStart(int total);
    virtual void DoRowDone();
    virtual void DoTableStart(int rows);

private:
    const TReportKind* FindListKind(const TNvObjectList& list) const;
    const TReportKind* FindObjectKind(const TMetaObject& object) const;
    void Build();
    void BuildDatabase(TMetaDatabase& database);
    void AddKindRows(const std::vector<TNvObjectList*>& lists, TReportTable& kinds);
    TReportPage* GetIndexPage(TNvObjectList& list);
    TReportPage* NewPage(const QString& name, const QString& folder, bool index, const QString& title);
    TReportTable& NewKindTable(TReportPage& page);
    void FillObjectTable(TReportPage& page, TNvObjectList& list, bool withContainer, TReportTable& table);
    void FillObjectPage(TReportPage& page, TMetaObject& object);
    void AddChildLists(TReportPage& page, TMetaObject& object);
    void AddMissingNote(TReportPage& page, const TNvObjectList& list, const TMetaObject& object);
    void AddDefinition(TReportPage& page, TMetaObject& object);
    /// The label cell and an empty value cell; null on a page without a property table.
    TReportTableCell* AddPropertyRow(TReportPage& page, const QString& label);
    TMetaObject* FindOwnerObject(const TMetaObject& object) const;
    QString GetTitle(const TNvObject& object) const;
    /// Lets the window breathe while a table fills, a few times a second at most.
    void PumpMessages();

    qint64 lastPump_ = 0;
};

/// The page name of the kind, container and object parts and the object's identifier; parts too long for a file name
/// are cut, and a digest of the whole name keeps the cut names apart.
QString ShortPageName(const std::array<QString, 3>& parts, qint64 id);

/// Links each listed page to its neighbours in the table and to the chapter; a page keeps the links it got first.
void LinkNavigation(TReportTable& table, int column, TReportPage* chapter);
TReportPage* FindNextLinked(const TReportTable& table, int column, int from);
TReportPage* FindPrevLinked(const TReportTable& table, int column, int from);

} // namespace morvane
