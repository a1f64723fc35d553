#include "tools/designer/report_designer_window.h"

#include "core/localization/localizer.h"
#include "gui/frames/message_frames.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/connection/eng_dataset.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "platform/data/memory_table.h"
#include "platform/files/file.h"
#include "platform/widgets/dialogs.h"
#include "tools/designer/designer_frame.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvane {
namespace {

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

const char* const kFilter = " (*.nvr)|*.nvr";

/// The table or view of that display name, which carries the owner in front; null when there is none.
TMetaFieldContainer* FindContainer(const TMetaDatabase* database, const QString& displayName) {
    if (!database)
        return nullptr;
    const qsizetype dot = displayName.lastIndexOf('.');
    TMetaObject* object = dot < 0 ? database->FindObject(displayName)
                                  : database->FindObject(displayName.mid(dot + 1), displayName.left(dot));
    return dynamic_cast<TMetaFieldContainer*>(object);
}

} // namespace

TFieldContainerReportSource::TFieldContainerReportSource(TMetaFieldContainer* object, const QString& name)
    : name_(name) {
    object_.SetObject(object);
}

TFieldContainerReportSource::~TFieldContainerReportSource() = default;

TDataSet* TFieldContainerReportSource::DataSet() {
    TMetaFieldContainer* object = Object();
    if (!object)
        return nullptr;
    if (!rows_) {
        // The rows are read once a run, so that a detail can be walked again for every master row.
        TEngDataset query(&object->GetDatabase()->GetConnection());
        query.SetSQL(object->GetSelectAllStatement());
        query.Open();
        query.RaiseError();
        std::vector<TFieldDef> fields;
        for (int index = 0; index < query.GetFieldCount(); ++index)
            fields.push_back(query.GetField(index).Def());
        std::vector<TRow> rows;
        TDataSet& data = query.DataSet();
        for (; !data.Eof(); data.Next()) {
            TRow row;
            for (int index = 0; index < data.FieldCount(); ++index)
                row.push_back(data.Value(index));
            rows.push_back(std::move(row));
        }
        rows_ = std::make_unique<TMemoryTable>(fields, std::move(rows));
    }
    return rows_.get();
}

void TFieldContainerReportSource::FreeDataset() {
    rows_.reset();
}

TfmDBAReportDesigner::TfmDBAReportDesigner() : TfmDBNavChild(GetDBACoreClassManager()) {
    pages_ = new QTabWidget(this);
    designer_ = new TfrmReportDesigner(pages_);
    preview_ = new TfrmReportPreview(pages_);
    preview_->SetReport(designer_);
    pages_->addTab(designer_, Lang("langDesign", "Design"));
    pages_->addTab(preview_, Lang("langPreview", "Preview"));
    Client()->addWidget(pages_);
    QObject::connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            ShowPreview();
    });

    // The data tree and the inspector stay beside the page, where the navigation bar would hide them.
    overlay_ = new TfrmOverlay(&designer_->DataTree());
    overlay_->SetText(
        Lang("langDragTableOrViewToAddDatasource",
             "Drag table or view from\r\nthe explorer tree or\r\nclick <link>here</link> to add datasources."));
    overlay_->OnLinkClick = [this](int, const QString&) { AddDataSources(); };

    const auto command = [this](const char* name, const QString& caption, std::function<void()> run,
                                std::function<bool()> enabled = {}) {
        auto* action = BaseActions().Add({name, caption, std::move(run), std::move(enabled)});
        GeneralGroup()->AddAction(action);
    };
    command("aPrintReport", Lang("langPrintReport", "Print report"), [this] {
        for (const auto& source : sources_)
            source->FreeDataset();
        SyncDesigner();
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            designer_->Prepare().Print(printer);
    });
    command("aAddDataSource", Lang("langAddDatasources", "Add datasource(s)"), [this] { AddDataSources(); });
    command("aSaveReport", Lang("langSaveReport", "Save report"), [this] {
        TFileRequest request{.Kind = fdSave,
                             .Filter = Lang("langBrenlowReports", "Brenlow report files") + kFilter,
                             .DefaultExt = "nvr"};
        if (const auto answer = Dialogs().ChooseFile(request))
            SaveReport(answer->FileName);
    });
    command("aLoadReport", Lang("langLoadReport", "Load report"), [this] {
        TFileRequest request{.Kind = fdOpen,
                             .Filter = Lang("langBrenlowReports", "Brenlow report files") + kFilter,
                             .DefaultExt = "nvr"};
        if (const auto answer = Dialogs().ChooseFile(request))
            LoadReport(answer->FileName);
    });
    command(
        "aRemoveAllDataSources", Lang("langRemoveAll", "Remove all"),
        [this] {
            TMessageRequest question{
                .Kind = mtConfirmation,
                .Text = Lang("langRemoveAllDatasources", "Do you want remove all datasources from report?"),
                .Buttons = {"&Yes", "&No"}};
            if (Dialogs().ShowMessage(question).Button == 0)
                RemoveAllDataSources();
        },
        [this] { return !sources_.empty(); });
    UpdateOverlay();
}

