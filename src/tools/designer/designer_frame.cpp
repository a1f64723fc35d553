/*
 * Edits a report definition on a canvas, beside a tree of data sources and a property grid, and
 * shows the prepared pages in a preview. Canvas, commands and grid rows all work on the same
 * report_ and address it by band and object index. An editing command changes report_, tells the
 * canvas through ReportChanged, selects what it made and then calls Changed for the owner. A new
 * selection builds the grid rows again, as their accessors keep the indexes they were made with.
 * The preview's page view reads the prepared report by reference and needs Relayout after each
 * change.
 */
#include "tools/designer/designer_frame.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "platform/data/dataset.h"
#include "platform/files/file.h"
#include "platform/text/format.h"
#include "tools/designer/report_canvas.h"
#include "widgets/dialogs.h"
#include "widgets/guard.h"
#include "widgets/property_grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace morvane {
namespace {

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

/// A row that reads and writes through the accessor of whatever is selected when it runs.
template <class TGet, class TSet>
TPropertyRow Row(const QString& name, const QString& caption, TRowKind kind, TGet get, TSet set,
                 const QStringList& items = {}) {
    TPropertyRow row{name, caption, kind, get, set, items};
    // Every row starts with a minimum of 0; a row with another range sets it on the returned copy,
    // as the font size does with 1 to 200.
    row.Minimum = 0;
    return row;
}

/// The tree of data sources and their fields, from which a field is dragged onto a band.
class TDataTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    QStringList mimeTypes() const override { return {kReportFieldMime}; }
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
        // A drag carries exactly one field. Several items, or a source, which has no parent, give
        // null, and Qt then starts no drag.
        if (items.size() != 1 || !items.front()->parent())
            return nullptr;
        auto* data = new QMimeData;
        data->setData(kReportFieldMime, ReportFieldMime(items.front()->parent()->text(0), items.front()->text(0)));
        return data;
    }
};

} // namespace

QByteArray ReportFieldMime(const QString& dataSet, const QString& field) {
    // The source comes first, then a line feed, then the field, so "Orders" and "Id" become two
    // lines of UTF-8.
    return (dataSet + '\n' + field).toUtf8();
}

TfrmReportDesigner::TfrmReportDesigner(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The tool bar is built before the tree and the canvas exist; its handlers use them only when
    // an action is triggered.
    layout->addWidget(BuildToolBar());
    auto* splitter = new QSplitter(this);
    tree_ = new TDataTree(splitter);
    tree_->setObjectName("DataTree");
    tree_->setDragEnabled(true);
    tree_->setHeaderLabel(Lang("langDatasources", "Datasources"));
    tree_->setFrameShape(QFrame::NoFrame);
    scroll_ = new QScrollArea(splitter);
    // The canvas works on report_ itself and not on a copy, which is why loading assigns into
    // report_ and then needs only ReportChanged.
    canvas_ = new TReportCanvas(report_);
    scroll_->setWidget(canvas_);
    canvas_->OnDropField = [this](int band, const QString& dataSet, const QString& field, QPointF at) {
        DropField(band, dataSet, field, at);
    };
    scroll_->setBackgroundRole(QPalette::Mid);
    inspector_ = new TPropertyGrid(splitter);
    inspector_->setObjectName("Inspector");
    inspector_->SetLive(true);
    // Only the canvas, at index 1, takes up the width that the window gains; the tree and the
    // inspector keep theirs.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({150, 400, 250});
    layout->addWidget(splitter);

    canvas_->OnSelectionChanged = [this] { ShowSelection(); };
    // An edit on the canvas leaves the same object selected, so the rows stay and only load their
    // values again; new rows are built when the selection changes.
    canvas_->OnChanged = [this] {
        inspector_->Load();
        Changed();
    };
    // The other direction: the setters of the rows write straight into report_, so the canvas has
    // to be told before the owner is.
    inspector_->OnChange = [this](const QString&) {
        canvas_->ReportChanged();
        Changed();
    };
    Connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { DataTreeActivated(item); });
    Connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { UpdateCommands(); });
    // Fills the inspector for the first time and, through UpdateCommands, sets the state of the
    // actions that BuildToolBar made.
    ShowSelection();
}

TfrmReportDesigner::~TfrmReportDesigner() = default;

