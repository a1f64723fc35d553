#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace morvane {

class TClass;
class TColumnInfoList;
class TDatabaseReport;
class TDataSet;
class TEngConnection;
class TfmChild;
class TfmDBNavChild;
class TfrmActiveGrants;
class TfrmCustomObjectProperties;
class TfrmData;
class TfrmGrants;
class TfrmOptions;
class TfrmSQLEditor;
class TfrmSQLResult;
class TfrmProcessProperties;
class TItemsController;
class TMetaDatabase;
class TMetaObject;
class TMetaParameters;
class TNvClass;
class TNvObject;
class TNvObjectCreator;
class TPersistent;
struct TQueryParam;

/// Knows which frame edits the properties of which class of object.
class TObjectPropertiesFactory {
public:
    using TFrameFactory = std::function<TfrmCustomObjectProperties*(QWidget* parent)>;

    virtual ~TObjectPropertiesFactory() = default;

    /// The frame serves the class's descendants too, unless they have one of their own.
    void Register(const TClass* objectClass, TFrameFactory factory) { frames_[objectClass] = std::move(factory); }
    /// Empty when no frame edits the object.
    TFrameFactory FindFrameFactory(const TPersistent& object) const;

private:
    QHash<const TClass*, TFrameFactory> frames_;
};

/// The database tools' answers beside the property frames: the column pickers of indexes and keys, the frame of
/// query parameters, the add dialogs.
class TDBAObjectPropertiesFactory : public TObjectPropertiesFactory {
public:
    /// The picker of the columns that an object of the class is made of (an index's, a key's); null when none.
    using TFieldListFactory =
        std::function<QWidget*(const QStringList& allColumns, QStringList& chosen, QWidget* parent)>;
    void RegisterFieldList(const TClass* objectClass, TFieldListFactory factory) {
        fieldLists_[objectClass] = std::move(factory);
    }
    TFieldListFactory FindFieldListFactory(const TPersistent& object) const;

    /// The controls that take the value of each parameter of a query.
    std::function<QWidget*(std::vector<TQueryParam>& params, QWidget* parent)> ParamControlsFrame;
    /// Adds a column to a table, or a parameter to a routine; true on OK.
    std::function<bool(TMetaObject& owner, QWidget* parent)> AddFieldDialog;
    std::function<bool(TMetaObject& owner, QWidget* parent)> AddParameterDialog;
    /// The column dialog on an existing column, whose change goes to the database on OK; true on OK.
    std::function<bool(TMetaObject& field, QWidget* parent)> EditFieldDialog;
    /// The parameter dialog on an existing parameter of a routine; true on OK.
    std::function<bool(TMetaObject& parameter, QWidget* parent)> EditParameterDialog;
    /// Whether the data type of an object is edited in its own frame; empty, none is.
    std::function<bool(const TNvObject& dataType)> EditsDataTypeInPlace;
    /// The columns of the list of a database's variables.
    std::function<std::unique_ptr<TItemsController>()> VariablesController;

private:
    QHash<const TClass*, TFieldListFactory> fieldLists_;
};

/// What the export of a dataset's rows needs besides the rows.
struct TExportDataSetRequest {
    QString DefaultName;
    /// -1 when it is not known.
    qint64 RecordCount = -1;
    QStringList ColumnNames;
    /// Empty, the form manager takes the export folder of the database's profile.
    QString InitialFolder;
    TMetaDatabase* Database = nullptr;
};

/// Where an import puts its rows.
struct TImportDataRequest {
    QWidget* Owner = nullptr;
    TMetaDatabase* Database = nullptr;
    /// Empty, the form manager takes the import folder of the database's profile.
    QString InitialFolder;
    QString TargetName;
    /// The target has no rows yet.
    bool TargetIsEmpty = false;
    TNvObject* Container = nullptr;
    TEngConnection* Connection = nullptr;
};

