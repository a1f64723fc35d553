/*
 * Runs BLOB export and import through one common wizard, steered by its traits: direction, texts,
 * images and help numbers. The chosen sources become items of one job, the items page edits that
 * job, and ExecuteWizard hands it to an operation with a progress frame. Templates save and
 * restore the same job. Since the grids may hold an unfinished cell edit, the steps that save, run
 * or change pages end it first.
 */
#include "wizard/blob/blob_wizard.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/frames/titles.h"
#include "gui/progress/operation_progress.h"
#include "jobs/blob/blob_operation.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/tables/table.h"
#include "platform/text/format.h"
#include "widgets/layouts.h"
#include "wizard/blob/blob_items_page.h"
#include "wizard/blob/blob_progress.h"

namespace morvane {

// The items page keeps a reference to job_, so the job has to be constructed before it.
TfmMVTransferBlobs::TfmMVTransferBlobs(QWidget* owner, const TmvWizardItem& kind, const TTraits& traits)
    : TfmSourceListWizard(owner, kind, traits.HelpContext), traits_(traits), job_(TableOrViewResolver(Database())),
      items_(NewControl<TfrmBlobItemsConfiguration>("tsFinish", job_, traits.TablesTitle, traits.Verb)) {
    Header()->SetTitle(Format(LookupLangString("langTransferBlobsCaption", "BLOB %s Wizard"), traits.Verb));
    // Help numbers count up from the wizard's own: for 7000 this page gets 7001 and the items page
    // 7002.
    AddSourcesPage({TMetaTable::StaticClass()}, LookupLangString("langSelectDataSources", "Select data sources"),
                   traits.HelpContext + 1,
                   [](TMetaObject& table) { return HasBlobColumns(*As<TMetaFieldContainer>(&table)); });
    const QString comment = LookupLangString(
        "langSetFileNameTemplatesAndDirectories",
        "Set directories and file name templates for included blob fields and click Ready to start %s");
    AddPage(items_, Format(comment, traits.Verb.toLower()), traits.HelpContext + 2);
}

// Members are destroyed before the QWidget base deletes its children, so a page left to that would
// outlive job_.
TfmMVTransferBlobs::~TfmMVTransferBlobs() {
    // The grids go before the items that they show.
    delete items_;
}

QString TfmMVTransferBlobs::GetWizardName() const {
    return Format(LookupLangString("langTransferBlobsWizardName", "BLOB %s Wizard for %s"), traits_.Verb,
                  GetDBACoreClassManager().GetDialectShortName());
}

void TfmMVTransferBlobs::ReadTemplate(const QString& fileName) {
    ReadBlobTemplate(fileName, traits_.Direction, Database(), job_);
}

void TfmMVTransferBlobs::WriteTemplate(const QString& fileName) {
    items_->EndEditing();
    WriteBlobTemplate(fileName, traits_.Direction, Database(), job_);
}

// May answer null, as an item can lack a table.
TMetaObject* TfmMVTransferBlobs::SourceOf(TCoreObject& item) const {
    return As<TBlobOperationItem>(&item)->GetTable();
}

void TfmMVTransferBlobs::AddJobItem(TMetaObject& source) {
    job_.AddTable(*As<TMetaFieldContainer>(&source));
}

bool TfmMVTransferBlobs::CanFinish() const {
    return TfmSourceListWizard::CanFinish() && job_.IsComplete();
}

bool TfmMVTransferBlobs::PageChanging(QWidget* newPage) {
    // Comes before the base class's check, so that it judges the final values.
    items_->EndEditing();
    return TfmSourceListWizard::PageChanging(newPage);
}

void TfmMVTransferBlobs::PageChanged() {
    // The tables chosen may have changed since the page was last shown.
    if (ActivePage() == items_)
        items_->RefreshGrids();
}

bool TfmMVTransferBlobs::ExecuteWizard() {
    items_->EndEditing();
    TMVTransferBLOBOperation operation(Database().GetConnection(), job_, traits_.Direction);
    TfrmTransferBlobsProgress frame(traits_.ProgressTitle, LargeImage(traits_.ProgressImage),
                                    traits_.ProgressDirection);
    // Only a run that finished counts as success; any other outcome answers false.
    return TfmOperationProgress(this, frame, operation).Run() == TOperationOutcome::Finished;
}

// Designated initializers must keep the order of the members of TTraits, so a new trait goes in at
// its place.
TfmMVBlobsExport::TfmMVBlobsExport(QWidget* owner, const TmvWizardItem& kind)
    : TfmMVTransferBlobs(owner, kind,
                         {.Direction = TBlobDirection::Export,
                          .Verb = LookupLangString("langExport", "Export"),
                          .TablesTitle = LookupLangString("langSourceTables", "Source tables"),
                          .ProgressTitle = LookupLangString("langBlobsExport", "BLOB Export"),
                          .ProgressImage = 5,
                          .ProgressDirection = LookupLangString("langFrom", "From"),
                          .HelpContext = 7000,
                          .PlacementName = "BLOB Export"}) {}

// The verb also goes into the texts: with the English defaults the title reads "BLOB Import
// Wizard" and the comment of the last page ends in "Ready to start import".
TfmMVBlobsImport::TfmMVBlobsImport(QWidget* owner, const TmvWizardItem& kind)
    : TfmMVTransferBlobs(owner, kind,
                         {.Direction = TBlobDirection::Import,
                          .Verb = LookupLangString("langImport", "Import"),
                          .TablesTitle = LookupLangString("langTargetTables", "Target tables"),
                          .ProgressTitle = LookupLangString("langBlobsImport", "BLOB Import"),
                          .ProgressImage = 4,
                          .ProgressDirection = LookupLangString("langToCapitalT", "To"),
                          .HelpContext = 6000,
                          .PlacementName = "BLOB Import"}) {}

} // namespace morvane
