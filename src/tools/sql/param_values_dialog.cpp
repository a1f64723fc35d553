/*
 * Runs a modal dialog with a grid of input values above a grid of earlier value sets.
 * SetParameterValues creates it, Setup fills both grids, and FormClose moves the values into the
 * parameters and then into the history. Three numberings meet here: grid rows, indexes in the
 * parameter list, which rows_ translates, and indexes in the stored history, which the history
 * grid's items carry. The parameters belong to the caller and may be destroyed while the dialog
 * runs, in which case parameters_ becomes null.
 */
#include "tools/sql/param_values_dialog.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/frames/titles.h"
#include "metadata/routines/parameter.h"
#include "platform/text/format.h"
#include "settings/option_groups/dba_groups.h"
#include "settings/option_groups/dba_settings.h"
#include "widgets/guard.h"

#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QTableWidget>

namespace morvane {
namespace {

// Set on a value cell that stands for NULL. The cell's text cannot tell, because a NULL cell shows
// a placeholder word that a user could also type as a real value.
constexpr int kNullRole = Qt::UserRole + 1;
// Set on the first cell of a history row: the index of its entry in storage, which runs in the
// opposite order to the rows.
constexpr int kEntryRole = Qt::UserRole + 2;

QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TfmSetParamValues::TfmSetParamValues(QWidget* owner) : TfmOKDialog(owner) {
    setWindowTitle(LookupLangString("langSetParamValues", "Set Param Values"));
    SetSizeable(true);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);

    auto* valuesPanel = new QWidget;
    auto* valuesLayout = new QVBoxLayout(valuesPanel);
    valuesLayout->setContentsMargins(0, 0, 0, 0);
    valuesLayout->addWidget(new TfrmTitle(LookupLangString("langParameterValues", "Parameter Values"), MenuImage(49)));
    values_ = new QTableWidget(0, 2);
    values_->setObjectName("vgParams");
    values_->horizontalHeader()->hide();
    values_->verticalHeader()->hide();
    values_->horizontalHeader()->setStretchLastSection(true);
    Connect(values_, &QTableWidget::itemChanged, this, [](QTableWidgetItem* item) {
        // Typing a text into a NULL cell makes it a value. An empty text leaves the cell NULL.
        // Clearing the flag raises itemChanged again, but the flag is then false and the second
        // call does nothing.
        if (item->column() == 1 && item->data(kNullRole).toBool() && !item->text().isEmpty())
            item->setData(kNullRole, false);
    });
    valuesLayout->addWidget(values_);
    splitter->addWidget(valuesPanel);

    auto* historyPanel = new QWidget;
    historyPanel->setObjectName("pnlHistory");
    auto* historyLayout = new QVBoxLayout(historyPanel);
    historyLayout->setContentsMargins(0, 0, 0, 0);
    historyLayout->addWidget(new TfrmTitle(LookupLangString("langHistory", "History"), MenuImage(18)));
    history_ = new QTableWidget;
    history_->setObjectName("frmHistoryGrid");
    history_->setSelectionBehavior(QAbstractItemView::SelectRows);
    history_->setSelectionMode(QAbstractItemView::SingleSelection);
    history_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    history_->verticalHeader()->hide();
    history_->setContextMenuPolicy(Qt::CustomContextMenu);
    Connect(history_, &QTableWidget::cellDoubleClicked, this, [this](int row) { ApplyHistoryRow(row); });
    historyLayout->addWidget(history_);
    splitter->addWidget(historyPanel);
    Client()->addWidget(splitter);

    TActionList& actions = BaseActions();
    deleteItem_ = actions.Add({"aDeleteHistoryItem", LookupLangString("langDeleteHistoryItem", "Delete history item"),
                               [this] { DeleteHistoryRow(history_->currentRow()); },
                               [this] { return history_->rowCount() > 0; }});
    clearHistory_ = actions.Add({"aClearHistory", LookupLangString("langClearHistory", "Clear history"),
                                 [this] { ClearHistory(); }, [this] { return history_->rowCount() > 0; }});
    // The action runs no code of its own. Its check mark is the state, which Setup loads and
    // FormClose reads.
    allowHistory_ = actions.Add(
        {"aAllowParametersHistory", LookupLangString("langAllowParametersHistory", "Allow parameters history"), {}, [] {
             return true;
         }});
    allowHistory_->setCheckable(true);
    allowHistory_->setChecked(true);
    Connect(history_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        QMenu menu;
        menu.addAction(deleteItem_);
        menu.addAction(clearHistory_);
        menu.addSeparator();
        menu.addAction(allowHistory_);
        menu.exec(history_->viewport()->mapToGlobal(point));
    });
    resize(520, 460);
}

