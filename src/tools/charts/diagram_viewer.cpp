#include "tools/charts/diagram_viewer.h"

#include "core/localization/localizer.h"
#include "gui/common/messages.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/database/database.h"
#include "metadata/database/saved_query.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "platform/data/memory_table.h"
#include "platform/widgets/property_grid.h"
#include "tools/charts/diagram_wizard.h"
#include "tools/designer/data_rows.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

namespace morvane {
namespace {

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

bool IsNumeric(TFieldType type) {
    return type == ftSmallint || type == ftInteger || type == ftFloat || type == ftCurrency || type == ftBCD ||
           type == ftLargeint || type == ftFMTBcd;
}

} // namespace

TfmDiagramViewer::TfmDiagramViewer() : TfmDBObject(GetDBACoreClassManager()) {
    ObjectSelector().ClearObjectClasses();
    for (TNvClassRef kind : {TMetaTable::StaticClass(), TMetaView::StaticClass(), TMetaQuery::StaticClass()})
        ObjectSelector().AddObjectClass(kind);

    // The fields and the properties stand beside the chart: a group of the navigation bar shows only commands.
    auto* splitter = new QSplitter(this);
    auto* panel = new QWidget(splitter);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    fieldsText_ = new QLabel(panel);
    fieldsText_->setWordWrap(true);
    fields_ = new QListWidget(panel);
    fields_->setObjectName("cbxFields");
    column->addWidget(new QLabel(Lang("langFields", "Fields"), panel));
    column->addWidget(fieldsText_);
    column->addWidget(fields_, 1);
    QObject::connect(fields_, &QListWidget::itemChanged, this, [this] { Rebuild(); });
    properties_ = new TPropertyGrid(panel);
    properties_->setObjectName("vgProperties");
    properties_->SetLive(true);
    properties_->OnChange = [this](const QString&) { Rebuild(); };
    column->addWidget(new QLabel(Lang("langProperties", "Properties"), panel));
    column->addWidget(properties_, 2);
    view_ = new QChartView(new QChart, splitter);
    view_->setRenderHint(QPainter::Antialiasing);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 400});
    Client()->addWidget(splitter);

    exportImage_ = BaseActions().Add({"aExportDiagram", Lang("langExportDiagramImage", "Export diagram image"),
                                      [this] { ExportChart(&Chart(), GetObjectName(), {}, this); }});
    exportData_ = BaseActions().Add({"aExportData", Lang("langExportDiagramData", "Export diagram data"), [this] {
                                         TExportDataSetRequest request;
                                         request.DefaultName = GetObjectName();
                                         request.RecordCount = rows_ ? rows_->RecordCount() : -1;
                                         request.ColumnNames = ExportColumns();
                                         GetDBAFormManager().ExportDataSet(*rows_, request);
                                     }});
    GeneralGroup()->AddAction(exportImage_);
    GeneralGroup()->AddAction(exportData_);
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

TNvClassRef TfmDiagramViewer::GetObjectClass() const {
    return TMetaTable::StaticClass();
}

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
             const qsizetype index = labels.indexOf(settings_.LabelsField);
             return QVariant(settings_.LabelsField.isEmpty() || index < 0 ? 0 : int(index));
         },
         [this, labels](const QVariant& value) {
             const int index = value.toInt();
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

void TfmDiagramViewer::FillFields() {
    const QSignalBlocker quiet(fields_);
    fields_->clear();
    labelSources_.clear();
    auto* container = dynamic_cast<IDataContainer*>(GetCurrentObject());
    TMetaDatabase* database = GetDatabase();
    if (container && container->HasData() && database) {
        QString statement = container->GetEmptySelectStatement();
        if (statement.isEmpty())
            statement = container->GetSelectAllStatement();
        const std::unique_ptr<TMemoryTable> columns = ReadAllRows(database->GetConnection(), statement);
        for (int index = 0; index < columns->FieldCount(); ++index) {
            const TField& field = columns->Field(index);
            if (field.IsBlob())
                continue;
            labelSources_ << field.DisplayLabel();
            if (IsNumeric(field.DataType())) {
                auto* item = new QListWidgetItem(field.DisplayLabel(), fields_);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        }
    }
    settings_.LabelsField.clear();
    FillProperties();
}

void TfmDiagramViewer::LoadRows() {
    rows_.reset();
    auto* container = dynamic_cast<IDataContainer*>(GetCurrentObject());
    TMetaDatabase* database = GetDatabase();
    if (fields_->count() == 0 || !container || !container->HasData() || !database)
        return;
    try {
        rows_ = ReadAllRows(database->GetConnection(), container->GetSelectAllStatement());
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        ShowErrorMessage(QString::fromUtf8(error.what()));
    }
}

QStringList TfmDiagramViewer::TickedFields() const {
    QStringList ticked;
    for (int index = 0; index < fields_->count(); ++index) {
        if (fields_->item(index)->checkState() == Qt::Checked)
            ticked << fields_->item(index)->text();
    }
    return ticked;
}

QStringList TfmDiagramViewer::ExportColumns() const {
    QStringList columns;
    if (!settings_.LabelsField.isEmpty())
        columns << settings_.LabelsField;
    return columns + TickedFields();
}

void TfmDiagramViewer::Rebuild() {
    const QStringList ticked = TickedFields();
    fieldsText_->setText(ticked.isEmpty() ? Lang("langNoFieldsSelected", "(None of fields are selected)")
                                          : ticked.join(", "));
    TMemoryTable empty;
    RebuildChart(Chart(), rows_ ? static_cast<TDataSet&>(*rows_) : empty, ticked, settings_);
    UpdateActions();
}

void TfmDiagramViewer::ObjectChanged() {
    TfmDBObject::ObjectChanged();
    rows_.reset();
    Chart().removeAllSeries();
    FillFields();
    LoadRows();
    Rebuild();
}

void TfmDiagramViewer::UpdateActions() {
    TfmDBObject::UpdateActions();
    exportData_->setEnabled(CanExportData());
    exportImage_->setEnabled(CanExportImage());
    exportData_->setVisible(CanExportData());
    exportImage_->setVisible(CanExportImage());
}

bool TfmDiagramViewer::CanExportImage() const {
    return CanExportData() && !Chart().series().isEmpty();
}

void RegisterDiagramViewer(TFormFactories& factories) {
    factories.DatabaseWindows["DiagramViewer"] = [] { return new TfmDiagramViewer; };
}

} // namespace morvane
