/*
 * Guides the user through a database report in two pages: first the title, folder, format and
 * object, then the kinds of objects and the styles. Choices are written into the TDatabaseReport
 * that the caller passed in, and some also into the saved settings. ExecuteWizard opens a progress
 * window on the wizard, Execute hands the report the chosen writer, and the report's events come
 * back through Stage and Step to move the progress display. TfrmTypesList shows the kinds in a
 * grid that is rebuilt from its own kind list after each change.
 */
#include "tools/reports/report_wizard.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/frames/titles.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/meta_tree_lists.h"
#include "gui/progress/operation_progress.h"
#include "gui/progress/progress_frames.h"
#include "metadata/database/database.h"
#include "metadata/database/server.h"
#include "metadata/framework/nv_object.h"
#include "platform/errors.h"
#include "platform/system/shell.h"
#include "platform/text/format.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/gui_groups.h"
#include "settings/option_groups/gui_settings.h"
#include "settings/option_groups/tool_groups.h"
#include "tools/reports/database_report.h"
#include "tools/reports/html_report_writer.h"
#include "tools/reports/pdf_report_writer.h"
#include "widgets/dialogs.h"
#include "widgets/edits.h"
#include "widgets/guard.h"
#include "widgets/palettes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace morvane {
namespace {

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

// These are the grid's column indexes, so their order must match the header labels set in
// TfrmTypesList.
enum { colType, colIndivPage, colSelected };

/// Draws a column's cells on a background of its own, taken from the palette as they are drawn.
class TShadeDelegate : public QStyledItemDelegate {
public:
    TShadeDelegate(QObject* parent, std::function<QColor(const QPalette&)> shade)
        : QStyledItemDelegate(parent), shade_(std::move(shade)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call fills the option from the model, background included, so the shade has to
        // be set after it. An invalid colour leaves that background alone.
        QStyledItemDelegate::initStyleOption(option, index);
        if (const QColor colour = shade_(option->palette); colour.isValid())
            option->backgroundBrush = colour;
    }

private:
    std::function<QColor(const QPalette&)> shade_;
};

/// The boxes that the user ticks stand on the grid colour of the settings; a system colour follows the palette.
QColor GridShade(const QPalette&) {
    // Read from the settings whenever a cell is painted, so a changed grid colour shows at the
    // next repaint.
    return ToQColor(GetGUIProperties().Grids()->GridColor);
}

/// The mark of the current row in the row indicator.
const QString kCurrentRowMark = QString(QChar(0x25B6));

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// A reference to the live settings: what Execute assigns through it changes them directly.
TDBAAppReports& ReportOptions() {
    return *GetDBAProperties().Tools()->Reports();
}

} // namespace

QColor KindShade(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    // Lightness runs from 0 to 255. A white base has 255 and gets the fixed light grey; a dark
    // base of, say, 40 falls below 128 and takes the palette's alternate colour, so that light
    // text stays readable.
    return base.lightness() >= 128 ? QColor(0xF2, 0xF2, 0xF2) : palette.color(QPalette::AlternateBase);
}

TfrmTypesList::TfrmTypesList(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName("tvTypes");
    grid_->setHorizontalHeaderLabels(
        {Lang("langType", "Type"), Lang("langIndivPage", "Individual Page"), Lang("langSelected", "Selected")});
    grid_->horizontalHeader()->setSectionResizeMode(colType, QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionResizeMode(colIndivPage, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(colSelected, QHeaderView::ResizeToContents);
    // The row indicator: a narrow column of header colour that marks the current row.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The width is reserved from the mark's own measure, so the column has room for it before any
    // row is marked.
    grid_->verticalHeader()->setMinimumWidth(grid_->fontMetrics().horizontalAdvance(kCurrentRowMark) + 8);
    // The kinds stand on a light grey of their own, apart from the boxes that the user ticks.
    grid_->setItemDelegateForColumn(colType, new TShadeDelegate(grid_, KindShade));
    // One delegate serves both box columns. The grid does not take ownership of delegates set for
    // a column, but as their parent it deletes them.
    auto* cells = new TShadeDelegate(grid_, GridShade);
    grid_->setItemDelegateForColumn(colIndivPage, cells);
    grid_->setItemDelegateForColumn(colSelected, cells);
    Connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous) { MarkCurrentRow(row, previous); });
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grid_);
    // cellChanged is sent for changes made by code as well as by the user; loading_ tells Edited
    // which of the two it is.
    Connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) { Edited(row, column); });
}