TfmDBAReportDesigner::~TfmDBAReportDesigner() = default;

QString TfmDBAReportDesigner::GetCaption() const {
    return Lang("langReportDesigner", "Report designer");
}

void TfmDBAReportDesigner::AfterFormShow() {
    TfmDBNavChild::AfterFormShow();
    designer_->ZoomToPageWidth();
}

bool TfmDBAReportDesigner::IsDataSource(const TMetaObject& object) const {
    return std::ranges::any_of(sources_, [&object](const auto& source) { return source->Object() == &object; });
}

void TfmDBAReportDesigner::AddSource(TMetaFieldContainer* object, const QString& name) {
    sources_.push_back(std::make_unique<TFieldContainerReportSource>(object, name));
}

void TfmDBAReportDesigner::AddObject(TMetaFieldContainer& object) {
    if (IsDataSource(object))
        return;
    AddSource(&object, object.GetDisplayName());
    LinkForeignKeys();
}

void TfmDBAReportDesigner::AddDataSources() {
    TMetaDatabase* database = GetDatabase();
    if (!database)
        return;
    const auto chosen =
        GetDBAFormManager().RefreshSchemaObjects(*database, {TMetaTable::StaticClass(), TMetaView::StaticClass()},
                                                 [this](TMetaObject& object) { return !IsDataSource(object); });
    for (TMetaObject* object : chosen) {
        if (auto* container = dynamic_cast<TMetaFieldContainer*>(object))
            AddObject(*container);
    }
}

void TfmDBAReportDesigner::RemoveDataSource(const QString& name) {
    std::erase_if(sources_, [&name](const auto& source) { return source->Name() == name; });
    designer_->RemoveDataSource(name);
    LinkForeignKeys();
}

void TfmDBAReportDesigner::RemoveAllDataSources() {
    // The designer reads the datasets while it lets go of them, so they go after it.
    designer_->RemoveAllDataSources();
    sources_.clear();
    UpdateOverlay();
}

void TfmDBAReportDesigner::LinkForeignKeys() {
    std::vector<TReportDataSource> linked;
    for (const auto& source : sources_)
        linked.push_back({source->Name(), source->DataSet()});
    for (const auto& source : sources_) {
        const auto* table = dynamic_cast<const TMetaTable*>(source->Object());
        if (!table || !table->GetForeignKeys())
            continue;
        for (const TMetaForeignKey* key : table->GetForeignKeys()->Items()) {
            const TMetaTable* referenced = key->GetReferencedTable();
            const auto master = std::ranges::find_if(
                sources_, [referenced](const auto& other) { return referenced && other->Object() == referenced; });
            if (master == sources_.end())
                continue;
            auto& detail = linked[size_t(&source - sources_.data())];
            detail.Master = (*master)->Name();
            detail.MasterFields = key->GetParts()->GetPairedNames();
            detail.DetailFields = key->GetColumnsText().split(", ");
        }
    }
    for (const TReportDataSource& source : linked)
        designer_->AddDataSource(source);
    UpdateOverlay();
}

void TfmDBAReportDesigner::SyncDesigner() {
    LinkForeignKeys();
}

void TfmDBAReportDesigner::UpdateOverlay() {
    overlay_->setVisible(sources_.empty());
}

void TfmDBAReportDesigner::ShowPreview() {
    // Every preview reads the rows afresh.
    for (const auto& source : sources_)
        source->FreeDataset();
    SyncDesigner();
    preview_->PrepareAndShow();
    preview_->ZoomToWidth();
}

void TfmDBAReportDesigner::SaveReport(const QString& fileName) {
    TOutputFile file(fileName);
    designer_->SaveToStream(file);
    file.Close();
}

void TfmDBAReportDesigner::LoadReport(const QString& fileName) {
    sources_.clear();
    designer_->RemoveAllDataSources();
    designer_->OnFindDataSource = [this](const QString& name) -> std::optional<TReportDataSource> {
        // A name that the database does not have keeps a source without rows.
        AddSource(FindContainer(GetDatabase(), name), name);
        return TReportDataSource{name, sources_.back()->DataSet()};
    };
    const std::unique_ptr<QFile> file = OpenInputFile(fileName);
    designer_->LoadFromStream(*file);
    designer_->OnFindDataSource = {};
    LinkForeignKeys();
}

void TfmDBAReportDesigner::DatabaseChanged() {
    // The sources follow to the objects of the same names in the new database.
    for (auto& source : sources_)
        source =
            std::make_unique<TFieldContainerReportSource>(FindContainer(GetDatabase(), source->Name()), source->Name());
    LinkForeignKeys();
}

void RegisterReportDesigner(TFormFactories& factories) {
    factories.DatabaseWindows["ReportDesigner"] = [] { return new TfmDBAReportDesigner; };
}

} // namespace morvane
