#include "gui/manager/dba_form_manager.h"
#include "metadata/profiles/profile.h"
#include "metadata/profiles/profile_storage.h"
#include "platform/widgets/check_combo_box.h"
#include "platform/widgets/property_grid.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/charts/diagram_viewer.h"
#include "tools/charts/diagram_wizard.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>

namespace morvane {
namespace {

class DiagramViewer : public TGuiTest {
protected:
    void SetUp() override {
        RegisterDiagramViewer(forms_.Factories);
        forms_.Factories.ExportDataSet = [this](TDataSet&, const TExportDataSetRequest& request) {
            exported_ = request;
            return true;
        };
    }
    void TearDown() override {
        forms_.ForEachChild([](TfmChild& window) { window.CloseWindow(); });
        QApplication::processEvents();
    }
    TfmDiagramViewer& Open(const QString& table) {
        auto* window = static_cast<TfmDiagramViewer*>(forms_.OpenDatabaseWindow("DiagramViewer", db_.Database()));
        window->SetCurrentObject(db_.Table(table));
        EXPECT_FALSE(static_cast<TfmChild*>(window)->GetImage().isNull());
        return *window;
    }
    static void Tick(TCheckComboBox& fields, const QString& name) {
        for (int index = 0; index < fields.count(); ++index) {
            if (fields.itemText(index) == name)
                fields.SetChecked(index, true);
        }
    }