void TfrmTypesList::SetSourceObject(TNvObject* source) {
    kinds_.SetSourceObject(source);
    Fill();
}

void TfrmTypesList::LoadChecks(const TNvClassList& noPageKinds, const TNvClassList& excludedKinds) {
    kinds_.LoadChecks(noPageKinds, excludedKinds);
    Fill();
}

void TfrmTypesList::StoreChecks(TNvClassList& noPageKinds, TNvClassList& excludedKinds) const {
    kinds_.StoreChecks(noPageKinds, excludedKinds);
}

void TfrmTypesList::SelectAll() {
    kinds_.SelectAll();
    Fill();
}

void TfrmTypesList::ClearAll() {
    kinds_.ClearAll();
    Fill();
}

// Rebuilds all rows from kinds_, which holds the real state; the grid merely shows it. Every
// method here that changes kinds_ calls this afterwards.
void TfrmTypesList::Fill() {
    loading_ = true;
    // Taken before the row count changes, since removing rows can move the current cell. The grid
    // reports -1 when no cell is current, which becomes row 0.
    const int current = std::max(0, grid_->currentRow());
    grid_->setRowCount(int(kinds_.Rows().size()));
    for (int row = 0; row < int(kinds_.Rows().size()); ++row) {
        const TReportKindRow& kind = kinds_.Rows()[size_t(row)];
        // A new header item has no text, so this also wipes any mark left on the row.
        grid_->setVerticalHeaderItem(row, new QTableWidgetItem);
        auto* type = new QTableWidgetItem(ObjectImage(kind.ImageIndex), kind.Caption);
        type->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid_->setItem(row, colType, type);
        for (const auto& [column, checked] : {std::pair{colIndivPage, kind.IndivPage}, {colSelected, kind.Selected}}) {
            auto* box = new QTableWidgetItem;
            box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            grid_->setItem(row, column, box);
        }
    }
    // Keeps the user's row where it still exists: if row 7 was current and 5 rows remain, row 4
    // becomes current.
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(std::min(current, grid_->rowCount() - 1), colType);
    // If the current cell is the same as before, no signal is sent, yet its header item is new and
    // blank, so the mark is set again here. The -1 means that there is no earlier row to clear.
    MarkCurrentRow(grid_->currentRow(), -1);
    loading_ = false;
}

void TfrmTypesList::MarkCurrentRow(int row, int previous) {
    // For -1 or a row that is gone there is no header item, and nothing is cleared.
    if (QTableWidgetItem* mark = grid_->verticalHeaderItem(previous))
        mark->setText({});
    if (row < 0)
        return;
    // The signal can arrive before Fill has given the row a header item.
    if (!grid_->verticalHeaderItem(row))
        grid_->setVerticalHeaderItem(row, new QTableWidgetItem);
    grid_->verticalHeaderItem(row)->setText(kCurrentRowMark);
}

void TfrmTypesList::Edited(int row, int column) {
    // Without the loading_ test, each box that Fill sets would come back here and start another
    // Fill.
    if (loading_ || column == colType)
        return;
    const bool checked = grid_->item(row, column)->checkState() == Qt::Checked;
    if (column == colIndivPage)
        kinds_.SetIndivPage(row, checked);
    else
        kinds_.SetSelected(row, checked);
    // Filling again makes the boxes show what kinds_ holds after the change, in all rows and not
    // just the clicked one.
    Fill();
}