QToolBar* TfrmReportDesigner::BuildToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName("tbDesigner");
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A data band repeats for the source chosen in the data tree, or else for the first source.
    auto* bands = new QMenu(bar);
    for (const TBandKind kind : {bkReportTitle, bkPageHeader, bkMasterData, bkDetailData, bkPageFooter}) {
        Connect(bands->addAction(BandKindName(kind)), &QAction::triggered, this, [this, kind] {
            // Stays empty for the title, the page header and the page footer, and for a data band
            // too when there are no sources yet.
            QString source;
            if (kind == bkMasterData || kind == bkDetailData) {
                source = GetSelectedDataSource();
                if (source.isEmpty() && !sources_.empty())
                    source = sources_.front().Name;
            }
            AddBand(kind, source);
        });
    }
    auto* band = new QToolButton(bar);
    band->setObjectName("buAddBand");
    band->setText(Lang("langBand", "Band"));
    band->setIcon(QIcon::fromTheme("list-add"));
    band->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    band->setPopupMode(QToolButton::InstantPopup);
    band->setMenu(bands);
    bar->addWidget(band);
    addText_ = bar->addAction(QIcon::fromTheme("insert-text"), Lang("langText", "Text"));
    Connect(addText_, &QAction::triggered, this, [this] { AddText(Lang("langText", "Text")); });
    addField_ = bar->addAction(QIcon::fromTheme("insert-object"), Lang("langField", "Field"));
    // Takes the same path as a double click in the tree, which ignores a missing item and a
    // source.
    Connect(addField_, &QAction::triggered, this, [this] { DataTreeActivated(tree_->currentItem()); });
    delete_ = bar->addAction(QIcon::fromTheme("edit-delete"), Lang("langDelete", "Delete"));
    Connect(delete_, &QAction::triggered, this, [this] { DeleteSelected(); });
    delete_->setShortcut(QKeySequence::Delete);
    delete_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    bar->addSeparator();
    Connect(bar->addAction(QIcon::fromTheme("zoom-fit-width"), Lang("langPageWidth", "Page width")),
            &QAction::triggered, this, [this] { ZoomToPageWidth(); });
    return bar;
}

// Text and fields need a band to stand on. A field also needs a current tree item with a parent,
// as an item without one is a source. Depends on both the tree and the canvas, so a change of
// either selection has to come here.
void TfrmReportDesigner::UpdateCommands() {
    const bool bands = !report_.Bands.empty();
    addText_->setEnabled(bands);
    addField_->setEnabled(bands && tree_->currentItem() && tree_->currentItem()->parent());
    delete_->setEnabled(canvas_->SelectedBand() >= 0);
}

void TfrmReportDesigner::Changed() {
    if (OnChanged)
        OnChanged();
}

// A source of the same name is replaced and moves to the end: adding A to A, B gives B, A. The
// report's own list keeps its order and takes the name only once.
void TfrmReportDesigner::AddDataSource(const TReportDataSource& source) {
    std::erase_if(sources_, [&source](const TReportDataSource& old) { return old.Name == source.Name; });
    sources_.push_back(source);
    if (!report_.DataSources.contains(source.Name))
        report_.DataSources << source.Name;
    FillDataTree();
}

// Replaces all sources at once, so the tree is filled a single time. Names that the report already
// lists stay there even when no new source bears them.
void TfrmReportDesigner::SetDataSources(std::vector<TReportDataSource> sources) {
    sources_ = std::move(sources);
    for (const TReportDataSource& source : sources_) {
        if (!report_.DataSources.contains(source.Name))
            report_.DataSources << source.Name;
    }
    FillDataTree();
}

// Only the lists lose the name; bands and fields that use the source keep it.
void TfrmReportDesigner::RemoveDataSource(const QString& name) {
    std::erase_if(sources_, [&name](const TReportDataSource& source) { return source.Name == name; });
    report_.DataSources.removeAll(name);
    FillDataTree();
    canvas_->update();
}

// The name stands in three places: in the report, in the source itself and in the links of detail
// sources that name it as their master. All three must change together, or a detail loses its
// master.
void TfrmReportDesigner::RenameDataSource(const QString& from, const QString& to) {
    report_.RenameDataSet(from, to);
    for (TReportDataSource& source : sources_) {
        if (source.Name == from)
            source.Name = to;
        for (TMasterLink& link : source.Masters) {
            if (link.Master == from)
                link.Master = to;
        }
    }
    FillDataTree();
    canvas_->ReportChanged();
    // The rows hold a copy of the source names made when they were built, so they are built again
    // to offer the new name.
    ShowSelection();
}