// Fills the value rows first, since ApplyEntry at the end writes into them. The dialog keeps a
// pointer to the parameters, so they must outlive it or be given up through ForgetParameters.
void TfmSetParamValues::Setup(TMetaParameters& parameters, const QString& historyKey) {
    parameters_ = &parameters;
    rows_.clear();
    values_->setRowCount(0);
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const TMetaParameter& parameter = *parameters.GetItem(i);
        if (!parameter.IsInputParameter())
            continue;
        const int row = values_->rowCount();
        values_->insertRow(row);
        auto* caption = ReadOnlyItem(Format("%s  %s", parameter.GetName(), parameter.GetDataTypeText()));
        caption->setIcon(ObjectImage(48));
        values_->setItem(row, 0, caption);
        values_->setItem(row, 1, new QTableWidgetItem);
        // This must come before SetRowValue, which looks up the parameter of the row in rows_.
        rows_ << i;
        SetRowValue(row, parameter.GetValue());
    }
    values_->resizeColumnToContents(0);
    storage_.SetRegistryKey(historyKey);
    // Without a key nothing is loaded and the history grid stays empty; FormClose makes the same
    // test before it saves.
    if (historyKey.isEmpty())
        return;
    storage_.Load();
    allowHistory_->setChecked(storage_.History().AllowParametersHistory);
    RebuildHistory();
    // The last entry is the newest. Its values replace those just taken from the parameters,
    // except where it has no line for a parameter.
    if (storage_.History().GetCount() > 0)
        ApplyEntry(*storage_.History().GetItem(storage_.History().GetCount() - 1));
}

TValue TfmSetParamValues::RowValue(int row) const {
    const QTableWidgetItem* item = values_->item(row, 1);
    // The flag is tested before the text, so the placeholder word of a NULL cell never comes back
    // as a value. A cell without the flag and without text gives an empty text.
    return item->data(kNullRole).toBool() ? TValue() : TValue(item->text());
}

void TfmSetParamValues::SetRowValue(int row, const TValue& value) {
    QTableWidgetItem* item = values_->item(row, 1);
    // With signals on, writing the placeholder below would look like typing, and the itemChanged
    // handler would clear the NULL flag.
    const QSignalBlocker blocker(values_);
    const bool isNull = value.IsNull();
    item->setData(kNullRole, isNull);
    item->setText(isNull ? QString() : value.ToText());
    // NULL stands in grey where the value would be: in the parameter's own words when it has
    // them, else in the grids' words.
    const QString ownText = parameters_ ? parameters_->GetItem(rows_[row])->GetNullText() : QString();
    const QString nullText = ownText.isEmpty() ? GetDBAOptions().GetDBAProperties()->DBAGrids()->NullText : ownText;
    item->setData(Qt::ToolTipRole, isNull ? nullText : QString());
    // A value keeps the palette's colour, so that it follows a change of the scheme.
    if (isNull)
        item->setForeground(palette().placeholderText());
    else
        item->setData(Qt::ForegroundRole, QVariant());
    // A table item keeps one text for display and editing, so this replaces the empty text set
    // above, and text() returns the placeholder from here on.
    if (isNull)
        item->setData(Qt::DisplayRole, nullText);
}

