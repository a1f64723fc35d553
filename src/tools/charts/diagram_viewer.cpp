/*
 * Draws a chart from the rows of a table, view or saved query, with controls to choose its fields,
 * labels and looks. A change of object drops the old rows and series, lists the new object's
 * fields, reads its rows into rows_ and then draws. Ticking a field, editing a property or a
 * palette change only redraws from the rows already held, without another query. Both the redraw
 * and the exports depend on rows_, settings_ and the ticked fields, so these must be brought up to
 * date before Rebuild runs.
 */
#include "tools/charts/diagram_viewer.h"

#include "widgets/icons.h"

#include "core/localization/localizer.h"
#include "gui/common/help.h"
#include "gui/common/messages.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/database/database.h"
#include "metadata/database/saved_query.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/profiles/profile_options.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "platform/data/memory_table.h"
#include "settings/option_groups/dba_groups.h"
#include "settings/option_groups/dba_settings.h"
#include "tools/charts/diagram_wizard.h"
#include "tools/designer/data_rows.h"
#include "widgets/check_combo_box.h"
#include "widgets/property_grid.h"

#include <QChart>
#include <QChartView>

namespace morvane {
namespace {

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

constexpr int kFieldsHelpContext = 50052, kPropertiesHelpContext = 50053;

// Decides which fields can be ticked as chart values. Other types, such as strings and dates, can
// still serve as labels.
bool IsNumeric(TFieldType type) {
    return type == ftSmallint || type == ftInteger || type == ftFloat || type == ftCurrency || type == ftBCD ||
           type == ftLargeint || type == ftFMTBcd;
}

// The order matters: NoObjectsInNode tries the kinds in this sequence, so a table is preferred to
// a view, and a view to a query.
std::array<TNvClassRef, 3> kChartedKinds() {
    return {TMetaTable::StaticClass(), TMetaView::StaticClass(), TMetaQuery::StaticClass()};
}

} // namespace

TfmDiagramViewer::TfmDiagramViewer() : TfmDBObject(GetDBACoreClassManager()) {
    // The selector is emptied first so that it offers only the three charted kinds.
    ObjectSelector().ClearObjectClasses();
    for (const TNvClassRef kind : kChartedKinds())
        ObjectSelector().AddObjectClass(kind);

    // The numeric fields are ticked below the object selector; the chart's looks are a group of the bar.
    fields_ = new TCheckComboBox;
    fields_->setObjectName("cbxFields");
    fields_->SetDelimiter(", ");
    fields_->SetEmptyText(Lang("langNoFieldsSelected", "(None of fields are selected)"));
    SetHelpContext(fields_, kFieldsHelpContext);
    // Ticking a field redraws from rows_ and does not query the database again.
    fields_->OnChange = [this] { Rebuild(); };
    DatabaseGroup()->AddControl(fields_);
    properties_ = new TPropertyGrid;
    properties_->setObjectName("vgProperties");
    SetHelpContext(properties_, kPropertiesHelpContext);
    properties_->SetLive(true);
    properties_->OnChange = [this](const QString&) { Rebuild(); };
    properties_->SetCompact(true);
    AddNavGroup("nbgProperties", Lang("langProperties", "Properties"))->AddControl(properties_);
    // The view takes ownership of the chart, so Chart() can hand out a reference for as long as
    // the view lives.
    view_ = new QChartView(new QChart);
    view_->setObjectName("Chart");
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::StyledPanel);
    Client()->addWidget(view_);

    exportImage_ = BaseActions().Add({"aExportDiagram", Lang("langExportDiagramImage", "Export diagram image"),
                                      [this] { ExportChart(&Chart(), GetObjectName(), ExportFolder(), this); }});
    exportData_ = BaseActions().Add({"aExportData", Lang("langExportDiagramData", "Export diagram data"), [this] {
                                         TExportDataSetRequest request;
                                         request.DefaultName = GetObjectName();
                                         // A count of -1 stands for no rows loaded, as distinct
                                         // from 0 for an object that was read and is empty.
                                         request.RecordCount = rows_ ? rows_->RecordCount() : -1;
                                         request.ColumnNames = ExportColumns();
                                         request.InitialFolder = ExportFolder();
                                         GetDBAFormManager().ExportDataSet(*rows_, request);
                                     }});
    exportImage_->setIcon(ThemeIcon("image-x-generic"));
    exportData_->setIcon(ThemeIcon("document-export"));
    GeneralGroup()->AddAction(exportImage_);
    GeneralGroup()->AddAction(exportData_);
    GeneralGroup()->AddAction(ObjectActions().Find("aNewInstance"));
    FillProperties();
    FillFields();
}

