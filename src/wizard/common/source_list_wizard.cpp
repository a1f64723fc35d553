/*
 * Keeps two lists in step: the sources picked on the page and the items of the job. LoadMetadata
 * goes from items to sources after the database is loaded, and SyncItems goes from sources to
 * items when the user leaves the page.
 */
#include "wizard/common/source_list_wizard.h"

#include "core/localization/localizer.h"
#include "gui/progress/animation.h"
#include "platform/text/format.h"
#include "widgets/layouts.h"
#include "wizard/common/source_selection.h"

namespace morvane {

void TfmSourceListWizard::AddSourcesPage(const TNvClassList& classes, const QString& comment, int helpContext,
                                         std::function<bool(TMetaObject&)> offered) {
    sources_ = NewControl<TfrmSourceSelection>("tsDataSources", Database(), classes, std::move(offered));
    AddPage(sources_, comment, helpContext);
}

void TfmSourceListWizard::LoadMetadata() {
    TAnimateManager indicator;
    indicator.Start(this, LookupLangString("langRefreshingMetadata", "Refreshing Metadata..."));
    LoadSources();

    // The selection is rebuilt from the items. An item without a source in this database adds
    // nothing, and two items with one source add it once.
    TObjectListOf<TMetaObject>& selected = sources_->Selected();
    const TUpdateScope update(selected);
    selected.Clear();
    for (TCoreObject* item : JobItems()) {
        if (TMetaObject* source = SourceOf(*item); source && !selected.Contains(source))
            selected.Add(source);
    }
}

bool TfmSourceListWizard::RefreshMetadata() {
    try {
        return EnsureConnected();
    } catch (const EAbort&) {
        // An abort passes through as it is, without the failure text that other errors get.
        throw;
    } catch (const EError& error) {
        throw EError(
            Format(LookupLangString("langFailedToRefreshSourceDatabase", "Failed to refresh source database: %s"),
                   error.Message()));
    }
}

bool TfmSourceListWizard::PageChanging(QWidget* newPage) {
    if (newPage == sources_)
        return RefreshMetadata();
    // A step back to the connection page leaves the items alone, so that LoadMetadata can look
    // their sources up again.
    if (ActivePage() == sources_ && newPage != ConnectionPage())
        SyncItems();
    return true;
}

void TfmSourceListWizard::SyncItems() {
    TCoreObjectList& items = JobItems();
    const TUpdateScope update(items);
    QSet<const TMetaObject*> kept;
    // Counting down keeps the remaining indexes right while items are removed. With items A and B
    // and the sources A and C picked, B goes, A stays with its options, and C is added below.
    for (int index = items.GetCount() - 1; index >= 0; --index) {
        const TMetaObject* source = SourceOf(*items.GetItem(index));
        if (sources_->Selected().Contains(source))
            kept.insert(source);
        else
            items.Remove(items.GetItem(index));
    }
    for (TMetaObject* source : sources_->Selected()) {
        if (!kept.contains(source))
            AddJobItem(*source);
    }
}

} // namespace morvane
