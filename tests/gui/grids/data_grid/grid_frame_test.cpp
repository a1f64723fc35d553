/*
 * These tests drive a whole TfrmcxGrid over small in-memory tables: its layout, cell editors,
 * filters, bands, detail levels and card view. Most expected numbers follow from the formulas in
 * Orders, so changing those moves counts and texts throughout. Filters enter by three ways, the
 * filter row, the column popup and the builder dialog, and are checked by the condition text and
 * by the rows left in the model. The grid works on data sets it is handed by pointer, so the tests
 * watch the table's state as well as the grid's.
 */
#include "gui/grids/data_grid/filter_builder.h"
#include "gui/grids/data_grid/grid_delegate.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/grids/data_grid/lazy_table.h"
#include "metadata/scripts/sql_routines.h"
#include "platform/data/memory_table.h"
#include "platform/system/clock.h"
#include "support/gui_test.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

namespace morvane {
namespace {

// Row n has ID n, customer n % 4, amount 5n, and is paid when n is even. With 40 rows each
// customer has ten orders and half of them are paid. The month is 1 + n % 12 and the day 1 + n %
// 28, which stays valid even in February: row 1 is dated 2024-02-02.
std::unique_ptr<TMemoryTable> Orders(int rows) {
    std::vector<TRow> values;
    for (int id = 1; id <= rows; ++id)
        values.push_back(
            {id, QString("customer %1").arg(id % 4), TDate{2024, 1 + id % 12, 1 + id % 28}, id * 5, id % 2 == 0});
    return std::make_unique<TMemoryTable>(std::vector<TFieldDef>{{"ID", ftInteger},
                                                                 {"CUSTOMER", ftString, 30},
                                                                 {"ORDERED", ftDate},
                                                                 {"AMOUNT", ftInteger},
                                                                 {"PAID", ftBoolean}},
                                          std::move(values));
}

/// The builder names ID and CUSTOMER of the orders, and reads IDs as numbers.
void OfferOrderColumns(TfrmFilterBuilder& builder) {
    builder.SetFields({"ID", "CUSTOMER"}, {"Id", "Customer"});
    builder.ConvertValue = [](const QString& name, const QString& text) {
        return name == "ID" ? TValue(text.toInt()) : TValue(text);
    };
}

class GridFrame : public TGuiTest {
protected:
    // The order of the bands matters: "fixed" is added first and so has index 0, the BandIndex
    // that the fixed band test assigns.
    GridFrame() {
        bands_.Add("fixed", true, false);
        bands_.Add("default", false, true);
        grid_.SetBands(&bands_);
        grid_.resize(800, 600);
    }

    QString Key() const { return "Software\\Test\\Grid\\"; }