// Builds the whole grid anew from storage. Captions and names are gathered in the same order, so
// that names[0] belongs to column 1, after the date column.
void TfmSetParamValues::RebuildHistory() {
    history_->clear();
    QStringList captions = {LookupLangString("langDateAndTime", "Date and time")};
    QStringList names;
    for (int index : rows_) {
        const TMetaParameter& parameter = *parameters_->GetItem(index);
        captions << HistoryCaption(parameter, index);
        names << HistoryName(parameter, index);
    }
    history_->setColumnCount(int(captions.size()));
    history_->setHorizontalHeaderLabels(captions);
    const THistoryItems& entries = storage_.History();
    history_->setRowCount(entries.GetCount());
    for (int row = 0; row < entries.GetCount(); ++row) {
        // The newest entry goes on top: with three entries, rows 0, 1, 2 show entries 2, 1, 0.
        const int entryIndex = entries.GetCount() - 1 - row;
        const THistoryItem& entry = *entries.GetItem(entryIndex);
        auto* date = ReadOnlyItem(QLocale().toString(entry.Date, QLocale::ShortFormat));
        date->setData(kEntryRole, entryIndex);
        history_->setItem(row, 0, date);
        for (int column = 0; column < names.size(); ++column)
            history_->setItem(row, column + 1, ReadOnlyItem(entry.ValueOf(names[column]).value_or(TValue()).ToText()));
    }
    history_->resizeColumnsToContents();
    if (entries.GetCount() > 0)
        history_->selectRow(0);
}

THistoryItem* TfmSetParamValues::EntryOfRow(int row) const {
    const QTableWidgetItem* item = history_->item(row, 0);
    return item ? storage_.History().GetItem(item->data(kEntryRole).toInt()) : nullptr;
}

// A row without a line in the entry keeps its value, while a line that stands for NULL sets the
// row to NULL.
void TfmSetParamValues::ApplyEntry(const THistoryItem& entry) {
    for (int row = 0; row < rows_.size(); ++row) {
        const TMetaParameter& parameter = *parameters_->GetItem(rows_[row]);
        if (const std::optional<TValue> value = entry.ValueOf(HistoryName(parameter, rows_[row])))
            SetRowValue(row, *value);
    }
}

void TfmSetParamValues::ApplyHistoryRow(int row) {
    if (const THistoryItem* entry = EntryOfRow(row))
        ApplyEntry(*entry);
}

void TfmSetParamValues::DeleteHistoryRow(int row) {
    // With no current row the index is -1, for which the grid has no item, so nothing is deleted.
    const QTableWidgetItem* item = history_->item(row, 0);
    if (!item)
        return;
    storage_.DeleteEntry(item->data(kEntryRole).toInt());
    // Deleting an entry shifts the indexes of the newer ones, so the numbers held by the grid's
    // items must be renewed.
    RebuildHistory();
}

void TfmSetParamValues::ClearHistory() {
    storage_.Clear();
    RebuildHistory();
}

void TfmSetParamValues::FormClose() {
    TfmOKDialog::FormClose();
    if (ModalResult() != mrOk || !parameters_)
        return;
    // The parameters get their values before AddEntry, which reads them from there and not from
    // the grid.
    for (int row = 0; row < rows_.size(); ++row)
        parameters_->GetItem(rows_[row])->SetValue(RowValue(row));
    if (storage_.GetRegistryKey().isEmpty())
        return;
    if (allowHistory_->isChecked())
        storage_.AddEntry(*parameters_);
    // The choice is saved even when it is off and no entry was added. Entries deleted in the
    // dialog reach the registry with this Save.
    storage_.GetHistory()->AllowParametersHistory = allowHistory_->isChecked();
    storage_.Save();
}

void TfmSetParamValues::ForgetParameters() {
    // Either line alone makes FormClose leave before it touches the parameters; the result also
    // tells the caller that nothing was entered.
    parameters_ = nullptr;
    SetModalResult(mrCancel);
}

bool SetParameterValues(QWidget* owner, TMetaParameters& parameters, const QString& historyKey) {
    TfmSetParamValues dialog(owner);
    dialog.Setup(parameters, historyKey);
    // The routine goes with its database, which a drop or a disconnect may take while the dialog is open.
    bool gone = false;
    parameters.AddDestroyHandler(&dialog, [&](TNvObject*) {
        gone = true;
        dialog.ForgetParameters();
    });
    // The guard is declared after the dialog and so runs before the dialog is destroyed, which
    // leaves no handler that refers to it. Once the parameters are gone they must not be touched,
    // hence the flag.
    const auto unsubscribe = qScopeGuard([&] {
        if (!gone)
            parameters.RemoveDestroyHandlers(&dialog);
    });
    return dialog.Execute();
}

} // namespace morvane