/// A dump of a dataset's rows as statements.
struct TDumpDataSetRequest {
    QString DefaultName;
    TMetaDatabase* Database = nullptr;
    TNvObject* Source = nullptr;
    qint64 RecordCount = -1;
    /// Empty, the form manager takes the dump folder of the database's profile.
    QString InitialFolder;
};

/// The BLOB editor on one field of a dataset.
struct TEditBlobRequest {
    QWidget* Owner = nullptr;
    /// The first page shown: hexadecimal, text, image, HTML, PDF.
    int PageIndex = 0;
    /// The window may close while the dataset goes on editing.
    bool CloseWhileEditing = false;
    bool ReadOnly = false;
    QString FieldName;
};

/// The values of one BLOB field and the files that take or give them.
struct TTransferBLOBsRequest {
    QWidget* Owner = nullptr;
    QString FieldName;
    /// The folder proposed first; the user may pick another.
    QString Folder;
};

/// The windows and frames of higher layers, which fill these slots at start-up so that this layer never links
/// upward. A command whose slot is empty is disabled: ask the form manager's Can... first.
struct TFormFactories {
    TDBAObjectPropertiesFactory Properties;
    /// The "Editor & Viewers" page of the options dialog.
    std::function<TfrmOptions*(QWidget* parent)> EditorOptionsFrame;
    /// The text editor dialog, its text coloured by the highlighter of that THighlighterKind; true when the text was
    /// changed.
    std::function<bool(QString& text, const QString& caption, bool readOnly, int highlighter)> EditText;
    /// The visual query builder; true when it was confirmed.
    std::function<bool(QString& text, TMetaDatabase& database)> QueryBuilder;
    /// The properties dialog of an object; true on OK. Empty, the plain dialog of the frame serves.
    std::function<bool(TPersistent& object)> PropertiesDialog;
    /// An object's editor, or its properties dialog when asked for; true when the object was changed.
    std::function<bool(TNvObject& object, bool inDialog)> EditObject;
    /// Tool windows by name.
    QHash<QString, std::function<TfmChild*()>> ToolWindows;

    // Database windows. OpenDatabaseWindow makes one with the factory of its kind and binds it.
    QHash<QString, std::function<TfmDBNavChild*()>> DatabaseWindows;
    /// The SQL Editor of the database with the text, in a new tab of the window.
    std::function<TfmDBNavChild*(TMetaDatabase& database, const QString& text)> OpenSQLEditor;
    /// The SQL Script window of the database; a new one when asked.
    std::function<TfmDBNavChild*(TMetaDatabase& database, bool newInstance)> OpenScriptEditor;
    /// The SQL Script window of the database with the text, not run; marked modified when asked.
    std::function<TfmDBNavChild*(TMetaDatabase& database, const QString& text, bool modified)> OpenScriptText;
    std::function<TfmDBNavChild*(TMetaDatabase& database)> OpenQueryBuilder;
    /// Runs a text of statements on the database's host, as command 4 of PerformTextCommand asks; without it the host
    /// runs the text itself.
    std::function<void(TMetaDatabase& database, const QString& text)> ExecuteOnHost;