TfmDatabaseReportWiz::TfmDatabaseReportWiz(QWidget* owner, TDatabaseReport* report)
    : TfmWizard(owner, 50031), report_(report) {
    if (!report)
        throw EError("The report wizard needs a report (report_wizard.cpp)");
    Header()->SetTitle(Lang("langDatabaseReportWiz", "Database Report Wizard"));
    // Both writers exist for the wizard's whole life, so Writer can return a reference to either
    // when the format changes.
    html_ = std::make_unique<THTMLReportWriter>();
    pdf_ = std::make_unique<TPDFReportWriter>();

    begin_ = new QWidget(this);
    auto* first = new QVBoxLayout(begin_);
    first->addWidget(WrappedLabel(Lang("langReportWizWill", "This wizard will guide you through the process of "
                                                            "selecting reporting elements and setting other report "
                                                            "options."),
                                  begin_));
    first->addWidget(WrappedLabel(Lang("langReportWizWelcome",
                                       "Welcome to the Database Report Wizard!\nThis wizard allows you to create HTML "
                                       "or PDF report for the structure of the selected object in a whole or "
                                       "partially."),
                                  begin_));
    auto* form = new QFormLayout;
    title_ = new QLineEdit(begin_);
    title_->setObjectName("edName");
    form->addRow(Lang("langReportTitle", "Report &title"), title_);
    path_ = new TButtonEdit(begin_);
    path_->setObjectName("edPath");
    path_->OnButtonClick = [this] {
        if (const auto folder = Dialogs().ChooseFolder(
                Lang("langSelectReportFolder", "Select folder for Database Report"), path_->text()))
            path_->setText(*folder);
    };
    form->addRow(Lang("langReportPath", "Report &path"), path_);
    format_ = new QComboBox(begin_);
    format_->setObjectName("cbReportType");
    // The order of the entries matters: index 0 is HTML and 1 is PDF in Writer, in ExecuteWizard
    // and in the saved LastWriterIndex.
    format_->addItem(FileTypeImage("html"), "HTML");
    format_->addItem(FileTypeImage("pdf"), "PDF");
    form->addRow(Lang("langReportFormat", "Report &format"), format_);
    object_ = new TfrmSelectMetaObject(begin_);
    object_->setObjectName("frmSelectMetaObject");
    // Another object becomes the reported one; the kinds stay those of the first.
    object_->OnChange = [this](TfrmSelectMetaObject&, TNvObject* object) {
        // Keeping reported_ in step makes a later SetReportedObject with this object return at
        // once.
        reported_ = object;
        report_->Source = object;
    };
    form->addRow(Lang("langReportedObject", "&Reported object"), object_);
    first->addLayout(form);
    first->addStretch();
    AddPage(begin_, Lang("langReportWizBeginComment", "Select an object to report and specify general report settings"),
            50031);

    auto* finish = new QWidget(this);
    auto* last = new QVBoxLayout(finish);
    last->addWidget(WrappedLabel(Lang("langReportWizReady", "Click \"Ready\" to generate the report."), finish));
    auto* options = new QHBoxLayout;
    showReport_ = new QCheckBox(Lang("langShowReport", "Show report after generating"), finish);
    showReport_->setChecked(true);
    showEmpty_ = new QCheckBox(Lang("langShowEmptyProperties", "Show empty properties"), finish);
    showEmpty_->setChecked(true);
    auto* styles = new QPushButton(Lang("langEditStyles", "&Edit Styles..."), finish);
    options->addWidget(showReport_);
    options->addWidget(showEmpty_);
    options->addStretch();
    options->addWidget(styles);
    last->addLayout(options);
    types_ = new TfrmTypesList(finish);
    last->addWidget(types_, 1);
    auto* buttons = new QHBoxLayout;
    auto* all = new QPushButton(Lang("langSelectAll", "Select All"), finish);
    auto* none = new QPushButton(Lang("langClearAll", "Clear All"), finish);
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch();
    last->addLayout(buttons);
    AddPage(finish, Lang("langReportWizFinishComment", "Choose reporting objects and edit styles if necessary"), 50032);

    // The style editor gets the report itself, so edits apply to the styles that it will be
    // generated with.
    Connect(styles, &QPushButton::clicked, this, [this] { GetDBAFormManager().EditReportStyles(*report_); });
    Connect(all, &QPushButton::clicked, this, [this] { types_->SelectAll(); });
    Connect(none, &QPushButton::clicked, this, [this] { types_->ClearAll(); });
    // CanGoNext depends on both texts, so a change in either refreshes the actions. The cast gives
    // the two boxes one common pointer type for the list.
    for (QLineEdit* box : {title_, static_cast<QLineEdit*>(path_)})
        Connect(box, &QLineEdit::textChanged, this, [this] { UpdateActions(); });

    const TDBAAppReports& saved = ReportOptions();
    // A saved index outside the list is brought into range: 5 selects PDF and -1 selects HTML.
    format_->setCurrentIndex(std::clamp(saved.LastWriterIndex, 0, 1));
    title_->setText(saved.LastReportName);
    path_->setText(saved.ReportPath);
    progress_ = new TfrmProgress(this);
    progress_->hide();
    // Comes last because it fills object_ and types_, which must exist by then.
    SetReportedObject(report->Source);
}