TfmDiagramViewer::~TfmDiagramViewer() = default;

QChart& TfmDiagramViewer::Chart() const {
    return *view_->chart();
}

QString TfmDiagramViewer::GetCaption() const {
    return Lang("langDiagramViewerTitle", "Diagram Viewer");
}

QIcon TfmDiagramViewer::GetImage() const {
    return ThemeIcon("office-chart-bar");
}

TNvClassRef TfmDiagramViewer::GetObjectClass() const {
    return TMetaTable::StaticClass();
}

// Builds the property rows anew. The label choices are copied into the rows here, so this must run
// again whenever labelSources_ changes, as FillFields does at its end.
void TfmDiagramViewer::FillProperties() {
    const QStringList labels = QStringList(Lang("langNone", "(none)")) + labelSources_;
    std::vector<TPropertyRow> rows = {
        CategoryRow(Lang("langAppearance", "Appearance")),
        {"ChartType", Lang("langChartType", "Chart type"), TRowKind::Choice,
         [this] { return QVariant(settings_.SeriesKind); },
         [this](const QVariant& value) { settings_.SeriesKind = value.toInt(); }, SeriesKindCaptions()},
        CheckRow("ColorPoint", Lang("langColorEachPoint", "Color each point"), settings_.ColorEachPoint),
        CheckRow("ShowAxis", Lang("langShowAxis", "Show axis"), settings_.ShowAxis),
        CategoryRow(Lang("langData", "Data")),
        {"LabelsSource", Lang("langLabelsSource", "Labels source"), TRowKind::Choice,
         [this, labels] {
             // Index 0 is the "(none)" entry. With the labels "(none)", "Id" and "Name", a stored
             // "Name" shows as 2, while an empty or unknown field falls back to 0.
             const qsizetype index = labels.indexOf(settings_.LabelsField);
             return QVariant(settings_.LabelsField.isEmpty() || index < 0 ? 0 : int(index));
         },
         [this, labels](const QVariant& value) {
             const int index = value.toInt();
             // The reverse mapping stores the caption, not the index: 2 gives "Name" in the same
             // list, and 0 or an index past the end gives the empty string, which means no labels.
             settings_.LabelsField = index > 0 && index < labels.size() ? labels[index] : QString();
         },
         labels},
        CategoryRow(Lang("langTitles", "Titles")),
        TextRow("Header", Lang("langHeader", "Header"), settings_.HeaderTitle),
        TextRow("XAxis", Lang("langXAxis", "X-axis"), settings_.XAxisTitle),
        TextRow("YAxis", Lang("langYAxis", "Y-axis"), settings_.YAxisTitle),
        CheckRow("ShowMarks", Lang("langShowMarks", "Show marks"), settings_.ShowMarks),
        CategoryRow(Lang("langLegend", "Legend")),
        CheckRow("LegendVisible", Lang("langVisible", "Visible"), settings_.LegendVisible),
    };
    properties_->SetRows(std::move(rows));
}

// Fills two lists from the current object's columns: labelSources_ takes every field that is not a
// blob, fields_ only the numeric ones among them. Without an object that has data, or without a
// database, both stay empty.
void TfmDiagramViewer::FillFields() {
    fields_->ClearItems();
    labelSources_.clear();
    // The cast gives null both when there is no current object and when the object holds no data
    // of this kind, so one test below covers both.
    auto* container = dynamic_cast<IDataContainer*>(GetCurrentObject());
    TMetaDatabase* database = GetDatabase();
    if (container && container->HasData() && database) {
        // Only the column definitions are needed here, so a select that returns no rows is
        // preferred. The full select is the fallback for objects that give no such statement.
        QString statement = container->GetEmptySelectStatement();
        if (statement.isEmpty())
            statement = container->GetSelectAllStatement();
        const std::unique_ptr<TMemoryTable> columns = ReadAllRows(database->GetConnection(), statement);
        for (int index = 0; index < columns->FieldCount(); ++index) {
            const TField& field = columns->Field(index);
            if (field.IsBlob())
                continue;
            labelSources_ << field.DisplayLabel();
            if (IsNumeric(field.DataType()))
                fields_->AddItem(field.DisplayLabel());
        }
    }
    // The chosen label field belonged to the previous object, so it is cleared before the property
    // rows are rebuilt with the new choices.
    settings_.LabelsField.clear();
    FillProperties();
}

