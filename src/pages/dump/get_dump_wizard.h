#pragma once

#include "core/objects/core_object_list.h"
#include "gui/wizards/core_wizard.h"
#include "metadata/data/dataset_metadata.h"
#include "pages/common/file_name_frames.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace morvane {

class TDataSet;
class TMetaFieldContainer;
class TSelectCoreObjectController;
class TfrmCoreGridPresentation;
class TfrmDataExtractOptions;
class TfrmExtractImps;
class TfrmSQLDumpProgress;

/// A field of the dumped rows, with the name under which the dump writes it.
class TSQLDumpFieldDef : public TCoreObject {
public:
    MORVANE_CLASS(TSQLDumpFieldDef, TCoreObject)

    QString SourceName;
    QString TargetName;
    int ImageIndex = 0;
};

/// Where a dump goes: into the SQL script editor, or into a file in a chosen encoding.
class TfrmGetDumpOutput : public TfrmTitledTextFileName {
    Q_OBJECT

public:
    explicit TfrmGetDumpOutput(QWidget* parent = nullptr);

    bool IsToFile() const;
    void SetToFile(bool toFile);
    void SetEditorAvailable(bool available);
    /// The script editor, or a file with a name.
    bool IsValid() const { return !IsToFile() || !GetFileName().isEmpty(); }

private:
    void UpdateStates();

    QRadioButton* editor_;
    QRadioButton* file_;
};

/// Dumps the rows of one open dataset, a table's data or a query's result, as INSERT statements into a ".sql" file or
/// into the SQL script editor, under a table name and column names of the user's choice.
class TfmGetDump : public TfmWizard {
    Q_OBJECT

public:
    /// `totalRows` is 0 when unknown. `provider` may give the declared fields of the dumped object.
    TfmGetDump(qint64 totalRows, const QString& defaultDirectory, int rowsPerStatement, int commitAfter,
               TMetaFieldContainer* provider, TDataSet& dataSet, TMetaDatabase& database, const QString& tableName,
               QWidget* owner = nullptr);
    ~TfmGetDump() override;

    void SetTableName(const QString& name);
    QString TableName() const;
    TObjectListOf<TSQLDumpFieldDef>& FieldDefs() { return *fields_; }
    TSelectCoreObjectController& FieldController() const { return *controller_; }
    TfrmGetDumpOutput& Output() const { return *output_; }
    /// The statement that heads the dump: the chosen fields in their order, under their target names.
    QString BuildCreateTable() const;

    /// Opens the script editor with the dump's text; without it the dump can only go to a file.
    void SetScriptEditorOpener(std::function<void(const QString& script)> opener);
    /// Told of every report of the rows written, with the total.
    std::function<void(qint64 rows, qint64 total)> OnOuterProgress;

protected:
    bool CanGoNext() const override;
    bool CanFinish() const override;
    bool ExecuteWizard() override;
    QString GetStorageKey() const override;
    QString GetPlacementName() const override { return "GetSQLDump"; }

private:
    class TRun;

    QWidget* BeginPage();
    QWidget* FinishPage(int rowsPerStatement, int commitAfter);
    void BuildFieldDefs();
    QString QuotedName(const QString& name) const;
    void Dump();
    void MoveCurrent(int delta);
    bool CanMoveCurrent(int delta) const;

    TDataSet& dataSet_;
    TMetaDatabase& database_;
    TMetaFieldContainer* provider_;
    TEngDatasetMetadata metadata_;
    qint64 totalRows_;
    QString defaultDirectory_;
    TOwned<TObjectListOf<TSQLDumpFieldDef>> fields_;
    TSelectCoreObjectController* controller_;
    TfrmCoreGridPresentation* grid_ = nullptr;
    QLineEdit* tableName_ = nullptr;
    TfrmDataExtractOptions* statements_ = nullptr;
    TfrmExtractImps* dialects_ = nullptr;
    QCheckBox* createTable_ = nullptr;
    TfrmGetDumpOutput* output_ = nullptr;
    std::unique_ptr<TfrmSQLDumpProgress> progress_;
    std::unique_ptr<TRun> run_;
    std::function<void(const QString& script)> openEditor_;
    bool cancelled_ = false;
    /// Characters of the last dump that its encoding lacks.
    qint64 lost_ = 0;
};

} // namespace morvane