// Defined here, where both writers are complete types, as their destruction requires.
TfmDatabaseReportWiz::~TfmDatabaseReportWiz() = default;

QLineEdit& TfmDatabaseReportWiz::TitleBox() const {
    return *title_;
}

QString TfmDatabaseReportWiz::GetDefaultCaption() const {
    return Lang("langDatabaseReportWiz", "Database Report Wizard");
}

// Makes an object the reported one and fits the rest of the wizard to it: the chooser offers
// objects of the same class under a matching root, and the kinds and their ticks are loaded anew.
// The object already reported changes nothing, which also ends any repeated call.
void TfmDatabaseReportWiz::SetReportedObject(TNvObject* object) {
    if (object == reported_)
        return;
    reported_ = object;
    report_->Source = object;
    // For null or an object that is no TMetaObject, both meta and database are null: no class is
    // added, the chooser gets a null root and names are not qualified.
    auto* meta = dynamic_cast<TMetaObject*>(object);
    TMetaDatabase* database = meta ? meta->GetDatabase() : nullptr;
    object_->ClearObjectClasses();
    if (meta)
        object_->AddObjectClass(meta->ClassType());
    // A database is chosen among the connected databases of its server; anything else within its database.
    if (auto* own = dynamic_cast<TMetaDatabase*>(object); own && own->GetServer()) {
        object_->SetRootObject(own->GetServer());
        object_->SetOnFilterObject([](TNvObject& candidate) {
            const auto* other = dynamic_cast<const TMetaDatabase*>(&candidate);
            // Candidates that are not databases pass the filter; it holds back just the databases
            // that are not connected.
            return !other || other->IsConnected();
        });
    } else
        object_->SetRootObject(database);
    object_->Reload();
    // The reload may already have left the right object selected.
    if (object_->GetSelectedObject() != object)
        object_->SetSelectedObject(object);
    report_->QualifyByNameSpace = database && database->QualifyByNameSpace();
    // The kinds come from the object first, and then the report's two lists set their ticks.
    types_->SetSourceObject(object);
    types_->LoadChecks(report_->NoPageKinds, report_->ExcludedKinds);
}

// Both texts are required because PageChanging passes them to the report and creates the folder
// from the path.
bool TfmDatabaseReportWiz::CanGoNext() const {
    return TfmWizard::CanGoNext() && !title_->text().isEmpty() && !path_->text().isEmpty();
}

// Acts when the first page is left; from any other page the change is simply allowed. The folder
// is created at this point, so a bad path is reported while the user can still correct it, before
// any generating starts.
bool TfmDatabaseReportWiz::PageChanging(QWidget*) {
    if (ActivePage() != begin_)
        return true;
    report_->Name = title_->text();
    report_->Path = path_->text();
    // mkpath creates missing parent folders too, and succeeds when the folder already exists.
    if (!QDir().mkpath(report_->Path))
        throw EFileError(QString("Cannot create the folder \"%1\"").arg(report_->Path));
    return true;
}