// Reads all rows of the current object into rows_. It relies on FillFields having run: an object
// without numeric fields has nothing to chart, so its rows are not queried at all.
void TfmDiagramViewer::LoadRows() {
    rows_.reset();
    auto* container = dynamic_cast<IDataContainer*>(GetCurrentObject());
    TMetaDatabase* database = GetDatabase();
    if (fields_->count() == 0 || !container || !container->HasData() || !database)
        return;
    // An abort ends quietly and other errors are shown. Either way rows_ stays null, and Rebuild
    // then draws from an empty table.
    try {
        rows_ = ReadAllRows(database->GetConnection(), container->GetSelectAllStatement());
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        ShowErrorMessage(QString::fromUtf8(error.what()));
    }
}

QStringList TfmDiagramViewer::TickedFields() const {
    return fields_->CheckedTexts();
}

QString TfmDiagramViewer::ExportFolder() const {
    const TDBAProfileDirs* folders = GetDBAFormManager().GetProfileDirs(GetDatabase());
    return folders ? folders->ExportDir : QString();
}

// The label column, if chosen, comes first, followed by the ticked value fields.
QStringList TfmDiagramViewer::ExportColumns() const {
    QStringList columns;
    if (!settings_.LabelsField.isEmpty())
        columns << settings_.LabelsField;
    return columns + TickedFields();
}

// Redraws the whole chart from the current state, and refreshes the actions last because image
// export depends on the series just made.
void TfmDiagramViewer::Rebuild() {
    const QStringList ticked = TickedFields();
    // The chart follows the window's palette; the series are made after the theme, which would repaint them.
    const QChart::ChartTheme theme =
        palette().color(QPalette::Window).lightness() < 128 ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    // Lightness runs from 0 to 255, so a window colour of #202020, with lightness 32, gives the
    // dark theme. The theme is set only when it differs from the current one.
    if (Chart().theme() != theme)
        Chart().setTheme(theme);
    // Read at each redraw, so a changed grid option shows the next time the chart is drawn.
    settings_.NullText = GetDBAOptions().GetDBAProperties()->DBAGrids()->NullText;
    // RebuildChart needs a dataset by reference, so an empty table stands in when nothing is
    // loaded; the old series are still removed.
    TMemoryTable empty;
    RebuildChart(Chart(), rows_ ? static_cast<TDataSet&>(*rows_) : empty, ticked, settings_);
    UpdateActions();
}

// The order is required: the old rows go first so that no redraw in between can mix them with the
// new object's fields, and FillFields precedes LoadRows, which checks the field count.
void TfmDiagramViewer::ObjectChanged() {
    TfmDBObject::ObjectChanged();
    rows_.reset();
    Chart().removeAllSeries();
    FillFields();
    LoadRows();
    Rebuild();
}

// A database without charted objects is taken as it is, with its first table, view or query when it has one.
void TfmDiagramViewer::NoObjectsInNode(bool& allow) {
    if (TMetaDatabase* database = GetDatabase()) {
        for (const TNvClassRef kind : kChartedKinds()) {
            if (auto* first = dynamic_cast<TMetaObject*>(database->FindFirstChildItem(kind, true, true))) {
                SetCurrentObject(first);
                break;
            }
        }
    }
    // Set outside the test, so the window is allowed even when there is no database or no object
    // was found.
    allow = true;
}

void TfmDiagramViewer::UpdateActions() {
    TfmDBObject::UpdateActions();
    exportData_->setEnabled(CanExportData());
    exportImage_->setEnabled(CanExportImage());
    exportData_->setVisible(CanExportData());
    exportImage_->setVisible(CanExportImage());
}

// A switch between light and dark palettes needs a redraw, since Rebuild picks the chart theme
// from the window colour.
void TfmDiagramViewer::changeEvent(QEvent* event) {
    TfmDBObject::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        Rebuild();
}

// An image also needs at least one series, so with no field ticked there is no picture to export.
bool TfmDiagramViewer::CanExportImage() const {
    return CanExportData() && !Chart().series().isEmpty();
}

// Registers the window under its name; each call of the factory creates a new viewer.
void RegisterDiagramViewer(TFormFactories& factories) {
    factories.DatabaseWindows["DiagramViewer"] = [] { return new TfmDiagramViewer; };
}

} // namespace morvane
