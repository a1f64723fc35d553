/// The data page of an object editor: the rows of a table, view or routine in a query result pane, and the
/// commands on them (export, dump, data input, print, import, a query made from the grid's filter).
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace morvane {

class IDataContainer;
class TEngConnection;
class TfrmSQLResult;
class TLogicalConnection;
class TMetaDatabase;
class TMetaObject;

class TObjectDataPage {
public:
    /// The pane is made on the page; the layout key names where the grid's column layout is kept.
    TObjectDataPage(QWidget& page, std::function<QString()> layoutKey);
    ~TObjectDataPage();
    TObjectDataPage(const TObjectDataPage&) = delete;
    TObjectDataPage& operator=(const TObjectDataPage&) = delete;

    /// Null until the page is first filled, and again after Release.
    TfrmSQLResult* Pane() const { return pane_; }
    bool IsExecuting() const;
    /// The pane's dataset is open.
    bool IsOpen() const;

    /// Makes the pane for the database, or binds the one there is to it.
    TfrmSQLResult& EnsurePane(TMetaDatabase& database, bool quietInfo);
    /// Keeps the column layout, frees the pane and gives its connection back.
    void Release();
    /// Runs the object's statement in the pane. Errors are the pane's to show; nothing is raised.
    void Open(TMetaObject& object, bool objectChanging);
    void SaveGridLayout() const;
    void LoadGridLayout() const;

    // The commands, while the page shows data.
    void ExportData(const TMetaObject& object) const;
    void GetDump(TMetaObject& object) const;
    void ShowDataInput(QWidget* owner) const;
    void PrintData() const;
    /// True when rows were imported; the data is then read again.
    bool ImportData(TMetaObject& object, QWidget* owner);
    /// Inserts the rows on the clipboard through the dialect's statements, each error shown and passed over, and
    /// reads the data again.
    void ImportFromClipboard(TMetaObject& object, QWidget* owner);
    /// A new primary key of the table through the form manager's creation of objects; true when it was made, and
    /// the data is then read again.
    bool CreatePrimaryKey(TMetaObject& object);
    /// The rows of the tables whose foreign keys reference the table, each ordered by its key, as detail levels
    /// of the grid that follow its current row.
    void ShowDetails(TMetaObject& object);
    void CloseDetails();
    bool HasDetails() const;
    /// The table is referenced by foreign keys of other tables.
    static bool HasReferencingKeys(const TMetaObject& object);
    /// After each run that opened the object's rows.
    std::function<void()> OnOpened;
    /// The SELECT of the container with the grid's filter, as the text of a new SQL Editor.
    QString GetGeneratedQuery(const TMetaObject& object) const;

private:
    void SetPrimaryKeyWarning();

    QWidget& page_;
    TMetaObject* object_ = nullptr;
    std::function<QString()> layoutKey_;
    TfrmSQLResult* pane_ = nullptr;
    /// A pane let go while its stopped run was still returning; it goes with the page.
    QPointer<TfrmSQLResult> returning_;
    TMetaDatabase* database_ = nullptr;
    TLogicalConnection* ownConnection_ = nullptr;
};

} // namespace morvane
