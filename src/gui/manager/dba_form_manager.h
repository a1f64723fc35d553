#pragma once

#include "driver/query_dataset.h"
#include "gui/connection/connection_frame.h"
#include "gui/manager/form_manager.h"
#include "gui/options/export_settings.h"
#include "metadata/framework/nv_object.h"

class QLineEdit;

namespace morvane {

class TDatabaseReport;
class TDBAProfile;
class TDBAProfileDirs;
class TfmDBNavChild;
class THost;
class TMetaObject;

/// Lets changes take effect in the database at once.
class TDBABehaviourManager : public TBehaviourManager {
public:
    void ApplyObject(TNvObject& object) override;
    void RefreshObject(TNvObject& object) override;
    void DropObject(TNvObject& object, bool cascade) override;
};

/// The form manager of the database tools.
class TDBAFormManager : public TCommonFormManager {
public:
    /// True for the objects that are to be offered; an empty one offers all.
    using TObjectFilter = std::function<bool(TMetaObject&)>;

    TDBAFormManager();

    /// The saved profiles, which the settings export offers. Whoever holds them fills this slot.
    std::function<QList<TExportableProfile>()> ListProfiles;
    /// The connection profile of a database; whoever holds the profiles fills this slot.
    std::function<TDBAProfile*(const TMetaDatabase& database)> FindProfile;

    /// Null without a profile, or while nobody fills FindProfile.
    TDBAProfile* GetDatabaseProfile(const TMetaDatabase& database) const {
        return FindProfile ? FindProfile(database) : nullptr;
    }
    /// Names typed for an object of the database follow the identifier case of its profile: as typed, or all in
    /// capitals or small letters.
    void SetEditCharCaseForObject(QLineEdit& edit, const TMetaObject& object) const;
    /// The working folders of the database's profile (ExportDir, ImportDir, DumpDir, ScriptDir...); null without a
    /// profile.
    const TDBAProfileDirs* GetProfileDirs(const TMetaDatabase* database) const;

    /// The connection frame of the class manager's dialect, initialized.
    virtual TfrmConnectionOptions* CreateConnectionFrame(const TConnectionFrameFlags& flags = {},
                                                         QWidget* parent = nullptr) const;

    /// False when the server is newer than the tested versions and the user declines to go on.
    bool CheckServerCompatibility(const TMetaDatabase& database) const;

    /// Lets the user choose among the database's loaded objects of those classes. Empty after Cancel.
    std::vector<TMetaObject*> SelectObjects(TMetaDatabase& database, const TNvClassList& classes,
                                            const TObjectFilter& filter = {}, bool multiple = true) const;
    /// The same after reading the lists of those classes from the server.
    std::vector<TMetaObject*> RefreshSchemaObjects(TMetaDatabase& database, const TNvClassList& classes,
                                                   const TObjectFilter& filter = {}, bool multiple = true);

    // Database windows. Each opener answers null, and its Can... false, while its slot is empty.

    bool CanOpenDatabaseWindow(const QString& kind) const { return Factories.DatabaseWindows.contains(kind); }
    /// Shows the open window of the kind for the database, or else, and always with newInstance, a new one bound to
    /// it.
    TfmDBNavChild* OpenDatabaseWindow(const QString& kind, TMetaDatabase& database, bool newInstance = false);
    bool CanOpenSQLEditor() const { return bool(Factories.OpenSQLEditor); }
    TfmDBNavChild* OpenSQLEditor(TMetaDatabase& database, const QString& text = {});
    bool CanOpenScriptEditor() const { return bool(Factories.OpenScriptEditor); }
    TfmDBNavChild* OpenScriptEditor(TMetaDatabase& database, bool newInstance = false);
    TfmDBNavChild* OpenScriptText(TMetaDatabase& database, const QString& text, bool modified);
    bool CanOpenQueryBuilder() const { return bool(Factories.OpenQueryBuilder); }
    TfmDBNavChild* OpenQueryBuilder(TMetaDatabase& database);
    /// Shows a saved query of the database's profile: a SELECT in the Query Builder when the tools options ask for
    /// it, anything else in the SQL Editor. Null when the profile has no such query, or no window can show it.
    TfmDBNavChild* OpenSavedQuery(TMetaDatabase& database, const QString& name);

    /// What PerformTextCommand does with a generated text.
    enum TTextCommand { tcClipboard, tcSaveToFile, tcSQLEditor, tcScriptWindow, tcExecute };
    bool CanPerformTextCommand(TTextCommand command) const;
    /// Copies, saves, opens or runs the text; the windows' commands need the database. False when nothing was done
    /// (the file dialog was cancelled, or the command's slot is empty).
    bool PerformTextCommand(const QString& text, TTextCommand command, TMetaDatabase* database);

    /// True when a new SQL or data window uses the host's main connection; false when it opens one of its own.
    bool GetConnectionMode(const THost& host) const;

    // Objects