void TfrmReportDesigner::RemoveAllDataSources() {
    while (!sources_.empty())
        RemoveDataSource(sources_.back().Name);
}

QString TfrmReportDesigner::GetSelectedDataSource() const {
    // Climbs from a field to the source above it, so that either of them selected gives the
    // source's name; with no current item the result is empty.
    const QTreeWidgetItem* item = tree_->currentItem();
    while (item && item->parent())
        item = item->parent();
    return item ? item->text(0) : QString();
}

// Builds the tree from nothing, so the current item and collapsed nodes are not kept. Runs after
// each change of sources_.
void TfrmReportDesigner::FillDataTree() {
    tree_->clear();
    for (const TReportDataSource& source : sources_) {
        auto* node = new QTreeWidgetItem(tree_, {source.Name});
        // Fields are dragged onto bands; a source is not.
        node->setFlags(node->flags() & ~Qt::ItemIsDragEnabled);
        if (source.ImageIndex >= 0)
            node->setIcon(0, ObjectImage(source.ImageIndex));
        QStringList fields = source.FieldNames;
        // Names given with the source win; its data is asked only when there are none. A source
        // with neither is shown without fields.
        if (fields.isEmpty() && source.Data) {
            for (int index = 0; index < source.Data->FieldCount(); ++index)
                fields << source.Data->Field(index).FieldName();
        }
        for (const QString& field : fields)
            new QTreeWidgetItem(node, {field});
    }
    tree_->expandAll();
}

void TfrmReportDesigner::DataTreeActivated(QTreeWidgetItem* item) {
    // Null and sources are passed over here, so callers may hand in the current item unchecked.
    if (item && item->parent())
        AddField(item->parent()->text(0), item->text(0));
}

TReportBand& TfrmReportDesigner::AddBand(TBandKind kind, const QString& dataSet) {
    TReportBand& band = report_.AddBand(kind, dataSet);
    // The index comes from the band's address, so nothing is assumed about where AddBand puts it.
    // The band is looked up again by this index at the end, because a listener that grows Bands in
    // between would leave the first reference dangling. The returned reference holds only until
    // Bands changes again.
    const int index = int(&band - report_.Bands.data());
    canvas_->ReportChanged();
    canvas_->Select(index);
    Changed();
    return report_.Bands[size_t(index)];
}

TReportObject* TfrmReportDesigner::AddText(const QString& text) {
    if (report_.Bands.empty())
        return nullptr;
    // With nothing selected the canvas gives a negative index, which becomes 0, the first band;
    // the check above makes sure that there is one.
    const int band = std::max(0, canvas_->SelectedBand());
    TReportObject object;
    object.Name = report_.UniqueName("Text");
    object.Text = text;
    auto& objects = report_.Bands[size_t(band)].Objects;
    objects.push_back(object);
    canvas_->ReportChanged();
    canvas_->Select(band, int(objects.size()) - 1);
    Changed();
    // Points into the band's vector, so it holds only until objects are added to or removed from
    // that band.
    return &objects.back();
}

// A selected band takes the field even when the band repeats for another source; the object keeps
// its own DataSet. Returns null when no band is selected and none has this source.
TReportObject* TfrmReportDesigner::AddField(const QString& dataSet, const QString& field) {
    int band = canvas_->SelectedBand();
    if (band < 0) {
        // Without a selection the field goes to the first band of its source.
        const auto found = std::ranges::find(report_.Bands, dataSet, &TReportBand::DataSet);
        if (found == report_.Bands.end())
            return nullptr;
        band = int(found - report_.Bands.begin());
    }
    auto& objects = report_.Bands[size_t(band)].Objects;
    TReportObject object;
    object.Kind = rkField;
    object.Name = report_.UniqueName("Field");
    object.DataSet = dataSet;
    object.Field = field;
    // Fields line up left to right.
    double left = 0;
    for (const TReportObject& other : objects)
        left = std::max(left, other.Bounds.right() + 2);
    // The field starts 2 mm after the rightmost object but is held back so that it ends within the
    // margins. On paper 210 wide with margins of 10, a field 30 wide starts at 160 at most, even
    // if the objects already reach further.
    object.Bounds.moveLeft(std::min(left, report_.PaperWidth - 2 * report_.Margin - object.Bounds.width()));
    // The top is 2 mm down, less in a low band and never above it. For an object 5 high, a band of
    // 8 gives 2, a band of 6 gives 1 and a band of 4 gives 0.
    object.Bounds.moveTop(std::max(0.0, std::min(2.0, report_.Bands[size_t(band)].Height - object.Bounds.height())));
    objects.push_back(object);
    canvas_->ReportChanged();
    canvas_->Select(band, int(objects.size()) - 1);
    Changed();
    return &objects.back();
}