    // Objects.
    /// The Duplicate dialog; true on OK.
    std::function<bool(TMetaObject& object)> DuplicateObject;
    /// The creation wizard of a kind; null after Cancel. openEditor is the wizard's "open the editor" choice.
    std::function<TMetaObject*(const TNvClass* kind, TNvObject& root, bool& openEditor)> CreateObjectWithWizard;
    /// "Create view from SQL": a new view over the query, named in a dialog; false after Cancel.
    std::function<bool(const QString& text, TMetaDatabase& database)> CreateViewFromSQL;
    /// The options of a generator of updatable views, which no command of this program shows yet.
    std::function<QWidget*(QWidget* parent)> UpdatableViewOptionsFrame;
    /// The dialect's creator of the objects of a kind that no wizard makes; null when the dialect has none.
    std::function<std::unique_ptr<TNvObjectCreator>(const TNvClass* kind)> CreateObjectCreator;
    /// The creator of the kinds that the dialect leaves to the framework: the properties dialog of the new object.
    std::function<std::unique_ptr<TNvObjectCreator>()> CreateGenericObjectCreator;
    /// The properties of a server process and its last statement, for the host to show a process in.
    std::function<TfrmProcessProperties*(QWidget* parent)> ProcessPropertiesFrame;
    /// The privilege pages of an object, and of a grantee, on a page of its editor.
    std::function<TfrmGrants*(TMetaObject& object, QWidget* page)> CreateObjectGrantsFrame;
    std::function<TfrmActiveGrants*(TMetaObject& grantee, TMetaDatabase& database, QWidget* page)>
        CreateGranteeGrantsFrame;

    // Data.
    /// The query parameters dialog; true on OK, with the values in the parameters.
    std::function<bool(std::vector<TQueryParam>& params, QWidget* owner)> InputParams;
    /// The values of a stored routine's input parameters, with the history kept under the key; true on OK.
    std::function<bool(QWidget* owner, TMetaParameters& parameters, const QString& historyKey)> SetParameterValues;
    /// The export dialog for the rows of a dataset; true when something was exported.
    std::function<bool(TDataSet& dataSet, const TExportDataSetRequest& request)> ExportDataSet;
    /// The import dialog for a data container; true when data was imported.
    std::function<bool(const TImportDataRequest& request)> ImportData;
    /// The SQL dump wizard for the rows of a dataset; true on OK.
    std::function<bool(TDataSet& dataSet, const TDumpDataSetRequest& request)> DumpDataSet;
    /// The modal BLOB editor on a field of the dataset.
    std::function<void(TDataSet& dataSet, const TEditBlobRequest& request)> EditBlob;
    /// Writes the values of a BLOB field of every row into files of a folder, or reads them from there; the user
    /// confirms the folder and the names first. The dataset ends on the row that it was on.
    std::function<void(TDataSet& dataSet, const TTransferBLOBsRequest& request)> ExportBLOBsToFiles;
    std::function<void(TDataSet& dataSet, const TTransferBLOBsRequest& request)> ImportBLOBsFromFiles;
    /// The modal data input form on the dataset's current record.
    std::function<void(QWidget* owner, TDataSet& dataSet, const TColumnInfoList* columns, bool readOnly)>
        ShowDataInputForm;
    /// The data grid frame on the parent, showing the source object's rows when one is given.
    std::function<TfrmData*(QWidget* parent, TNvObject* source)> CreateDataFrame;
    /// The query result pane on the parent.
    std::function<TfrmSQLResult*(QWidget* parent, TNvObject* source, TEngConnection* connection)> CreateResultPane;
    /// The SQL edit frame on the parent; with a database it runs its statements there.
    std::function<TfrmSQLEditor*(QWidget* parent, bool autoCommit, TMetaDatabase* database)> CreateSQLEditFrame;

    // Reports.
    /// A new report with the saved styles loaded.
    std::function<std::shared_ptr<TDatabaseReport>()> CreateDatabaseReport;
    std::function<void(TDatabaseReport& report)> EditReportStyles;
    std::function<void(TNvObject& object)> ShowDatabaseReportWizard;
};

/// Asks the user for the data of a new object of a kind that no wizard makes.
class TNvObjectCreator {
public:
    virtual ~TNvObjectCreator() = default;

    /// Prepares the creator for a new object in the list.
    virtual void Prepare(TNvObject& /*targetList*/) {}
    /// The modal dialog for the new object; true on OK.
    virtual bool Execute(TNvObject& object, QWidget* owner) = 0;
    /// After OK: the object is in its list.
    virtual void AfterCreation(TNvObject& /*object*/) {}
};

} // namespace morvane