    /// The object's editor, or with inDialog its modal properties dialog; true when the object was changed.
    bool EditObject(TNvObject& object, bool inDialog = false);
    /// Opens the object's comment in the text editor; the new comment is applied as the object's change.
    bool DescribeObject(TMetaObject& object);
    bool CanDuplicateObject() const { return bool(Factories.DuplicateObject); }
    /// False without an object or after Cancel.
    bool DuplicateObject(TMetaObject* object);
    /// Creates an object of the kind under the root: by the kind's wizard when there is one, else through the
    /// dialect's creator. Null after Cancel. openEditor tells whether the user asked to edit it next.
    TMetaObject* CreateNewObject(TNvObject& root, const TNvClass* kind, bool* openEditor = nullptr,
                                 const std::function<void(TMetaObject&)>& initialize = {});
    /// Whether CreateNewObject has a wizard, a dialog or a creator for the kind under the root.
    bool CanCreateNewObject(const TNvObject& root, const TNvClass* kind) const;
    /// The database makes views from a query, and a command does it here.
    bool CanCreateViewFromSQL(const TMetaDatabase& database) const;
    /// A new view whose query is the text, as the user names it in a dialog; false after Cancel.
    bool CreateViewFromSQL(const QString& text, TMetaDatabase& database);
    /// Asks whether to drop the object; cascade is the answer to "Drop dependent objects too (CASCADE)".
    /// Without the setting an object that is not a server's direct child is dropped unasked.
    bool ConfirmDrop(TNvObject* object, bool askSetting, bool& cascade) const;
    /// The password dialog; asks for the old one too when oldPassword is given. True on OK.
    bool ShowPasswordDialog(QString& password, QString* oldPassword = nullptr) const;

    // Data

    /// When the tools option AllowParams is on, finds the parameters of the text, fills them from the remembered
    /// ones by name and asks for their values; then remembers what was entered. False only on Cancel. A parameter
    /// gets its direction from directions by its case-folded name, else it is an input; when none is, nothing is
    /// asked.
    bool CheckParams(const QString& sqlText, std::vector<TQueryParam>& params, std::vector<TQueryParam>& previousParams,
                     const QHash<QString, TParamDirection>& directions = {});
    bool InputParams(std::vector<TQueryParam>& params, QWidget* owner = nullptr);
    /// Asks for the input values of a routine before an editor runs it; false on Cancel or without the dialog.
    bool SetParameterValues(QWidget* owner, TMetaParameters& parameters, const QString& historyKey);
    bool CanExportDataSet() const { return bool(Factories.ExportDataSet); }
    bool ExportDataSet(TDataSet& dataSet, const TExportDataSetRequest& request);
    bool CanImportData() const { return bool(Factories.ImportData); }
    bool ImportData(const TImportDataRequest& request);
    bool CanDumpDataSet() const { return bool(Factories.DumpDataSet); }
    bool DumpDataSet(TDataSet& dataSet, const TDumpDataSetRequest& request);
    bool CanEditBlob() const { return bool(Factories.EditBlob); }
    void EditBlob(TDataSet& dataSet, const TEditBlobRequest& request);
    bool CanTransferBLOBs() const { return Factories.ExportBLOBsToFiles && Factories.ImportBLOBsFromFiles; }
    void ExportBLOBsToFiles(TDataSet& dataSet, const TTransferBLOBsRequest& request);
    void ImportBLOBsFromFiles(TDataSet& dataSet, const TTransferBLOBsRequest& request);
    void ShowDataInputForm(QWidget* owner, TDataSet& dataSet, const TColumnInfoList* columns, bool readOnly);
    TfrmData* CreateDataFrame(QWidget* parent, TNvObject* source = nullptr);
    TfrmSQLResult* CreateResultPane(QWidget* parent, TNvObject* source, TEngConnection* connection);
    TfrmSQLEditor* CreateSQLEditFrame(QWidget* parent, TMetaDatabase* database);
    TfrmGrants* CreateObjectGrantsFrame(TMetaObject& object, QWidget* page);
    TfrmActiveGrants* CreateGranteeGrantsFrame(TMetaObject& grantee, TMetaDatabase& database, QWidget* page);

    // Reports

    std::shared_ptr<TDatabaseReport> CreateDatabaseReport();
    void EditReportStyles(TDatabaseReport& report);
    void ShowDatabaseReportWizard(TNvObject& object);

    bool CanExecuteQueryBuilder() const { return bool(Factories.QueryBuilder); }
    /// True when the builder was confirmed; the text is then the built query.
    bool ExecuteQueryBuilder(QString& text, TMetaDatabase& database) const;

    void ShowExportSettingsWizard(QWidget* owner) const;

    std::shared_ptr<TNvEnvironmentInfo> CreateEnvironmentInfo(TfmBase& form) const override;

protected:
    std::unique_ptr<TBehaviourManager> CreateBehaviourManager() const override;
    std::unique_ptr<TfmCommonOptions> CreateOptionsDialog() const override;

private:
    /// The given folder, or when it is empty that folder of the database's profile.
    QString ProfileFolder(const TMetaDatabase* database, QString TDBAProfileDirs::*folder, const QString& given) const;
    TMetaObject* CreateWithCreator(TNvObject& root, const TNvClass& kind,
                                   const std::function<void(TMetaObject&)>& initialize);
    /// The dialog that adds an item of the kind to its owner (a column, a parameter); empty for other kinds.
    const std::function<bool(TMetaObject&, QWidget*)>& AddItemDialog(const TNvClass* kind) const;
    TMetaObject* AddThroughItemDialog(TMetaObject& owner, const TNvClass& kind,
                                      const std::function<bool(TMetaObject&, QWidget*)>& dialog);
    std::unique_ptr<TNvObjectCreator> FindCreator(const TNvClass& kind) const;
};

/// The current form manager, which must be one of the database tools.
TDBAFormManager& GetDBAFormManager();

} // namespace morvane