TReportWriter& TfmDatabaseReportWiz::Writer() const {
    // Any index other than 1, even -1 for no selection, gives the HTML writer. The cast is needed
    // because the two branches have different types.
    return format_->currentIndex() == 1 ? static_cast<TReportWriter&>(*pdf_) : *html_;
}

void TfmDatabaseReportWiz::Stage(int stage) {
    // Indexed by the stage number, so the rows must stay in the order of the report's stages, and
    // the range test below must match their count.
    static const char* const kStages[][2] = {{"langRefreshingMetadata", "Refreshing Metadata..."},
                                             {"langBuildObjLists", "Building object lists"},
                                             {"langMakingPages", "Making pages"},
                                             {"langWritingPages", "Writing pages"}};
    if (stage < 0 || stage > 3)
        return;
    stageText_ = Lang(kStages[stage][0], kStages[stage][1]);
    // Refreshing sets its caption at once. For the other stages the text is just kept, and appears
    // with the count at the next Step.
    if (stage == rsRefreshing) {
        progress_->SetCaption(stageText_);
        ReportProgress(0);
    }
}

void TfmDatabaseReportWiz::Step() {
    ++stepCount_;
    // With the stage text "Making pages", the third step of 12 shows "Making pages (3 from 12)".
    progress_->SetCaption(Format(Lang("langProcessFrom", "%s (%d from %d)"), stageText_, stepCount_, stepTotal_));
    ReportProgress(stepCount_);
}

// Runs the report: saves the user's choices, connects the report's events to the progress display,
// passes on the ticks and generates. The settings are written before Generate, so the choices are
// remembered even when the report is cancelled or fails.
void TfmDatabaseReportWiz::Execute() {
    stepCount_ = 0;
    TDBAAppReports& saved = ReportOptions();
    saved.LastReportName = title_->text();
    saved.ReportPath = path_->text();
    saved.LastWriterIndex = format_->currentIndex();
    report_->ShowEmptyProperties = showEmpty_->isChecked();
    report_->Events.OnStage = [this](int stage) { Stage(stage); };
    report_->Events.OnStep = [this] { Step(); };
    // The total becomes known when the report sends this event. Counting starts again from 0 here,
    // so that steps and range agree.
    report_->Events.OnStart = [this](int total) {
        stepTotal_ = total;
        stepCount_ = 0;
        progress_->SetProgressRange(total);
    };
    // Ticking boxes changes only the grid's own kind list; the report gets the result here, so
    // this must precede Generate.
    types_->StoreChecks(report_->NoPageKinds, report_->ExcludedKinds);
    succeeded_ = report_->Generate(Writer());
    // The callbacks capture this wizard, while the report belongs to the caller and can outlive
    // it.
    report_->Events = {};
}

void TfmDatabaseReportWiz::Cancel() {
    // Just sets a flag on the report; nothing is stopped or undone here.
    report_->SetCancelled(true);
}

bool TfmDatabaseReportWiz::ExecuteWizard() {
    // Reset so that a success from an earlier run cannot count for this one.
    succeeded_ = false;
    TfmOperationProgress window(this, *progress_, *this, {.CanCancel = true});
    // Two things must hold: the window's operation ran to its end, and Generate itself returned
    // true.
    if (window.Run() != TOperationOutcome::Finished || !succeeded_)
        return false;
    // A PDF report is one file; an HTML report opens on its start page.
    if (showReport_->isChecked())
        Shell().Open(format_->currentIndex() == 1 ? QDir(report_->Path).filePath(report_->Name + ".pdf")
                                                  : report_->StartPage->Text);
    return true;
}

void ShowDatabaseReportWizard(TDatabaseReport& report, QWidget* owner) {
    // The wizard works on the caller's report itself, so choices already passed to it remain there
    // even if the dialog is closed without generating.
    TfmDatabaseReportWiz wizard(owner, &report);
    wizard.ShowModal();
}

} // namespace morvane