// The point is measured in millimetres from the top left of the band's printable area, as the
// bounds of the objects are. An index outside the bands gives null and changes nothing.
TReportObject* TfrmReportDesigner::DropField(int band, const QString& dataSet, const QString& field, QPointF at) {
    if (band < 0 || band >= int(report_.Bands.size()))
        return nullptr;
    // Selecting the band first makes AddField put the field here and not in the first band of its
    // source.
    canvas_->Select(band);
    TReportObject* object = AddField(dataSet, field);
    if (!object)
        return nullptr;
    const double height = report_.Bands[size_t(band)].Height;
    const double width = report_.PaperWidth - 2 * report_.Margin;
    // The whole object is kept inside the band: 30 wide in 190 of printable width and dropped at
    // 180, it moves to 160. The inner max keeps the upper limit from falling below 0 for an object
    // larger than the band, which std::clamp does not allow.
    object->Bounds.moveTopLeft({std::clamp(at.x(), 0.0, std::max(0.0, width - object->Bounds.width())),
                                std::clamp(at.y(), 0.0, std::max(0.0, height - object->Bounds.height()))});
    canvas_->ReportChanged();
    Changed();
    // AddField selected the object at its first place, so the rows are shown again with the place
    // where it was dropped.
    ShowSelection();
    return object;
}

void TfrmReportDesigner::DeleteSelected() {
    // Both indexes are copied now, because the selection is cleared before anything is erased.
    const int band = canvas_->SelectedBand(), object = canvas_->SelectedObject();
    if (band < 0)
        return;
    // The band of a deleted object stays selected, so that Delete goes on with it.
    canvas_->Select(-1);
    // With the selection gone, no inspector row still refers to an index that the erase removes or
    // shifts. A selected object goes alone; otherwise the band goes with all its objects, and
    // nothing is selected afterwards.
    if (object >= 0)
        report_.Bands[size_t(band)].Objects.erase(report_.Bands[size_t(band)].Objects.begin() + object);
    else
        report_.Bands.erase(report_.Bands.begin() + band);
    canvas_->ReportChanged();
    if (object >= 0)
        canvas_->Select(band);
    Changed();
}

