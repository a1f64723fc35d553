/*
 * Lets the user dump the rows of an open dataset as INSERT statements: one page picks the table
 * name and fields, the next the dialect, statement options and output. The definitions in fields_
 * and the selection held by controller_ are shared state, which the grid edits and both
 * BuildCreateTable and Dump read. ExecuteWizard hands a TRun to the progress window, and the run
 * calls back into Dump, which writes an optional CREATE TABLE and then the rows to one device.
 * Both pages must exist before SetTableName runs, since it touches controls of each.
 */
#include "pages/dump/get_dump_wizard.h"

#include "core/formats/file_types.h"
#include "core/io/stream_writer.h"
#include "core/localization/localizer.h"
#include "core/objects/update_scope.h"
#include "gui/common/images.h"
#include "gui/common/messages.h"
#include "gui/frames/titles.h"
#include "gui/grids/grid_presentation.h"
#include "gui/grids/gui_controller.h"
#include "gui/progress/operation_progress.h"
#include "metadata/database/database.h"
#include "metadata/tables/field_container.h"
#include "metadata/tables/table.h"
#include "operations/data_extraction_items.h"
#include "operations/source_objects.h"
#include "pages/common/controls.h"
#include "pages/dump/dump_option_frames.h"
#include "pages/dump/dump_progress.h"
#include "platform/data/dataset.h"
#include "platform/files/file.h"
#include "platform/text/format.h"
#include "sqltext/extract/extract_imp.h"
#include "sqltext/extract/extract_source.h"
#include "sqltext/extract/script_extractor.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace morvane {
namespace {

constexpr int kHelpContext = 40040;
// Stands in for a column's own image when a dataset field cannot be traced to a table column, as
// with a computed value.
constexpr int kFieldImage = 7;
constexpr int kFieldsImage = 39;
constexpr int kMoveUpImage = 54;
constexpr int kMoveDownImage = 55;

QLabel* NewWrappedLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

/// The run that the progress window drives.
class TfmGetDump::TRun : public ICancellableOperation {
public:
    explicit TRun(TfmGetDump& wizard) : wizard_(wizard) {}