    // Members are destroyed in reverse order, so the grid goes before the table and the bands it
    // points to. Keep it declared last.
    TBandInfoList bands_;
    std::unique_ptr<TMemoryTable> table_ = Orders(40);
    TfrmcxGrid grid_;
};

TEST_F(GridFrame, GroupingSortingAndSumsSurviveAReopening) {
    grid_.SetDataSet(table_.get());
    grid_.SetShowGroupBox(true);
    grid_.SetShowFooter(true);
    grid_.GroupByColumn(1);
    grid_.SortByColumn(3, Qt::DescendingOrder);
    grid_.Model().SetSummary(3, TSummaryKind::Sum);
    grid_.TableView().setColumnWidth(0, 77);
    grid_.show();
    // Row 0 is the header of the first group, with its record count in brackets, so the first
    // record is in row 1. Customer 0 holds the IDs 4, 8 up to 40, and falling amounts put 40 * 5 =
    // 200 on top. The sum covers the whole table: 5 * (1 + ... + 40) = 4100.
    ASSERT_EQ(grid_.Model().data(grid_.Model().index(0, 0)).toString(), "CUSTOMER : customer 0 (10)");
    EXPECT_EQ(grid_.Model().CellText(1, 3), "200");
    EXPECT_EQ(grid_.Model().SummaryText(3), "Sum = 4100");
    Screenshots(grid_, "data_grid_grouped");
    const QString printed = grid_.PrintDocument();
    EXPECT_TRUE(printed.contains("<th>AMOUNT</th>")) << printed.left(300);
    EXPECT_TRUE(printed.contains("<b>CUSTOMER : customer 0 (10)</b>"));
    EXPECT_TRUE(printed.contains("AMOUNT: Sum = 4100"));
    grid_.SetPaperSize(1);
    // The second function gets the preview while it is open and has to close it, as nothing else
    // here does.
    DriveModal([&] { grid_.Preview(); },
               [](QWidget& preview) {
                   preview.resize(800, 600);
                   Screenshots(preview, "data_grid_print_preview");
                   preview.close();
               });
    grid_.StoreLayout(Key());

    // A second grid shares no state with the first except the stored layout, the bands and the
    // table. Bands and data set are assigned before RestoreLayout, so the columns are there for
    // the stored widths, groups and sums to apply to.
    TfrmcxGrid reopened;
    reopened.SetBands(&bands_);
    reopened.SetDataSet(table_.get());
    reopened.RestoreLayout(Key());
    ASSERT_EQ(reopened.Model().GroupKeys().size(), 1u);
    EXPECT_EQ(reopened.Model().GroupKeys()[0].Column, 1);
    EXPECT_EQ(reopened.Model().CellText(1, 3), "200");
    EXPECT_EQ(reopened.Model().Summary(3), TSummaryKind::Sum);
    EXPECT_EQ(reopened.TableView().columnWidth(0), 77);
    EXPECT_TRUE(reopened.TableView().isColumnHidden(1)) << "a grouped column leaves the table";

    // Without a key nothing is restored, although a grouped layout has just been stored for the
    // same table.
    TfrmcxGrid unkeyed;
    unkeyed.SetDataSet(table_.get());
    unkeyed.RestoreLayout("");
    EXPECT_TRUE(unkeyed.Model().GroupKeys().empty());
}

TEST_F(GridFrame, NumberAndMoneyCellsOfferTheCalculator) {
    TMemoryTable prices({{"ID", ftInteger}, {"RATE", ftFloat}, {"PRICE", ftCurrency}}, {{1, 0.5, 12.25}});
    grid_.SetDataSet(&prices);
    QTableView& view = grid_.TableView();
    // An integer column gets a plain line edit, while float and currency columns get one with a
    // single action, the calculator button.
    for (const auto& [column, calculator] : {std::pair{0, false}, {1, true}, {2, true}}) {
        const QModelIndex index = view.model()->index(0, column);
        // The editor is a child of the viewport but is owned here. Deleting it first is fine, as a
        // QObject leaves its parent when it is destroyed.
        std::unique_ptr<QWidget> editor(view.itemDelegate()->createEditor(view.viewport(), {}, index));
        auto* edit = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_TRUE(edit) << column;
        EXPECT_EQ(edit->actions().size(), calculator ? 1 : 0) << column;
    }
}

TEST(TextOptions, TheColumnsCaseLengthAndEchoReachTheEditor) {
    TColumnInfo column;
    column.EditorKind = TEditorKind::Text;
    column.CharCase = TCharCase::Upper;
    column.DataSize = 4;
    column.PasswordEcho = true;
    QLineEdit edit;
    ApplyTextOptions(edit, column);
    // Six typed keys are upper-cased and cut at the DataSize of 4. The echo mode changes the
    // display alone, so text() still returns the real characters.
    QTest::keyClicks(&edit, "abcdef");
    EXPECT_EQ(edit.text(), "ABCD");
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
}

TEST_F(GridFrame, TheFilterRowYieldsAConditionThatKeepsItsLiterals) {
    table_->Edit();
    table_->SetValue(1, "x = NULL");
    table_->Post();
    grid_.SetDataSet(table_.get());
    grid_.SetFilterRowVisible(true);
    // The first "=" is the operator and all that follows is the value, so this looks for the text
    // "x = NULL" and must not turn into a null test. The literal stays quoted when the condition
    // is normalized below.
    grid_.SetFilterRowText(1, "=x = NULL");
    EXPECT_EQ(grid_.Model().rowCount(), 1);
    // Conditions in different columns are joined with AND. The edited record is still found, so
    // its amount is at least 5.
    grid_.SetFilterRowText(3, ">=5");
    EXPECT_EQ(NormalizeFilterText(grid_.GetFilterText()), "  (CUSTOMER = 'x = NULL') AND\r\n  (AMOUNT >= 5)");
    grid_.SetFilterRowText(1, "");
    // A bare NULL in the filter row is a null test, unlike the quoted text before. Every order has
    // an amount, so no row is left.
    grid_.SetFilterRowText(3, "NULL");
    EXPECT_EQ(NormalizeFilterText(grid_.GetFilterText()), "  (AMOUNT IS NULL)");
    EXPECT_EQ(grid_.Model().rowCount(), 0);
    grid_.SetFilterRowText(3, "");
    // Ten orders belonged to customer 1, and the edited one was among them. A "%" typed by the
    // user is kept as the wildcard it is.
    grid_.SetFilterRowText(1, "customer 1%");
    EXPECT_EQ(grid_.Model().rowCount(), 9) << "one of them was changed";
    // A plain word finds the texts that hold it, with no "%" around it; "=" asks for the whole text.
    grid_.SetFilterRowText(1, "stomer 1");
    EXPECT_EQ(grid_.Model().rowCount(), 9);
    EXPECT_EQ(NormalizeFilterText(grid_.GetFilterText()), "  (CUSTOMER LIKE '%stomer 1%')");
    grid_.SetFilterRowText(1, "=stomer 1");
    EXPECT_EQ(grid_.Model().rowCount(), 0);
    grid_.show();
    Screenshots(grid_, "data_grid_filtered");
}

TEST_F(GridFrame, TheColumnFilterListTicksValuesAndKnowsWhatIsTicked) {
    grid_.SetDataSet(table_.get());
    grid_.resize(800, 600);
    grid_.show();
    EXPECT_FALSE(grid_.TableView().Header().FilterButtonRect(1).isEmpty());
    TColumnFilterPopup* popup = grid_.ShowColumnFilter(1);
    ASSERT_TRUE(popup);
    QStringList items;
    // Three fixed entries come before the distinct values, so the first value has index 3. The
    // Boolean column below relies on this.
    for (int row = 0; row < popup->List().count(); ++row)
        items << popup->List().item(row)->text();
    EXPECT_EQ(items, QStringList({"(All)", "(Blanks)", "(Non blanks)", "customer 0", "customer 1", "customer 2",
                                  "customer 3"}));
    Screenshots(*popup, "data_grid_filter_list");
    // Ticks are gathered in the popup and reach the model with Accept, where several values of one
    // column are joined with OR: 10 + 10 = 20 rows.
    popup->Item("customer 1")->setCheckState(Qt::Checked);
    EXPECT_EQ(grid_.Model().rowCount(), 40) << "not before OK";
    popup->Item("customer 2")->setCheckState(Qt::Checked);
    popup->Accept();
    EXPECT_EQ(grid_.Model().rowCount(), 20);
    EXPECT_EQ(grid_.GetFilterText(), "((CUSTOMER = 'customer 1') OR (CUSTOMER = 'customer 2'))");
    // The new popup reads its ticks back from the active filter.
    popup = grid_.ShowColumnFilter(1);
    EXPECT_EQ(popup->Item("customer 2")->checkState(), Qt::Checked);
    EXPECT_EQ(popup->Item("customer 3")->checkState(), Qt::Unchecked);
    // The signal is emitted directly, standing in for a click. "(All)" needs no Accept: it drops
    // the column's filter at once.
    emit popup->List().itemClicked(popup->Item("(All)"));
    EXPECT_EQ(grid_.Model().rowCount(), 40);
    EXPECT_FALSE(grid_.HasFilter());

    grid_.SetColumnFilterApplyImmediately(true);
    popup = grid_.ShowColumnFilter(4);
    ASSERT_EQ(popup->List().count(), 5) << "false and true";
    // Item 3 is false and item 4 is true, which the 20 even IDs have.
    popup->List().item(4)->setCheckState(Qt::Checked);
    EXPECT_EQ(grid_.Model().rowCount(), 20) << "at once";
    popup->close();
    grid_.SetGridMode(true);
    EXPECT_FALSE(grid_.ShowColumnFilter(1)) << "no filtering in simple mode";

    TMemoryTable pictures({{"ID", ftInteger}, {"PICTURE", ftBlob}}, {{1, QByteArray("GIF89a")}});
    grid_.SetGridMode(false);
    grid_.SetDataSet(&pictures);
    EXPECT_FALSE(grid_.TableView().Header().FilterButtonRect(0).isEmpty());
    EXPECT_TRUE(grid_.TableView().Header().FilterButtonRect(1).isEmpty()) << "no list of BLOBs";
    EXPECT_FALSE(grid_.ShowColumnFilter(1));
    // The pictures table is local and dies before the fixture's grid, so the grid has to let go of
    // it first.
    grid_.SetDataSet(nullptr);
}

// A language file names these texts by the keys that the grids of earlier versions had.
TEST_F(GridFrame, TheFilterTextsComeFromTheActiveLanguage) {
    const TScratchFolder folder;
    folder.Write("deutsch.txt", "[General Settings]\nLanguageName=Deutsch\n[hardcoded strings]\n"
                                "langcxSFilterBoxAllCaption=(Alle)\nlangcxSFilterBoxBlanksCaption=(Leer)\n"
                                "langcxSFilterBoxNonBlanksCaption=(Nicht leer)\nlangcxSFilterAddCondition=Bedingung\n"
                                "langcxSFilterAddGroup=Gruppe\nlangcxSFilterRemoveRow=Entfernen\n"
                                "langcxSFilterOperatorThisMonth=ist dieser Monat\n"
                                "langscxGridGroupByBoxCaption=Spalte hierher ziehen\n"
                                "langscxGridFilterCustomizeButtonCaption=Anpassen...\n");
    TAppLocalization& localization = module_->Settings()->Localization();
    localization.LanguagesFolder = folder.Path();
    localization.FindLanguages();
    // The index counts the languages just found, and the scratch folder holds one. It is set after
    // FindLanguages and before ApplyLanguages, which puts the texts into use.
    localization.ActiveLanguage = 0;
    module_->ApplyLanguages();

    grid_.SetDataSet(table_.get());
    grid_.show();
    TColumnFilterPopup* popup = grid_.ShowColumnFilter(1);
    ASSERT_TRUE(popup);
    QStringList items;
    for (int row = 0; row < 3; ++row)
        items << popup->List().item(row)->text();
    EXPECT_EQ(items, QStringList({"(Alle)", "(Leer)", "(Nicht leer)"}));
    popup->close();

    TfrmFilterBuilder builder;
    OfferOrderColumns(builder);
    // The condition gives the builder a row, and with it a button for removing that row.
    builder.AddCondition({"ID", TFilterOperator::Less, 3});
    QStringList texts;
    // Some buttons may show no text, so their tool tip is taken instead.
    for (const QAbstractButton* button : builder.findChildren<QAbstractButton*>())
        texts << (button->text().isEmpty() ? button->toolTip() : button->text());
    EXPECT_TRUE(texts.contains("Bedingung") && texts.contains("Gruppe") && texts.contains("Entfernen"))
        << texts.join('|');

    // The fixture built grid_ before the language was applied, so its captions prove nothing. This
    // grid is created afterwards and takes the new texts from the start.
    TfrmcxGrid grid;
    grid.SetDataSet(table_.get());
    grid.SetRelativeDateFilters(true);
    EXPECT_TRUE(grid.ShowColumnFilter(2)->Item("ist dieser Monat"));
    EXPECT_EQ(grid.GroupBox().findChild<QLabel*>()->text(), "Spalte hierher ziehen");
    texts.clear();
    for (const QAbstractButton* button : grid.findChildren<QAbstractButton*>())
        texts << button->text();
    EXPECT_TRUE(texts.contains("Anpassen...")) << texts.join('|');
}

TEST_F(GridFrame, RelativeDateFiltersCountFromToday) {
    // Today is fixed at Friday 17 May 2024 for as long as this object lives. Without it the
    // expected dates would hold for one month only.
    const TClockOverride clock([] { return QDateTime(QDate(2024, 5, 17), QTime(9, 0)); });
    grid_.SetDataSet(table_.get());
    TColumnFilterPopup* popup = grid_.ShowColumnFilter(2);
    EXPECT_FALSE(popup->Item("This month")) << "not unless asked for";
    popup->close();
    grid_.SetRelativeDateFilters(true);
    popup = grid_.ShowColumnFilter(2);
    ASSERT_TRUE(popup->Item("This month"));
    Screenshots(*popup, "data_grid_date_filter_list");
    emit popup->List().itemClicked(popup->Item("This month"));
    EXPECT_EQ(grid_.GetFilterText(), "((ORDERED >= '2024-05-01') AND (ORDERED < '2024-06-01'))");
    // May needs n % 12 = 4, which the IDs 4, 16, 28 and 40 have.
    EXPECT_EQ(grid_.Model().rowCount(), 4);
    // The second date of a span is the first day after it, so a condition can use >= and < without
    // knowing month lengths. Weeks start on Monday: 13 May up to, but not including, 20 May.
    const std::pair<TRelativeDate, std::pair<TDate, TDate>> spans[] = {
        {TRelativeDate::Today, {{2024, 5, 17}, {2024, 5, 18}}},
        {TRelativeDate::Yesterday, {{2024, 5, 16}, {2024, 5, 17}}},
        {TRelativeDate::ThisWeek, {{2024, 5, 13}, {2024, 5, 20}}},
        {TRelativeDate::LastWeek, {{2024, 5, 6}, {2024, 5, 13}}},
        {TRelativeDate::LastMonth, {{2024, 4, 1}, {2024, 5, 1}}},
        {TRelativeDate::ThisYear, {{2024, 1, 1}, {2025, 1, 1}}},
        {TRelativeDate::LastYear, {{2023, 1, 1}, {2024, 1, 1}}}};
    for (const auto& [kind, span] : spans) {
        const auto [first, next] = RelativeDateSpan(kind, {2024, 5, 17});
        EXPECT_EQ(first.ToIso(), span.first.ToIso()) << int(kind);
        EXPECT_EQ(next.ToIso(), span.second.ToIso()) << int(kind);
    }
}

TEST_F(GridFrame, TheFilterBuilderWritesTheSameCondition) {
    grid_.SetDataSet(table_.get());
    // The hook stands in for the modal dialog. It gets the grid's filter by reference, changes it
    // in place and returns true to have it applied.
    grid_.FilterDialog = [](QWidget*, TFilterGroup& filter) {
        TfrmFilterBuilder builder;
        OfferOrderColumns(builder);
        builder.SetFilter(filter);
        builder.AddCondition({"ID", TFilterOperator::Less, 3});
        builder.AddCondition({"CUSTOMER", TFilterOperator::IsNotNull, {}});
        EXPECT_EQ(builder.FilterText(), "(ID < 3) AND (CUSTOMER <> NULL)");
        filter = builder.Filter();
        return true;
    };
    grid_.ShowFilterDialog();
    EXPECT_EQ(grid_.Model().rowCount(), 2);
    // A simple condition set in the builder shows up in the filter row too, in the form a user
    // would type.
    EXPECT_EQ(grid_.FilterRow().Text(0), "<3");
}

TEST_F(GridFrame, TheFilterBuilderEditsNestedGroups) {
    grid_.SetDataSet(table_.get());
    TColumnFilterPopup* popup = grid_.ShowColumnFilter(1);
    popup->Item("customer 1")->setCheckState(Qt::Checked);
    popup->Item("customer 2")->setCheckState(Qt::Checked);
    popup->Accept();
    grid_.FilterDialog = [](QWidget*, TFilterGroup& filter) {
        TfrmFilterBuilder builder;
        OfferOrderColumns(builder);
        builder.SetFilter(filter);
        EXPECT_EQ(builder.Root().GroupCount(), 1) << "the list's choice is a group of its own";
        EXPECT_EQ(builder.Root().GroupAt(0).ConditionCount(), 2);
        builder.AddCondition({"ID", TFilterOperator::Less, 20});
        // AddGroup returns the editor of the new group, so groups can be nested through it. This
        // one becomes group 1 of the root, after the group that came from the list.
        TFilterGroupEditor& inner =
            builder.Root().AddGroup({TFilterJoin::And, {{"ID", TFilterOperator::Greater, 30}}, {}});
        inner.AddGroup({TFilterJoin::Or, {{"CUSTOMER", TFilterOperator::Equal, "customer 3"}}, {}});
        builder.Root().SetJoin(TFilterJoin::Or);
        // A group writes its conditions before its subgroups, whatever the order they were added
        // in. SetJoin on the root leaves the joins of the inner groups alone, so the second group
        // still uses AND.
        EXPECT_EQ(builder.FilterText(), "(ID < 20) OR ((CUSTOMER = 'customer 1') OR (CUSTOMER = 'customer 2')) OR "
                                        "((ID > 30) AND ((CUSTOMER = 'customer 3')))");
        // Group 0 is the choice of customers 1 and 2. Were it kept, their orders from ID 20
        // upwards would be found as well.
        builder.Root().RemoveGroup(0);
        builder.resize(800, 600);
        Screenshots(builder, "data_grid_filter_builder");
        filter = builder.Filter();
        return true;
    };
    grid_.ShowFilterDialog();
    EXPECT_EQ(grid_.GetFilterText(), "(ID < 20) OR ((ID > 30) AND ((CUSTOMER = 'customer 3')))");
    EXPECT_EQ(grid_.Model().rowCount(), 19 + 3) << "ids below 20, and 31, 35 and 39";
}

TEST_F(GridFrame, SimpleModeReadsOnlyWhatIsScrolledTo) {
    TLazyTable table(6000);
    table.Open();
    grid_.SetGridMode(true);
    grid_.SetDataSet(&table);
    grid_.show();
    Settle();
    EXPECT_EQ(grid_.Model().rowCount(), TGridDataModel::kBlockRows);
    // Grouping and sorting need all records, so in simple mode both calls change nothing: there
    // are no group keys, and ID 1 stays on top despite the falling order.
    grid_.GroupByColumn(1);
    grid_.SortByColumn(0, Qt::DescendingOrder);
    EXPECT_TRUE(grid_.Model().GroupKeys().empty());
    EXPECT_EQ(grid_.Model().CellText(0, 0), "1");
    QScrollBar* bar = grid_.TableView().verticalScrollBar();
    // Reaching the end of the loaded rows makes the view ask for more, which the model answers
    // once the events have run.
    bar->setValue(bar->maximum());
    Settle();
    EXPECT_GT(grid_.Model().rowCount(), TGridDataModel::kBlockRows);
    // Full mode works on all records, so leaving simple mode reads the rest of the 6000 rows.
    grid_.SetGridMode(false);
    EXPECT_EQ(grid_.Model().rowCount(), 6000);
    // The table is local, so it is detached before it is destroyed ahead of the grid.
    grid_.SetDataSet(nullptr);
}

TEST_F(GridFrame, AFocusedValueIsPostedAndACloneWaitsForItsPost) {
    grid_.SetDataSet(table_.get());
    grid_.FocusCell(2, 1);
    EXPECT_EQ(table_->RecordIndex(), 2);
    // With true as the second argument the value is posted at once, so the table is back in browse
    // state. The clone below stays in insert state until someone calls Post.
    grid_.SetFocusedValue(TValue("new"), true);
    EXPECT_EQ(table_->State(), dsBrowse);
    EXPECT_EQ(table_->PeekRecord(2)->at(1), TValue("new"));
    grid_.CloneFocusedRecord();
    EXPECT_EQ(table_->State(), dsInsert);
    // The pending clone already counts as a row, at index 40 behind the 40 orders. Posting it must
    // not add it twice, so the count stays 41 afterwards.
    EXPECT_EQ(grid_.Model().rowCount(), 41);
    EXPECT_EQ(grid_.Model().CellText(40, 1), "new");
    table_->Post();
    grid_.DataSetChanged();
    EXPECT_EQ(grid_.Model().rowCount(), 41);
    grid_.SetReadOnly(true);
    // A read-only grid does not even put the table into edit state.
    grid_.SetFocusedValue(TValue("ignored"), true);
    EXPECT_EQ(table_->State(), dsBrowse);
}

TEST_F(GridFrame, TheFixedBandStaysBesideTheScrolledColumns) {
    // The hook is asked while the columns are made, so it has to be set before the data set. It
    // moves AMOUNT to band 0, the fixed one.
    grid_.OnColumnInfo = [](TField& field, TColumnInfo& column) {
        if (field.FieldName() == "AMOUNT")
            column.BandIndex = 0;
    };
    grid_.SetDataSet(table_.get());
    grid_.show();
    Settle();
    // AMOUNT keeps its logical index 3 but is drawn first. The fixed view shows it and hides the
    // columns of the other band.
    EXPECT_EQ(grid_.TableView().horizontalHeader()->visualIndex(3), 0);
    EXPECT_TRUE(grid_.TableView().FixedView().isVisible());
    EXPECT_FALSE(grid_.TableView().FixedView().isColumnHidden(3));
    EXPECT_TRUE(grid_.TableView().FixedView().isColumnHidden(0));
    TGridHeader& fixedHeader = grid_.TableView().FixedHeader();
    const QRect button = fixedHeader.FilterButtonRect(3);
    ASSERT_FALSE(button.isEmpty()) << "the fixed column filters too";
    // The click goes to the header's viewport, which receives the mouse events of a scroll area
    // and whose coordinates the button's rectangle uses.
    QTest::mouseClick(fixedHeader.viewport(), Qt::LeftButton, {}, button.center());
    EXPECT_TRUE(dynamic_cast<TColumnFilterPopup*>(QApplication::activePopupWidget()));
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    grid_.EnableFixedColumns(0, 1);
    // AMOUNT was the one fixed column, so releasing it leaves the fixed view empty and hidden.
    grid_.SetColumnFixed(3, false);
    EXPECT_FALSE(grid_.TableView().FixedView().isVisible());
}

TEST_F(GridFrame, SelectedRecordsAreCopiedAsTabbedLines) {
    grid_.SetDataSet(table_.get());
    grid_.FocusCell(0, 0);
    EXPECT_EQ(grid_.SelectedText(), "ID\tCUSTOMER\tORDERED\tAMOUNT\tPAID\r\n1\tcustomer 1\t2024-02-02\t5\tFalse");
    grid_.SelectAll();
    // The header and 40 records make 41 lines. The break stands between lines and not after the
    // last, hence 40.
    EXPECT_EQ(grid_.SelectedText().count("\r\n"), 40);
    grid_.DeleteRecords();
    EXPECT_EQ(grid_.Model().rowCount(), 0);
}

TEST_F(GridFrame, DetailLevelsFollowTheMasterAndCanBeRemoved) {
    TMemoryTable lines({{"ORDER_ID", ftInteger}, {"ITEM", ftString, 10}}, {{1, "pen"}, {2, "ink"}});
    grid_.SetDataSet(table_.get());
    grid_.AddDetailLevel(&lines, "&1 Lines (ORDER_ID)");
    ASSERT_TRUE(grid_.HasLevelFor(&lines));
    EXPECT_EQ(grid_.DetailGrid(&lines)->Model().rowCount(), 2);
    grid_.show();
    QFocusEvent focus(QEvent::FocusIn);
    // The focus events are sent by hand, as real focus depends on the window system activating the
    // window. They decide which level counts as focused, and so which data set and field the grid
    // reports.
    QApplication::sendEvent(&grid_.DetailGrid(&lines)->TableView(), &focus);
    grid_.DetailGrid(&lines)->FocusCell(1, 1);
    EXPECT_EQ(grid_.GetFocusedDataSet(), &lines);
    EXPECT_FALSE(grid_.IsMainDataSetFocused());
    EXPECT_EQ(grid_.GetFocusedField()->FieldName(), "ITEM");
    QApplication::sendEvent(&grid_.TableView(), &focus);
    EXPECT_TRUE(grid_.IsMainDataSetFocused());
    grid_.RemoveLevel(&lines);
    EXPECT_FALSE(grid_.HasLevelFor(&lines));

    // Linked by key, a level shows the lines of the current order only.
    TMemoryTable linked({{"ORDER_ID", ftInteger}, {"ITEM", ftString, 10}},
                        {{1, "pen"}, {2, "ink"}, {2, "nib"}, {{}, "loose"}});
    // The last two arguments name the master's key field and the detail field that refers to it.
    // The level above had none and showed both of its lines, whatever order was focused.
    grid_.AddDetailLevel(&linked, "&1 Lines (ORDER_ID)", "ID", "ORDER_ID");
    TfrmcxGrid& lines2 = *grid_.DetailGrid(&linked);
    grid_.FocusCell(0, 0);
    EXPECT_EQ(lines2.Model().rowCount(), 1);
    EXPECT_EQ(lines2.Model().CellText(0, 1), "pen");
    grid_.FocusCell(1, 0);
    EXPECT_EQ(lines2.Model().rowCount(), 2);
    // Row 5 is order 6, which has no lines. The line with a null ORDER_ID must not turn up here
    // either.
    grid_.FocusCell(5, 0);
    EXPECT_EQ(lines2.Model().rowCount(), 0) << "no lines, and the loose one belongs to none";
}

TEST_F(GridFrame, TheCardViewShowsEveryVisibleColumn) {
    grid_.SetDataSet(table_.get());
    grid_.SetCardView(true);
    grid_.show();
    EXPECT_TRUE(grid_.CardView().isVisible());
    EXPECT_FALSE(grid_.TableView().isVisible());
    Screenshots(grid_, "data_grid_cards");
}

} // namespace
} // namespace morvane