// Builds the inspector's rows for one of three cases: an object, a band, or the page when nothing
// is selected. The rows outlive this call, so their accessors capture by value whatever they need.
void TfrmReportDesigner::ShowSelection() {
    const int band = canvas_->SelectedBand(), object = canvas_->SelectedObject();
    std::vector<TPropertyRow> rows;
    QStringList sources;
    for (const TReportDataSource& source : sources_)
        sources << source.Name;
    if (band >= 0 && object >= 0) {
        // Finds the object anew at each call, as a pointer into the vectors would dangle once they
        // grow. The indexes are valid only while this selection lasts.
        const auto item = [this, band, object]() -> TReportObject& {
            return report_.Bands[size_t(band)].Objects[size_t(object)];
        };
        // Makes a row for one measure of the object's bounds: the getter reads it from the
        // rectangle, and the setter changes the rectangle in place.
        const auto number = [&](const QString& name, const QString& caption, std::function<double(const QRectF&)> get,
                                std::function<void(QRectF&, double)> set) {
            rows.push_back(Row(
                name, caption, TRowKind::Float, [item, get] { return QVariant(get(item().Bounds)); },
                [item, set](const QVariant& value) { set(item().Bounds, value.toDouble()); }));
        };
        rows.push_back(CategoryRow(item().Kind == rkField ? Lang("langField", "Field") : Lang("langText", "Text")));
        rows.push_back(Row(
            "Name", Lang("langName", "Name"), TRowKind::Text, [item] { return QVariant(item().Name); },
            [item](const QVariant& value) { item().Name = value.toString(); }));
        // A text object shows its text; a field shows the source and the field name that it takes
        // its value from.
        if (item().Kind == rkText)
            rows.push_back(Row(
                "Text", Lang("langText", "Text"), TRowKind::Text, [item] { return QVariant(item().Text); },
                [item](const QVariant& value) { item().Text = value.toString(); }));
        else {
            rows.push_back(Row(
                "DataSet", Lang("langDatasource", "Datasource"), TRowKind::EditableChoice,
                [item] { return QVariant(item().DataSet); },
                [item](const QVariant& value) { item().DataSet = value.toString(); }, sources));
            rows.push_back(Row(
                "Field", Lang("langField", "Field"), TRowKind::Text, [item] { return QVariant(item().Field); },
                [item](const QVariant& value) { item().Field = value.toString(); }));
        }
        rows.push_back(CategoryRow(Lang("langPosition", "Position")));
        // Left and Top move the rectangle and keep its size; setLeft or setTop would move one edge
        // alone and so change the width or height.
        number(
            "Left", Lang("langLeft", "Left"), [](const QRectF& r) { return r.left(); },
            [](QRectF& r, double v) { r.moveLeft(v); });
        number(
            "Top", Lang("langTop", "Top"), [](const QRectF& r) { return r.top(); },
            [](QRectF& r, double v) { r.moveTop(v); });
        // Width and Height never go below 1 mm, so an entry of 0 becomes 1 and the object keeps an
        // area.
        number(
            "Width", Lang("langWidth", "Width"), [](const QRectF& r) { return r.width(); },
            [](QRectF& r, double v) { r.setWidth(std::max(1.0, v)); });
        number(
            "Height", Lang("langHeight", "Height"), [](const QRectF& r) { return r.height(); },
            [](QRectF& r, double v) { r.setHeight(std::max(1.0, v)); });
        rows.push_back(CategoryRow(Lang("langFont", "Font")));
        rows.push_back(Row(
            "FontName", Lang("langName", "Name"), TRowKind::Text, [item] { return QVariant(item().FontName); },
            [item](const QVariant& value) { item().FontName = value.toString(); }));
        TPropertyRow size = Row(
            "FontSize", Lang("langSize", "Size"), TRowKind::Integer, [item] { return QVariant(item().FontSize); },
            [item](const QVariant& value) { item().FontSize = value.toInt(); });
        // Replaces the minimum of 0 that Row gave, as a font needs a size above zero.
        size.Minimum = 1;
        size.Maximum = 200;
        rows.push_back(size);
        rows.push_back(Row(
            "Bold", Lang("langBold", "Bold"), TRowKind::Check, [item] { return QVariant(item().Bold); },
            [item](const QVariant& value) { item().Bold = value.toBool(); }));
        // The position in this list is the value of the choice, so its order must match the
        // captions below: right alignment is 2. An alignment that is not listed gives -1 from
        // indexOf and shows as Left, and an index outside the list is stored as Left.
        const QList<int> aligns = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        rows.push_back(Row(
            "Align", Lang("langAlignment", "Alignment"), TRowKind::Choice,
            [item, aligns] { return QVariant(std::max(0, int(aligns.indexOf(item().Align)))); },
            [item, aligns](const QVariant& value) { item().Align = aligns.value(value.toInt(), Qt::AlignLeft); },
            {Lang("langLeft", "Left"), Lang("langCenter", "Center"), Lang("langRight", "Right")}));
    } else if (band >= 0) {
        const auto item = [this, band]() -> TReportBand& { return report_.Bands[size_t(band)]; };
        rows.push_back(CategoryRow(BandKindName(item().Kind)));
        rows.push_back(Row(
            "Name", Lang("langName", "Name"), TRowKind::Text, [item] { return QVariant(item().Name); },
            [item](const QVariant& value) { item().Name = value.toString(); }));
        // As with an object, the height stays at 1 mm or more whatever is entered.
        rows.push_back(Row(
            "Height", Lang("langHeight", "Height"), TRowKind::Float, [item] { return QVariant(item().Height); },
            [item](const QVariant& value) { item().Height = std::max(1.0, value.toDouble()); }));
        // Only the two data bands repeat over a source, so the other kinds get no row for it.
        if (item().Kind == bkMasterData || item().Kind == bkDetailData)
            rows.push_back(Row(
                "DataSet", Lang("langDatasource", "Datasource"), TRowKind::EditableChoice,
                [item] { return QVariant(item().DataSet); },
                [item](const QVariant& value) { item().DataSet = value.toString(); }, sources));
    } else {
        // Nothing selected: the page itself, in millimetres.
        rows.push_back(CategoryRow(Lang("langPage", "Page")));
        // The member pointer lets one lambda serve all the page measures. Values run from 0 to
        // 1000 mm, and the setter turns a negative one into 0.
        const auto measure = [&](const QString& name, const QString& caption, double TReportDefinition::*field) {
            TPropertyRow row = Row(
                name, caption, TRowKind::Float, [this, field] { return QVariant(report_.*field); },
                [this, field](const QVariant& value) { report_.*field = std::max(0.0, value.toDouble()); });
            row.Maximum = 1000;
            rows.push_back(row);
        };
        measure("PaperWidth", Lang("langPaperWidth", "Paper width"), &TReportDefinition::PaperWidth);
        measure("PaperHeight", Lang("langPaperHeight", "Paper height"), &TReportDefinition::PaperHeight);
        measure("Margin", Lang("langMargins", "Margins"), &TReportDefinition::Margin);
    }
    inspector_->SetRows(std::move(rows));
    // The commands depend on the selected band, so they follow every rebuild of the rows.
    UpdateCommands();
}