    void Execute() override { wizard_.Dump(); }
    // Cancelling only raises a flag. Dump looks at it in its progress callback, so the extraction
    // goes on until the next report of rows.
    void Cancel() override { wizard_.cancelled_ = true; }
    // Dump holds the run as a TRun and passes its row counts to the progress window through this
    // method.
    void Report(qint64 rows) { ReportProgress(rows); }

private:
    TfmGetDump& wizard_;
};

TfrmGetDumpOutput::TfrmGetDumpOutput(QWidget* parent)
    : TfrmTitledTextFileName(LookupLangString("langOutput", "Output "),
                             LookupLangString("langGetDumpOutputDescription",
                                              "You can either open the generated dump in the SQL Script Editor or "
                                              "save it to a file."),
                             FileTypeImage("sql"), parent),
      editor_(NewControl<QRadioButton>("rbScriptEditor",
                                       LookupLangString("langSendToScriptEditor", "Send to script editor"))),
      file_(NewControl<QRadioButton>("rbFile", LookupLangString("langSaveToFile", "Save to file"))) {
    // Both buttons are inserted at position 0, so the one inserted last, editor_, ends up on top,
    // with file_ below it and the inherited controls after them.
    Client()->insertWidget(0, file_);
    Client()->insertWidget(0, editor_);
    editor_->setChecked(true);
    SetFileFilter(BuildFileFilter({{LookupLangString("langScriptFiles", "Script files"), "*.sql"},
                                   {LookupLangString("langAllFiles", "All files"), "*"}}),
                  ".sql");
    // One connection is enough: the two buttons exclude each other, so a switch in either
    // direction toggles file_. The default was checked before this line, hence the explicit
    // UpdateStates below.
    Connect(file_, &QRadioButton::toggled, this, [this] { UpdateStates(); });
    UpdateStates();
}

bool TfrmGetDumpOutput::IsToFile() const {
    return file_->isChecked();
}

void TfrmGetDumpOutput::SetToFile(bool toFile) {
    (toFile ? file_ : editor_)->setChecked(true);
}

// Taking the editor away moves the choice to the file, so the disabled button does not stay
// selected. Making it available again leaves the current choice alone.
void TfrmGetDumpOutput::SetEditorAvailable(bool available) {
    editor_->setEnabled(available);
    if (!available)
        SetToFile(true);
}

// Keeps the file name and the encoding editable only while the file is the target, then passes the
// change on. OnChange may be empty.
void TfrmGetDumpOutput::UpdateStates() {
    FileNameFrame().setEnabled(IsToFile());
    SetEncodingEnabled(IsToFile());
    if (OnChange)
        OnChange();
}

TfmGetDump::TfmGetDump(qint64 totalRows, const QString& defaultDirectory, int rowsPerStatement, int commitAfter,
                       TMetaFieldContainer* provider, TDataSet& dataSet, TMetaDatabase& database,
                       const QString& tableName, QWidget* owner)
    : TfmWizard(owner, kHelpContext), dataSet_(dataSet), database_(database), provider_(provider), metadata_(&database),
      totalRows_(totalRows), defaultDirectory_(defaultDirectory), fields_(Create<TObjectListOf<TSQLDumpFieldDef>>()),
      controller_(new TSelectCoreObjectController(this)),
      progress_(std::make_unique<TfrmSQLDumpProgress>(
          LookupLangString("langGeneratingSQLDumpDots", "Generating SQL Dump..."))),
      run_(std::make_unique<TRun>(*this)) {
    setWindowTitle(LookupLangString("langGetSQLDumpWizard", "Get SQL Dump Wizard"));
    Header()->SetTitle(LookupLangString("langGetSQLDump", "Get SQL Dump"));
    progress_->SetDataSourceVisible(false);
    AddPage(BeginPage(), LookupLangString("langGetDumpBegin", "Choose the table name and the fields to dump"));
    AddPage(FinishPage(rowsPerStatement, commitAfter),
            LookupLangString("langGetDumpFinish", "Set the options of the dump"));
    // This order matters. SetTableName needs tableName_ from the first page and output_ from the
    // second, and BuildFieldDefs needs the controller whose collection BeginPage has set. The
    // empty opener then puts the output on the file until a caller supplies a script editor.
    SetTableName(tableName);
    BuildFieldDefs();
    SetScriptEditorOpener({});
}

// Members are destroyed before the QObject base deletes the child widgets, so without the explicit
// delete the grid would outlive fields_. Deleting a child also detaches it from its parent, so the
// base does not delete it again.
TfmGetDump::~TfmGetDump() {
    // The grid goes before the definitions that it shows.
    delete grid_;
}

QWidget* TfmGetDump::BeginPage() {
    auto* page = NewControl<QWidget>("tsBegin");
    auto* welcome = NewWrappedLabel(LookupLangString("langGetDumpWelcome", "Welcome to the Get SQL Dump Wizard!"));
    welcome->setStyleSheet("font-weight: bold");
    tableName_ = NewControl<QLineEdit>("edTableName");
    // The source column gets no setter, while the target column below has one that writes straight
    // into TargetName. The source name must stay as it is, because Dump and BuildCreateTable use
    // it to find the dataset's field.
    controller_->AddColumn<TSQLDumpFieldDef>(
        {.Name = "source_field",
         .Caption = LookupLangString("langSource", "Source"),
         .Get = [](TSQLDumpFieldDef& field) { return field.SourceName; },
         .Image = [](TSQLDumpFieldDef& field) { return ObjectImage(field.ImageIndex); }});
    controller_->AddColumn<TSQLDumpFieldDef>(
        {"target_field", LookupLangString("langTarget", "Target"),
         [](TSQLDumpFieldDef& field) { return field.TargetName; },
         [](TSQLDumpFieldDef& field, const QVariant& name) { field.TargetName = name.toString(); }});
    controller_->AddSelectionColumn({});
    // The controller works on the list that fields_ owns. Every object in it is a
    // TSQLDumpFieldDef, and the casts of selected objects elsewhere rely on that.
    controller_->SetCollection(fields_.get());
    auto* fieldsPanel = new TfrmTitled(LookupLangString("langFields", "Fields"), ObjectImage(kFieldsImage));
    grid_ = new TfrmCoreGridPresentation(controller_);
    fieldsPanel->Client()->addWidget(grid_);
    TActionList& actions = fieldsPanel->FrameActions();
    // The second callback decides whether the action is available, the first one does the move. A
    // delta of -1 moves towards the top of the list, +1 towards the bottom.
    actions.Add({"aMoveUp", LookupLangString("langMoveUp", "Move up"), [this] { MoveCurrent(-1); },
                 [this] { return CanMoveCurrent(-1); }, MenuImage(kMoveUpImage)});
    actions.Add({"aMoveDown", LookupLangString("langMoveDown", "Move down"), [this] { MoveCurrent(+1); },
                 [this] { return CanMoveCurrent(+1); }, MenuImage(kMoveDownImage)});
    actions.Add(
        {"aSelectAll", LookupLangString("langSelectAll", "Select all"), [this] { controller_->SelectAll(true); }});
    actions.Add({"aClearSelection", LookupLangString("langClearSelection", "Clear selection"),
                 [this] { controller_->SelectAll(false); }});
    fieldsPanel->UseContextMenuFor(grid_->View());

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(welcome);
    layout->addWidget(NewWrappedLabel(LookupLangString(
        "langGetDumpExplanation", "This wizard allows you to get a complete data dump of the table or query result in "
                                  "a file as a set of \"Insert Into\" commands.\nThis wizard will guide you through "
                                  "the process of creating the result data dump file.")));
    layout->addWidget(NewLabelFor(
        LookupLangString("langGetDumpTableName", "&Table name (as it will be represented in the dump script)"),
        tableName_));
    layout->addWidget(tableName_);
    layout->addWidget(fieldsPanel, 1);
    // Typing comes back into SetTableName with the text that the edit already holds. The
    // comparison there skips setText, so no further signal follows and only the suggestion of a
    // file name remains to be done.
    Connect(tableName_, &QLineEdit::textChanged, this, [this] { SetTableName(TableName()); });
    return page;
}

QWidget* TfmGetDump::FinishPage(int rowsPerStatement, int commitAfter) {
    auto* page = NewControl<QWidget>("tsFinish");
    statements_ = new TfrmDataExtractOptions(true);
    dialects_ = new TfrmExtractImps;
    createTable_ = NewControl<QCheckBox>(
        "chCreateTable",
        LookupLangString("langAddCreateTableStatement", "&Add the \"Create Table\" statement to the top of the dump"));
    output_ = new TfrmGetDumpOutput;
    output_->SetInitialDir(defaultDirectory_);
    dialects_->FillDumpDialects();
    // The CREATE TABLE statement is built from the database's own metadata and quoting, so it is
    // offered for the native dialect alone. Disabling the box keeps its tick, which is why Dump
    // tests both states.
    dialects_->OnChange = [this] { createTable_->setEnabled(dialects_->IsNativeChosen()); };
    // The database decides whether multi-row INSERTs are the starting choice; the two numbers
    // below come from the wizard's caller.
    statements_->SetMultiRow(database_.PrefersMultiRowInsert());
    statements_->SetRowsPerStatement(rowsPerStatement);
    statements_->SetCommitAfter(commitAfter);

    auto* script =
        new TfrmOptionSection(LookupLangString("langDataExportingOptionsCaption", "Data script"),
                              LookupLangString("langDataExportingOptionsDescription", "Specify the data dump options."),
                              FileTypeImage("sql"));
    script->Client()->addWidget(statements_);
    script->Client()->addWidget(
        NewLine({NewLabelFor(LookupLangString("langStatementSyntax", "Statement syntax"), dialects_), dialects_}));
    script->Client()->addWidget(createTable_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(NewWrappedLabel(LookupLangString("langClickReadyToDump", "Click \"Ready\" to dump your data.")));
    layout->addWidget(script);
    layout->addWidget(output_);
    layout->addStretch();
    return page;
}

// Setting an opener also selects the editor as the target. A caller that wants the file
// preselected must therefore call SetToFile(true) after this method, not before it.
void TfmGetDump::SetScriptEditorOpener(std::function<void(const QString& script)> opener) {
    openEditor_ = std::move(opener);
    output_->SetEditorAvailable(bool(openEditor_));
    if (openEditor_)
        output_->SetToFile(false);
}

QString TfmGetDump::TableName() const {
    return tableName_->text();
}

void TfmGetDump::SetTableName(const QString& name) {
    if (tableName_->text() != name)
        tableName_->setText(name);
    // A file name is suggested only while none is set, so later changes of the table name do not
    // overwrite a chosen path. With the default directory "/tmp" and the name "orders" the
    // suggestion is "/tmp/orders.sql". A blank name suggests nothing.
    if (!name.trimmed().isEmpty() && output_->GetFileName().isEmpty())
        output_->SetFileName(QDir(defaultDirectory_).filePath(name + ".sql"));
}

// Rebuilds the definitions from the dataset in its field order, with each target name equal to its
// source name. Earlier renames, moves and selections are lost, as the list is cleared first.
void TfmGetDump::BuildFieldDefs() {
    const TUpdateScope update(*fields_);
    fields_->Clear();
    for (int index = 0; index < dataSet_.FieldCount(); ++index) {
        const TField& field = dataSet_.Field(index);
        TOwned<TSQLDumpFieldDef> definition = Create<TSQLDumpFieldDef>();
        definition->SourceName = field.FieldName();
        definition->TargetName = field.FieldName();
        // The result is null for a field that has no table column behind it.
        const TMetaField* column = metadata_.FindTableColumn(field);
        definition->ImageIndex = column ? column->GetImageIndex() : kFieldImage;
        // The list takes over the definition, and the pointer that Add returns is used from here
        // on because the local owner has been moved from. Read-only fields are listed but start
        // unselected, so they are dumped only if the user ticks them.
        TSQLDumpFieldDef* added = fields_->Add(std::move(definition));
        controller_->SetSelected(added, !field.Def().ReadOnly);
    }
}

bool TfmGetDump::CanMoveCurrent(int delta) const {
    // A negative index means that no listed object is current. With three fields and the last one
    // current, index is 2: a delta of +1 gives 3, which is not below the count, while -1 gives 1
    // and is allowed.
    const int index = fields_->IndexOf(grid_->CurrentObject());
    return index >= 0 && index + delta >= 0 && index + delta < fields_->GetCount();
}

// Tests only that there is a current object. The limits of the list are checked by CanMoveCurrent,
// which the actions consult.
void TfmGetDump::MoveCurrent(int delta) {
    if (TCoreObject* current = grid_->CurrentObject())
        fields_->MoveBy(current, delta);
}

// At least one field must be selected and the table name must not be blank, since a dump without
// columns or without a table would make no valid INSERT.
bool TfmGetDump::CanGoNext() const {
    return TfmWizard::CanGoNext() && !controller_->SelectedObjects().isEmpty() && !TableName().trimmed().isEmpty();
}

bool TfmGetDump::CanFinish() const {
    return TfmWizard::CanFinish() && output_->IsValid();
}

QString TfmGetDump::GetStorageKey() const {
    return TfmWizard::GetStorageKey() + "\\GetSQLDump";
}

// The native dialect, or no chosen writer, uses the database's quoting; a foreign dialect quotes
// in its own way. Dump passes the table name and the column names through here, so they match the
// dialect of the statements.
QString TfmGetDump::QuotedName(const QString& name) const {
    const TExtractImp* writer = dialects_->GetSelectedWriter();
    return dialects_->IsNativeChosen() || !writer ? database_.QuoteIdentifier(name) : writer->QuoteIdentifier(name);
}

// Works under the source names first and applies the target names at the end. The selected names
// define the columns, the loop refines their types, and the renaming comes last because each
// lookup in the loop goes by the dataset's name.
QString TfmGetDump::BuildCreateTable() const {
    QStringList names;
    for (const TCoreObject* selected : controller_->SelectedObjects())
        names << static_cast<const TSQLDumpFieldDef*>(selected)->SourceName;
    const TOwned<TMetaTable> table = metadata_.CreateTableFromDataset(dataSet_, TableName(), names);
    // The declared column lends its type and its default, which the dataset's field only approximates.
    for (TMetaField* field : table->GetFields()->Items()) {
        // There are three levels: a field declared by the provider gives type and default, a table
        // column found through the metadata gives the type alone, and otherwise the type derived
        // from the dataset stays.
        if (const TMetaField* declared = provider_ ? LoadedFields(*provider_).FindObject(field->GetName()) : nullptr) {
            field->AssignDataType(*declared);
            field->SetDefaultValue(declared->GetDefaultValue());
        } else if (const TField* source = dataSet_.FindField(field->GetName())) {
            if (const TMetaField* column = metadata_.FindTableColumn(*source))
                field->AssignDataType(*column);
        }
    }
    // Maps each column from its source name to its target name, say "id" to "order_id". A name
    // without a definition is returned unchanged.
    RenameColumns(*table, [this](const QString& name) {
        for (const TSQLDumpFieldDef* definition : *fields_)
            if (definition->SourceName == name)
                return definition->TargetName;
        return name;
    });
    return CreateTableScriptNamed(*table, database_.QuoteIdentifier(TableName()));
}

bool TfmGetDump::ExecuteWizard() {
    TfmOperationProgress window(
        this, *progress_, *run_,
        {.CanCancel = true, .Threaded = false, .CloseWhenDone = !output_->IsToFile(), .Total = totalRows_});
    // The flag is tested besides the outcome because a cancelled extraction makes Dump return
    // normally, without an exception.
    const bool finished = window.Run() == TOperationOutcome::Finished && !cancelled_;
    // As the log of a console dump would say.
    if (finished && lost_ > 0)
        ShowWarningMessage(LostCharactersWarning(lost_, output_->GetFileName(), output_->GetEncoding()));
    return finished;
}

void TfmGetDump::Dump() {
    // Both members are reset here so that a second run from the same wizard does not inherit the
    // cancellation or the count of the first.
    cancelled_ = false;
    lost_ = 0;
    progress_->SetCaption(LookupLangString("langStarting", "Starting"));
    const bool toFile = output_->IsToFile();
    progress_->SetTargetFile(
        toFile ? output_->GetFileName() : LookupLangString("langSQLScriptEditor", "SQL Script Editor"), toFile);
    QBuffer memory;
    std::unique_ptr<TOutputFile> file;
    QIODevice* target = &memory;
    if (toFile) {
        // Creates missing folders first, as opening a file for writing does not create them.
        QDir().mkpath(QFileInfo(output_->GetFileName()).absolutePath());
        // A dump that fails leaves the file of the run before, and none cut short, under its name.
        file = std::make_unique<TOutputFile>(output_->GetFileName(), TWriteMode::Replace);
        target = file.get();
    } else {
        memory.open(QIODevice::WriteOnly);
    }
    // Text for the editor is always written as UTF-8, because the end of this method decodes the
    // buffer as UTF-8. The two places must change together.
    const TNvTextFileEncoding encoding = toFile ? output_->GetEncoding() : teUTF8;
    if (createTable_->isEnabled() && createTable_->isChecked()) {
        // The writer lives only in this block, so it is gone before the extractor writes to the
        // same device, and the table statement stands ahead of the rows.
        TStreamWriter preamble(target, false, encoding);
        preamble.WriteText(BuildCreateTable() + "\r\n\r\n");
        lost_ += preamble.LostCount();
    }

    TExtractImp& writer = *dialects_->GetSelectedWriter();
    // An unknown total, kept as 0 in the wizard, is handed over as -1; a total of 500 goes through
    // as 500.
    TDatasetExtractSource source(dataSet_, totalRows_ > 0 ? totalRows_ : -1);
    for (const TCoreObject* selected : controller_->SelectedObjects()) {
        const auto* definition = static_cast<const TSQLDumpFieldDef*>(selected);
        // Values are read under the source name, while the INSERT names the column by the quoted
        // target name. Columns are added in the order of the selection, the same order
        // BuildCreateTable uses.
        const TField& field = dataSet_.FieldByName(definition->SourceName);
        source.AddColumn(field.FieldName(), field.DataType(), true, false, QuotedName(definition->TargetName));
    }
    const bool multiRow = statements_->IsMultiRow();
    const std::unique_ptr<TDataDumper> dumper = CreateDataDumper(writer, multiRow, statements_->GetRowsPerStatement());
    const std::unique_ptr<TTransactionController> controller = CreateDumpTransactionController(
        multiRow, statements_->GetCommitAfterEachStatement(), statements_->GetCommitAfter());
    // The extractor works on the dumper, the controller and the device without owning them. They
    // are declared earlier and so outlive it.
    TDMLDataExtractorEx extractor(*dumper, controller.get(), encoding, *target);
    extractor.OnProgress = [this](const QString&, qint64 rows, qint64 total, bool& stop) {
        progress_->SetRecordsProcessed(rows, total);
        run_->Report(rows);
        if (OnOuterProgress)
            OnOuterProgress(rows, total);
        // Keeps a stop that was already requested and adds the user's cancellation to it.
        stop = stop || cancelled_;
    };
    progress_->SetCaption(LookupLangString("langGeneratingSQLDump", "Generating SQL Dump"));
    extractor.Dump(source, QuotedName(TableName()));
    // Adds to the characters lost in the table statement: 2 there and 3 in the rows make 5 in the
    // warning.
    lost_ += extractor.LostCount();
    // An exception from the extractor skips this line and leaves the file to its destructor.
    if (file)
        file->Close();
    progress_->SetCaption(cancelled_ ? LookupLangString("langAborted", "Aborted")
                                     : LookupLangString("langFinished", "Finished"));
    if (cancelled_ || toFile)
        return;
    // Lets pending events through, so the progress window can show its last caption before the
    // editor opens.
    QCoreApplication::processEvents();
    // The opener is called untested. Without one, SetEditorAvailable has disabled the editor
    // button and chosen the file, so code that selects the editor through Output() must have set
    // an opener first.
    openEditor_(QString::fromUtf8(memory.data()));
}

} // namespace morvane