    TASATestDatabase db_{"CREATE TABLE sales (name VARCHAR(20), sales INT, qty INT, note LONG VARCHAR)\nGO\n"
                         "INSERT INTO sales VALUES ('north', 120, 7, 'x'), ('south', 80, 12, 'y')\nGO\n"
                         "CREATE TABLE words (word VARCHAR(20))\nGO\nCOMMIT"};
    TDBAFormManager forms_;
    TExportDataSetRequest exported_;
    TScratchFolder out_;
};

TEST_F(DiagramViewer, ChartsTheTickedColumnsAndExportsThem) {
    TfmDiagramViewer& window = Open("sales");
    window.resize(800, 600);
    ShowActive(window);
    ASSERT_EQ(window.Fields().count(), 2);
    EXPECT_EQ(window.Fields().DisplayText(), "(None of fields are selected)");
    EXPECT_FALSE(window.CanExportImage());
    Tick(window.Fields(), "sales");
    EXPECT_EQ(window.Chart().series().size(), 1);
    EXPECT_EQ(static_cast<QAbstractBarSeries*>(window.Chart().series().front())->count(), 2)
        << "one colour for each point";
    Tick(window.Fields(), "qty");
    EXPECT_EQ(window.Fields().DisplayText(), "sales, qty");
    window.Properties().SetValue("LabelsSource", 1);
    window.Properties().Save();
    window.Rebuild();
    EXPECT_EQ(window.Settings().LabelsField, "name");
    EXPECT_EQ(window.Chart().series().size(), 1);
    Screenshots(window, "diagram_viewer");

    window.Settings().SeriesKind = skPie;
    window.Settings().ShowMarks = false;
    window.Rebuild();
    ASSERT_EQ(window.Chart().series().size(), 2);
    for (QAbstractSeries* series : window.Chart().series())
        EXPECT_FALSE(static_cast<QPieSeries*>(series)->slices().front()->isLabelVisible());
    EXPECT_TRUE(window.CanExportImage());
    window.ExportDataAction().OnExecute();
    EXPECT_EQ(exported_.ColumnNames, QStringList({"name", "sales", "qty"}));
    EXPECT_EQ(exported_.RecordCount, 2);
    EXPECT_EQ(exported_.InitialFolder, "") << "without a profile";

    const TOwned<TMetaStorage> storage = Create<TMetaStorage>();
    TDBAProfile& profile = *storage->AddProfile();
    profile.GetProfileOptions().Dirs.ExportDir = out_.Path();
    forms_.FindProfile = [&](const TMetaDatabase&) { return &profile; };
    window.ExportDataAction().OnExecute();
    EXPECT_EQ(exported_.InitialFolder, out_.Path());
    // The picture is proposed there too, under the object's name.
    QString proposed;
    DriveModal([&] { window.ExportImageAction().OnExecute(); },
               [&](QWidget& wizard) {
                   proposed = static_cast<TfmDiagramWizard&>(wizard).FileName();
                   Click(wizard, "Cancel");
               });
    EXPECT_EQ(proposed, out_.Path("sales.bmp"));
    forms_.FindProfile = {};
}

TEST_F(DiagramViewer, LabelsOfShortBarsStandAboveThemInTheTextColour) {
    db_.Run("CREATE TABLE few (name VARCHAR(20), amount INT)\nGO\n"
            "INSERT INTO few VALUES ('large', 950), ('small', 3), ('medium', 400)\nGO\nCOMMIT");
    db_.Load();
    for (const bool eachPoint : {true, false}) {
        TfmDiagramViewer& window = Open("few");
        window.resize(800, 600);
        ShowActive(window);
        window.Settings().ColorEachPoint = eachPoint;
        window.Settings().SeriesKind = skBar;
        Tick(window.Fields(), "amount");
        window.Rebuild();
        Settle();
        auto* bars = static_cast<QAbstractBarSeries*>(window.Chart().series().front());
        EXPECT_EQ(bars->labelsPosition(), QAbstractBarSeries::LabelsOutsideEnd);
        for (QBarSet* set : bars->barSets())
            EXPECT_EQ(set->labelColor(), window.Chart().legend()->labelColor());
        Screenshots(window, eachPoint ? "diagram_viewer_short_bars" : "diagram_viewer_short_bars_one_colour");
        window.CloseWindow();
        QApplication::processEvents();
    }
}

TEST_F(DiagramViewer, PieLabelsStayInsideTheChart) {
    db_.Run("CREATE TABLE shares (name VARCHAR(20), amount INT)\nGO\n"
            "INSERT INTO shares VALUES ('a longer slice name', 950), ('small', 3), ('medium', 400)\nGO\nCOMMIT");
    db_.Load();
    TfmDiagramViewer& window = Open("shares");
    window.resize(800, 600);
    ShowActive(window);
    window.Settings().SeriesKind = skPie;
    Tick(window.Fields(), "amount");
    window.Properties().SetValue("LabelsSource", 1);
    window.Properties().Save();
    window.Rebuild();
    Settle();
    Screenshots(window, "diagram_viewer_pie");
    // Qt cuts a label short where it would pass the plot area: the room right of the pie's arms holds the longest.
    auto* pie = static_cast<QPieSeries*>(window.Chart().series().front());
    const QRectF room = window.Chart().plotArea();
    const double radius = std::min(room.width(), room.height()) / 2 * pie->pieSize();
    for (QPieSlice* slice : pie->slices()) {
        const double free = room.right() - (room.center().x() + radius * (1 + slice->labelArmLengthFactor()));
        EXPECT_GT(free, QFontMetrics(slice->labelFont()).horizontalAdvance(slice->label()))
            << slice->label().toStdString();
    }
    window.CloseWindow();
}

TEST_F(DiagramViewer, TableWithoutNumbersOffersNothingToExport) {
    TfmDiagramViewer& window = Open("words");
    EXPECT_EQ(window.Fields().count(), 0);
    EXPECT_FALSE(window.CanExportData());
    EXPECT_FALSE(window.CanExportImage());
}

TEST_F(DiagramViewer, TheRowsOfThePropertyGridRedrawTheChartAsTheyChange) {
    TfmDiagramViewer& window = Open("sales");
    window.resize(800, 600);
    ShowActive(window);
    Tick(window.Fields(), "sales");
    Tick(window.Fields(), "qty");
    auto* type = qobject_cast<QComboBox*>(window.Properties().Editor("ChartType"));
    ASSERT_TRUE(type);
    type->setCurrentIndex(type->findText("Pie"));
    Settle();
    ASSERT_EQ(window.Chart().series().size(), 2);
    auto* marks = qobject_cast<QCheckBox*>(window.Properties().Editor("ShowMarks"));
    ASSERT_TRUE(marks);
    marks->setChecked(false);
    Settle();
    for (QAbstractSeries* series : window.Chart().series())
        EXPECT_FALSE(static_cast<QPieSeries*>(series)->slices().front()->isLabelVisible());
    type->setCurrentIndex(type->findText("Line"));
    Settle();
    auto* x = qobject_cast<QLineEdit*>(window.Properties().Editor("XAxis"));
    ASSERT_TRUE(x);
    TypeInto(*x, "Cities");
    Settle();
    QAbstractAxis* bottom = window.Chart().axes(Qt::Horizontal).value(0);
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->titleText(), "Cities");
    EXPECT_TRUE(bottom->isTitleVisible());
    // A title cleared to nothing takes the axis title away.
    TypeInto(*x, "");
    Settle();
    bottom = window.Chart().axes(Qt::Horizontal).value(0);
    EXPECT_FALSE(bottom->isTitleVisible() && !bottom->titleText().isEmpty());
    auto* labels = qobject_cast<QComboBox*>(window.Properties().Editor("LabelsSource"));
    ASSERT_TRUE(labels);
    labels->setCurrentIndex(labels->findText("name"));
    Settle();
    EXPECT_EQ(window.Settings().LabelsField, "name");
    // "(none)" after a field leaves the points without labels.
    labels->setCurrentIndex(0);
    Settle();
    EXPECT_EQ(window.Settings().LabelsField, "");
}

} // namespace
} // namespace morvane