void TfrmReportDesigner::SaveToStream(QIODevice& stream) {
    // The properties belong to the owner and are in report_ only while it is saved. Clearing them
    // first also removes what a save that ended in an exception left behind.
    report_.Properties.clear();
    if (OnSavingProperties)
        OnSavingProperties(report_.Properties);
    report_.Save(stream);
    report_.Properties.clear();
}

void TfrmReportDesigner::LoadFromStream(QIODevice& stream) {
    // Read into a definition of its own, so that an exception from Load leaves the open report and
    // its selection as they were.
    TReportDefinition loaded;
    loaded.Load(stream);
    // The owner gets the properties before the sources are looked up, so that sources which it
    // adds meanwhile count as known below.
    if (OnPropertiesLoaded)
        OnPropertiesLoaded(loaded.Properties);
    loaded.Properties.clear();
    report_ = std::move(loaded);
    // Asks the owner for each source that the report names and the designer does not have yet. One
    // that is not found is missing from the tree, but the report keeps its name.
    for (const QString& name : report_.DataSetNames()) {
        const bool known = std::ranges::any_of(sources_, [&name](const auto& source) { return source.Name == name; });
        if (known || !OnFindDataSource)
            continue;
        if (const std::optional<TReportDataSource> found = OnFindDataSource(name))
            sources_.push_back(*found);
    }
    FillDataTree();
    // The old indexes belong to the report that was just replaced, so the selection is dropped
    // before the canvas takes up the new one.
    canvas_->Select(-1);
    canvas_->ReportChanged();
    ShowSelection();
}

void TfrmReportDesigner::SetZoom(double zoom) {
    // A difference below 0.00001 counts as the same zoom, so rounding in a computed zoom does not
    // make the canvas set it again.
    if (std::abs(zoom - canvas_->Zoom()) >= 0.00001)
        canvas_->SetZoom(zoom);
}

void TfrmReportDesigner::ZoomToPageWidth() {
    // At zoom 1 a millimetre takes 96 / 25.4 pixels, that is 96 pixels to the inch, and 40 pixels
    // stay free beside the page. Paper 210 mm wide needs about 794 pixels, so a viewport of 437
    // gives (437 - 40) / 794, or a zoom of about 0.5.
    SetZoom((scroll_->viewport()->width() - 40) / (report_.PaperWidth * 96 / 25.4));
}

void TfrmReportDesigner::SetShowRulers(bool show) {
    canvas_->SetShowRulers(show);
}

void TfrmReportDesigner::SetShowGrid(bool show) {
    canvas_->SetShowGrid(show);
}

void TfrmReportDesigner::SetSnapToGrid(bool snap) {
    canvas_->SetSnapToGrid(snap);
}

void TfrmReportDesigner::SetGridSize(double millimetres) {
    canvas_->SetGridSize(millimetres);
}

