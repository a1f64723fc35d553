/*
 * Drives the chart export wizard in two ways: as an object whose setters and size boxes are used
 * directly, and through ExportChart, whose modal window DriveModal hands to a callback. The
 * fixture supplies one 400 by 300 chart and a scratch folder. Shell().Open is replaced before an
 * export, so the tests see whether a written file is opened or only reported in a message.
 */
#include "platform/data/memory_table.h"
#include "support/gui_test.h"
#include "tools/charts/data_chart.h"
#include "tools/charts/diagram_wizard.h"

#include <QChart>
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>

namespace morvane {
namespace {

class DiagramWizard : public TGuiTest {
protected:
    DiagramWizard() {
        chart_.resize(400, 300);
        RebuildChart(chart_, data_, {"SALES"}, {});
    }

    TMemoryTable data_{{{"SALES", ftInteger}}, {{TValue(qint64(5))}, {TValue(qint64(8))}}};
    QChart chart_;
    TScratchFolder out_;
};

TEST_F(DiagramWizard, ProposesNamesAndKeepsTheRatio) {
    TfmDiagramWizard wizard;
    wizard.SetChart(&chart_);
    wizard.ProposeFileName("ORDERS");
    wizard.SetFolder("/out");
    EXPECT_EQ(wizard.FileName(), "/out/ORDERS.bmp");
    wizard.SelectFormat(5);
    EXPECT_EQ(wizard.FileName(), "/out/ORDERS.png");
    wizard.SetFileName("/x/chart1.gif");
    wizard.SelectFormat(2);
    EXPECT_EQ(wizard.FileName(), "/x/chart1.gif");
    EXPECT_EQ(wizard.FormatCode(), 2);
    // A blank folder falls back to the home directory, while the base name and extension stay.
    wizard.SetFolder(" ");
    EXPECT_EQ(wizard.FileName(), QDir::homePath() + "/chart1.gif");

    ShowActive(wizard);
    wizard.SetFileName(" ");
    QCoreApplication::processEvents();
    Settle();
    EXPECT_FALSE(Button(wizard, "Next >").isEnabled());
    wizard.SetFileName(out_.Path("chart.png"));
    Settle();
    EXPECT_TRUE(Button(wizard, "Next >").isEnabled());
    Screenshots(wizard, "diagram_wizard_begin");

    EXPECT_EQ(wizard.WidthBox().value(), 400);
    EXPECT_EQ(wizard.HeightBox().value(), 300);
    // setValue alone stands for typing; WidthEdited then applies the ratio. The chart is 400 by
    // 300, so 800 * 300 / 400 gives 600.
    wizard.WidthBox().setValue(800);
    wizard.WidthEdited();
    EXPECT_EQ(wizard.HeightBox().value(), 600);
    wizard.KeepRatioBox().setChecked(false);
    wizard.HeightBox().setValue(111);
    wizard.HeightEdited();
    EXPECT_EQ(wizard.WidthBox().value(), 800);
    // A ratio that carries a side past what the box holds stops at the most it holds.
    wizard.KeepRatioBox().setChecked(true);
    // 2147483647 * 3 / 4 is 1610612735.25, cut to a whole number. The ratio is still the chart's
    // own, not the 800 to 111 left in the boxes.
    wizard.WidthBox().setValue(std::numeric_limits<int>::max());
    wizard.WidthEdited();
    EXPECT_EQ(wizard.HeightBox().value(), 1610612735);
    // Here 4 / 3 of the largest int would overflow, so the width stops at that int.
    wizard.HeightBox().setValue(std::numeric_limits<int>::max());
    wizard.HeightEdited();
    EXPECT_EQ(wizard.WidthBox().value(), std::numeric_limits<int>::max());
}

TEST_F(DiagramWizard, ReadyWritesAndOpensTheFile) {
    QStringList opened;
    Shell().Open = [&opened](const QString& file) {
        opened << file;
        return true;
    };
    const QString file = out_.Path("sales.png");
    DriveModal([&] { ExportChart(&chart_, "sales", out_.Path()); },
               [&](QWidget& window) {
                   auto& wizard = static_cast<TfmDiagramWizard&>(window);
                   window.resize(800, 600);
                   wizard.SelectFormat(5);
                   EXPECT_EQ(wizard.FileName(), file);
                   Click(window, "Next >");
                   wizard.OpenBox().setChecked(true);
                   Screenshots(window, "diagram_wizard_finish");
                   Click(window, "Ready");
                   EXPECT_TRUE(window.isVisible());
               });
    // The picture takes the chart's size, although the wizard's window was resized to 800 by 600.
    EXPECT_EQ(QImage(file).size(), QSize(400, 300));
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_EQ(dialogs_.Messages, QStringList()) << "the opened file tells where it is";
    // A null chart must simply return: no DriveModal stands by here to answer a window.
    ExportChart(nullptr, "none", out_.Path());
}

TEST_F(DiagramWizard, ReadyWithoutOpeningTellsWhereTheFileWent) {
    Shell().Open = [](const QString&) {
        ADD_FAILURE() << "nothing to open";
        return true;
    };
    // No format is selected in this test, so the proposed name keeps the bmp extension.
    const QString file = out_.Path("sales.bmp");
    DriveModal([&] { ExportChart(&chart_, "sales", out_.Path()); },
               [&](QWidget& window) {
                   Click(window, "Next >");
                   Click(window, "Ready");
                   EXPECT_TRUE(window.isVisible());
                   Click(window, "Cancel");
               });
    EXPECT_FALSE(QImage(file).isNull());
    EXPECT_EQ(dialogs_.Messages.value(0), "The diagram has been exported to \"" + file + "\".");
}

} // namespace
} // namespace morvane
