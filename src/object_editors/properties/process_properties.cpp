/*
 * Shows one server process as read-only rows of session and client details above the text of its
 * last statement. SetProcess and the process's destroy handler both set the link and then call
 * ShowProcess, which brings the grid, the editor and the note into line with it. CreateParts
 * builds the grid and the editor when the first process arrives; later processes refill them, so
 * both pointers are null until then.
 */
#include "object_editors/properties/process_properties.h"

#include "core/localization/localizer.h"
#include "editor/sql/sql_edit.h"
#include "gui/common/images.h"
#include "gui/frames/composite.h"
#include "gui/frames/titles.h"
#include "gui/manager/form_manager.h"
#include "metadata/database/database.h"
#include "metadata/database/process.h"
#include "sqltext/format/sql_formatter.h"
#include "widgets/property_grid.h"

#include <QBoxLayout>
#include <QLabel>

namespace morvane {

void TfrmProcessBasicProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    // The getters below capture this pointer and read it when a value is asked for, so rows built
    // for one process must not be read once it is gone.
    auto* process = dynamic_cast<TMetaProcess*>(Object());
    if (!process)
        return;
    // No setter is passed and Enabled returns false, so these rows can be read but not edited.
    const auto row = [](const char* name, const QString& caption, std::function<QVariant()> get) {
        TPropertyRow line{name, caption, TRowKind::Text, std::move(get)};
        line.Enabled = [] { return false; };
        return line;
    };
    // The heading joins the localized word with the class caption in lower case: "User" and
    // "Process" give "User process".
    TPropertyRow session =
        CategoryRow(LookupLangString("langUser", "User") + u' ' + process->GetClassLocalizedCaption().toLower());
    session.Name = "vcSession";
    rows.push_back(std::move(session));
    rows.push_back(row("vrProcessID", LookupLangString("langID", "ID"),
                       [process] { return QString::number(process->GetProcessId()); }));
    rows.push_back(
        row("vrUserName", LookupLangString("langLogin", "Login"), [process] { return process->GetUserName(); }));
    rows.push_back(row("vrConnectTime", LookupLangString("langConnectTime", "Connect time"),
                       [process] { return process->GetConnectTime(); }));
    rows.push_back(row("vrDatabaseName", LookupLangString("langDatabaseName", "Database name"),
                       [process] { return process->GetDatabaseName(); }));
    TPropertyRow client = CategoryRow(LookupLangString("langClient", "Client"));
    client.Name = "vcClient";
    rows.push_back(std::move(client));
    rows.push_back(
        row("vrClientHost", LookupLangString("langHost", "Host"), [process] { return process->GetClientHost(); }));
}

void TfrmProcessBasicProperties::UpdateControlStates() {
    // The base goes first, so that the hiding below has the last word on these rows.
    TfrmObjectProperties::UpdateControlStates();
    if (!Object())
        return;
    // A process has nothing to edit: the rows of every object are shown only.
    for (const char* row : {"vrName", "vrOwner", "vrComment", "vrOid", "vcGeneral", "vcAdditional"})
        Grid().SetRowVisible(row, false);
}

TfrmProcessProperties::TfrmProcessProperties(QWidget* parent)
    : TfrmBase(parent), composite_(new TfrmSplittedComposite), laObjectNotSelected_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    composite_->setParent(this);
    layout->addWidget(composite_, 1);
    laObjectNotSelected_->setObjectName("laObjectNotSelected");
    laObjectNotSelected_->setAlignment(Qt::AlignCenter);
    laObjectNotSelected_->setText(LookupLangString("langObjectNotSelected", "No process is selected."));
    layout->addWidget(laObjectNotSelected_, 1);
    ShowProcess();
}

// The destroy handler captures this frame, so it is taken off here; otherwise a process that ends
// later would call into a frame that no longer exists.
TfrmProcessProperties::~TfrmProcessProperties() {
    if (TMetaProcess* shown = GetProcess())
        shown->RemoveDestroyHandlers(this);
}

TMetaProcess* TfrmProcessProperties::GetProcess() const {
    return dynamic_cast<TMetaProcess*>(process_.GetObject());
}

void TfrmProcessProperties::SetProcess(TMetaProcess* process) {
    // The handler comes off the old process while the link still leads to it. If it stayed, the
    // end of the old process would empty the view of the new one. Setting the same process again
    // also leaves just one handler.
    if (TMetaProcess* shown = GetProcess())
        shown->RemoveDestroyHandlers(this);
    process_.SetObject(process);
    // A process that ends while it is shown takes its rows and its statement with it.
    if (process)
        process->AddDestroyHandler(this, [this](TNvObject*) {
            // The link is cleared before ShowProcess runs, so GetProcess returns null there and
            // the grid is given null instead of the process that is ending.
            process_.SetObject(nullptr);
            ShowProcess();
        });
    ShowProcess();
}

void TfrmProcessProperties::CreateParts() {
    TMetaProcess* process = GetProcess();
    MORVANE_ASSERT(process);
    auto* frame = GetFormManager().CreateObjectPropertiesFrame(*process, nullptr);
    // The form manager may return nothing or a frame of another class. Such a frame is deleted,
    // and a plain basic frame takes its place and is given the process here.
    grid_ = frame ? qobject_cast<TfrmProcessBasicProperties*>(frame) : nullptr;
    if (!grid_) {
        delete frame;
        grid_ = new TfrmProcessBasicProperties;
        grid_->SetObject(process);
    }
    // The composite captions its parts by their titles: the kind above the rows, "Last SQL" above the text.
    grid_->SetReadOnly(true);
    composite_->AddPart("Properties", grid_, process->GetClassLocalizedCaption(),
                        ObjectImage(process->GetImageIndex()));
    auto* sql = new TfrmTitled;
    sql->setObjectName("pnlProcessSQL");
    editor_ = new TfrmEdit(sql);
    editor_->setObjectName("ProcessSQL");
    editor_->SetReadOnly(true);
    sql->Client()->addWidget(editor_);
    composite_->AddPart("SQL", sql, LookupLangString("langProcessSQLText", "Last SQL"), MenuImage(31));
}

void TfrmProcessProperties::ShowProcess() {
    TMetaProcess* process = GetProcess();
    // The editor pointer doubles as the sign that the parts exist: CreateParts sets it together
    // with the grid, so the parts are built once.
    if (process && !editor_)
        CreateParts();
    // Null is passed on too, which makes the grid let go of the process shown before.
    if (grid_)
        grid_->SetObject(process);
    if (editor_) {
        TMetaDatabase* database = process ? process->GetDatabase() : nullptr;
        editor_->SetDatabase(database);
        // The statement is formatted with the terminator of the process's own database; without a
        // database ";" serves.
        const QString terminator = database ? database->GetStatementTerminator() : QString(";");
        editor_->SetText(process ? FormatSQLOrKeep(process->GetSQLText(), terminator) : QString());
    }
    // Exactly one of the two is visible at a time, the parts or the note.
    composite_->setVisible(process);
    laObjectNotSelected_->setVisible(!process);
}

} // namespace morvane