// Moves the inspector out of the splitter into the container, which becomes its parent and so
// deletes it along with itself. Null only hides it where it is.
void TfrmReportDesigner::PlaceInspector(QWidget* container) {
    if (!container) {
        inspector_->hide();
        return;
    }
    // A widget can have only one layout, so one that the container already has is used again.
    auto* layout = container->layout() ? container->layout() : new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inspector_);
    // Undoes the hide of an earlier call with null.
    inspector_->show();
}

// Makes the container the tree's parent, as PlaceInspector does for the inspector, but the
// container must not be null here.
void TfrmReportDesigner::PlaceDataTree(QWidget* container) {
    // Its place has a caption of its own.
    tree_->setHeaderHidden(true);
    auto* layout = container->layout() ? container->layout() : new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);
}

namespace {

// In pixels, between the pages and around them; it does not grow with the zoom.
constexpr int kPageGap = 12;

/// The pages of a prepared report one below the other; each paint draws only the pages that it touches. The pages
/// are scrolled by hand, as a widget of all of them would be taller than a widget can be in a long report.
class TPreviewPages : public QAbstractScrollArea {
public:
    // Both references are to members of the preview, so a new report or zoom is seen here without
    // being passed again, but the scroll ranges are right only after Relayout.
    TPreviewPages(const TPreparedReport& prepared, const double& pixelsPerMm, QWidget* parent)
        : QAbstractScrollArea(parent), prepared_(prepared), pixelsPerMm_(pixelsPerMm) {
        viewport()->setBackgroundRole(QPalette::Mid);
        viewport()->setAutoFillBackground(true);
        verticalScrollBar()->setSingleStep(40);
        horizontalScrollBar()->setSingleStep(40);
    }

    QSize PageSize() const {
        // Cut to whole pixels, so 297 mm at 3.78 pixels per mm give 1122 and not 1122.66. Layout
        // and painting both take the size from here and so agree on where each page lies.
        return {int(prepared_.PaperWidth * pixelsPerMm_), int(prepared_.PaperHeight * pixelsPerMm_)};
    }
    /// In the pages' own coordinates, before scrolling.
    QRect PageRect(int page) const {
        const QSize size = PageSize();
        // With pages 1000 pixels high, page 0 starts at 12 and page 1 at 12 + 1012 = 1024.
        return {kPageGap, kPageGap + page * (size.height() + kPageGap), size.width(), size.height()};
    }
    void Relayout() {
        const QSize size = PageSize();
        const qint64 count = prepared_.PageCount();
        // Counted in 64 bits, as the pages of a long report can be higher together than an int
        // holds; the range is then cut to what a scroll bar takes. Three pages of 1000 pixels make
        // 12 + 3 * 1012 = 3048, so a viewport of 800 scrolls up to 2248.
        const qint64 height = count == 0 ? 0 : kPageGap + count * (size.height() + kPageGap);
        const int width = size.width() + 2 * kPageGap;
        verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - viewport()->height(), 0, INT_MAX)));
        verticalScrollBar()->setPageStep(viewport()->height());
        horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        viewport()->update();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        // The ranges depend on the size of the viewport, so they are worked out again after each
        // resize.
        Relayout();
    }
    // Painting reads the scroll bars itself, so a scroll needs no more than a repaint.
    void scrollContentsBy(int, int) override { viewport()->update(); }
    void paintEvent(QPaintEvent* event) override {
        const int step = PageSize().height() + kPageGap;
        // A step no larger than the gap means pages without height; leaving here also keeps the
        // divisions below from a step of zero.
        if (step <= kPageGap || prepared_.PageCount() == 0)
            return;
        QPainter painter(viewport());
        const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
        // A page narrower than the window stands in its middle.
        const int left = std::max(0, (viewport()->width() - PageSize().width() - 2 * kPageGap) / 2);
        painter.translate(left - offset.x(), -offset.y());
        // The part to repaint, brought back from the window to the pages' coordinates by undoing
        // the translation above.
        const QRect seen = event->rect().translated(offset - QPoint(left, 0));
        // The first and last page that the part can touch. With a step of 1012, a part from 1500
        // to 2300 gives (1500 - 12) / 1012 = 1 and 2300 / 1012 = 2. The limits keep the gap above
        // page 0 and the space below the last page from naming pages that do not exist.
        const int first = std::max(0, (seen.top() - kPageGap) / step);
        const int last = std::min(prepared_.PageCount() - 1, seen.bottom() / step);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (int page = first; page <= last; ++page) {
            const QRect paper = PageRect(page);
            // The paper stays white in a dark theme too, as it prints.
            painter.fillRect(paper, Qt::white);
            painter.setPen(palette().color(QPalette::Dark));
            // The frame runs one pixel outside the paper on all sides, so it covers nothing of the
            // page.
            painter.drawRect(paper.adjusted(-1, -1, 0, 0));
            // Each page is painted from its own top left corner and clipped to its paper. The
            // restore takes back the shift, the clip and the pen, without which the next page
            // would be placed from this one.
            painter.save();
            painter.translate(paper.topLeft());
            painter.setClipRect(QRect(QPoint(0, 0), paper.size()));
            painter.setPen(Qt::black);
            prepared_.Paint(painter, page, pixelsPerMm_);
            painter.restore();
        }
    }

private:
    const TPreparedReport& prepared_;
    const double& pixelsPerMm_;
};

} // namespace

TfrmReportPreview::TfrmReportPreview(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    bar->setObjectName("tbPreview");
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* print = bar->addAction(QIcon::fromTheme("document-print"), Lang("langPrint", "Print..."));
    print->setObjectName("aPreviewPrint");
    Connect(print, &QAction::triggered, this, [this] {
        // Looked at when the action is triggered, so the owner may set OnPrint after the preview
        // is built.
        if (OnPrint)
            OnPrint();
    });
    QAction* pdf = bar->addAction(QIcon::fromTheme("document-export"), Lang("langExportToPDF", "Export to PDF..."));
    pdf->setObjectName("aPreviewExportPdf");
    Connect(pdf, &QAction::triggered, this, [this] { AskAndExport(); });
    bar->addSeparator();
    counter_ = new QLabel(bar);
    counter_->setObjectName("PageCounter");
    bar->addWidget(counter_);
    layout->addWidget(bar);
    pages_ = new TPreviewPages(prepared_, pixelsPerMm_, this);
    pages_->setObjectName("PreviewPages");
    layout->addWidget(pages_, 1);
}

QRect TfrmReportPreview::PageRect(int page) const {
    // The class of the page view is known only in this file; the cast holds because the
    // constructor puts a TPreviewPages into pages_.
    return static_cast<TPreviewPages*>(pages_)->PageRect(page);
}

void TfrmReportPreview::PrepareAndShow() {
    // Pages of an earlier run would pass for the rows that could not be read now.
    prepared_ = {};
    ShowPages();
    // Without a designer the preview stays empty. If Prepare throws, the empty view and a count of
    // 0 are already on show.
    if (designer_)
        prepared_ = designer_->Prepare();
    ShowPages();
}

void TfrmReportPreview::ZoomToWidth() {
    // Leaves 50 pixels for the gaps and some room to spare: a viewport of 680 and paper 210 mm
    // wide give 630 / 210 = 3 pixels per mm. In a very narrow window the scale stops at 0.5, and
    // the page is scrolled sideways.
    pixelsPerMm_ = std::max(0.5, (pages_->viewport()->width() - 50) / prepared_.PaperWidth);
    ShowPages();
}

// Has to run after a change of prepared_ or pixelsPerMm_, as the page view does not notice either
// by itself.
void TfrmReportPreview::ShowPages() {
    static_cast<TPreviewPages*>(pages_)->Relayout();
    counter_->setText(Format(Lang("langPagesCount", "Pages: %d"), prepared_.PageCount()));
}

void TfrmReportPreview::ExportToPdf(const QString& fileName) const {
    TOutputFile file(fileName, TWriteMode::Replace);
    {
        // The writer holds a pointer to the file, so the block ends it before the file is closed.
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setCreator("Morvane");
        prepared_.Print(writer, fileName);
    }
    file.Close();
}

void TfrmReportPreview::AskAndExport() {
    const TFileRequest request{.Kind = fdSave,
                               .Filter = Lang("langPortableDocs", "Portable documents") + " (*.pdf)|*.pdf",
                               .DefaultExt = "pdf"};
    // A cancelled dialog gives no answer, and then nothing is written.
    if (const auto answer = Dialogs().ChooseFile(request))
        ExportToPdf(answer->FileName);
}

} // namespace morvane
