/*
 * Builds the editor's tab of the options dialog and registers it with the form factories. Four of
 * its seven pages are property grids whose rows are bound to fields of the options; the three
 * colour pages share one class and differ in kind and sample text. CreatePages gives each page a
 * reference into options_, so the options must outlive the frame. The frame is made on request by
 * a factory slot, which also looks up the SQL sample.
 */
#include "editor/options/editor_options.h"

#include "core/localization/localizer.h"
#include "editor/frames/memo.h"
#include "editor/options/highlighter_page.h"
#include "gui/common/images.h"
#include "gui/manager/form_factories.h"
#include "platform/errors.h"
#include "settings/editor_model/dialect.h"
#include "settings/editor_model/editor_settings.h"
#include "widgets/layouts.h"
#include "widgets/property_grid.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QLabel>
#include <QSpinBox>

namespace morvane {
namespace {

// The values reach EditorOptionsImage as plain numbers, so inserting or reordering names changes
// the number that a page asks for. The three colour pages share kColorsImage.
enum TPageImage { kGeneralImage, kDisplayImage, kColorsImage, kInsightImage, kFoldingImage };

constexpr char kXMLSample[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Greeting>
	<Text
		Value="Long live Brenlow!"
		Data=15/>
</Greeting>)";

constexpr char kPHPSample[] = "<?php\n//comment \necho '<p>Hello World</p>';\n$foo = array('a' => 123, 'b' => true);\n"
                              "$bar = $foo['a'];\n?>";

/// A page whose dependent rows are enabled while one check box has a given state.
TfrmGridOptionsPage* NewSwitchedPage(int pageId, int helpContext, std::vector<TPropertyRow> rows,
                                     const QString& switchName, bool enablingState, const QStringList& dependents) {
    // The page starts without rows because the conditions below need a reference to its grid,
    // which exists only once the page does.
    auto* page = new TfrmGridOptionsPage(pageId, helpContext, {});
    TPropertyGrid& grid = page->Grid();
    // Each condition copies the switch's name and state, as the arguments are gone when the grid
    // asks, but refers to the grid itself. It compares the value in the grid, not the stored
    // option, so rows can follow the check box before anything is saved. Rows not named in
    // `dependents` keep the Enabled they came with.
    for (TPropertyRow& row : rows) {
        if (dependents.contains(row.Name))
            row.Enabled = [=, &grid] { return grid.Value(switchName).toBool() == enablingState; };
    }
    grid.SetRows(std::move(rows));
    return page;
}

// The switch works in reverse here: enablingState is false, so "Tab stops" can be edited only
// while "Use smart tabs" is off.
TfrmOptionsPage* NewGeneralPage(TEditorGeneral& options) {
    return NewSwitchedPage(11010, 60041,
                           {CategoryRow("Editor options"), CheckRow("chAutoIndent", "Auto indent", options.AutoIndent),
                            CheckRow("chInsertMode", "Insert mode", options.InsertMode),
                            CheckRow("chSyntaxHighlight", "Use syntax highlight", options.SyntaxHighlight),
                            CheckRow("chShowHyperlinks", "Always show links", options.ShowHyperlinks),
                            CheckRow("chShowLineNums", "Show line numbers", options.ShowLineNums),
                            CheckRow("chShowSpecialChars", "Show special chars", options.ShowSpecialChars),
                            IntegerRow("edUndoLimit", "Undo limit", options.UndoLimit), CategoryRow("Tabs"),
                            CheckRow("chSmartTabs", "Use smart tabs", options.SmartTabs),
                            IntegerRow("edTabStops", "Tab stops", options.TabStops, 1),
                            CheckRow("chTabsToSpaces", "Convert tabs to spaces", options.TabsToSpaces)},
                           "chSmartTabs", false, {"edTabStops"});
}

TfrmOptionsPage* NewFoldingPage(TEditorCodeFolding& options) {
    return NewSwitchedPage(11060, 60046,
                           {CategoryRow("Options"), CheckRow("chCodeFolding", "Enable code folding", options.Enabled),
                            ColorRow("cbLineColor", "Line Color:", options.LineColor),
                            ColorRow("cbHintBackColor", "Hint Back Color:", options.HintBackColor),
                            ColorRow("cbHintFontColor", "Hint Font Color:", options.HintFontColor)},
                           "chCodeFolding", true, {"cbLineColor", "cbHintBackColor", "cbHintFontColor"});
}

TfrmOptionsPage* NewInsightPage(TEditorCodeInsight& options) {
    TfrmGridOptionsPage* page = NewSwitchedPage(
        11070, 60045,
        {CategoryRow("Automatic features"), CheckRow("chCompletion", "Code completion", options.CodeCompletion),
         IntegerRow("edCodeDelay", "Delay (milliseconds)", options.CodeDelay),
         ChoiceRow("cbCodeCase", "Code case", options.CodeCase, {"Lower", "Upper", "First upper"})},
        "chCompletion", true, {"edCodeDelay", "cbCodeCase"});
    // One step of the arrows changes the delay by 100 ms. The cast relies on the grid using a
    // QSpinBox for an integer row, so a change of the row's kind must change this line too.
    static_cast<QSpinBox*>(page->Grid().Editor("edCodeDelay"))->setSingleStep(100);
    return page;
}

// Reads the installed families when the page is built, so a font installed later is not offered
// until the page is made again.
QStringList FixedPitchFamilies() {
    QStringList families = QFontDatabase::families();
    families.removeIf([](const QString& family) { return !QFontDatabase::isFixedPitch(family); });
    return families;
}

// A blank name names no font, and the editor would fall back to a proportional one: it keeps the font it has.
TPropertyRow FontNameRow(QString& name) {
    TPropertyRow row = EditableChoiceRow("cbEditFont", "Editor font", name, FixedPitchFamilies());
    // Replaces the setter that the row came with. It holds `name` by reference, so the font
    // options have to live as long as the row.
    row.Set = [&name](const QVariant& text) {
        if (!text.toString().trimmed().isEmpty())
            name = text.toString();
    };
    return row;
}

TPropertyRow FontSizeRow(int& size) {
    // toInt gives 0 for text that is not a number, so "abc", an empty box and "-3" all end in the
    // error and leave the size as it was, while "14" stores 14. A size outside the list, such as
    // 13, is accepted.
    const auto set = [&size](const QVariant& text) {
        if (text.toInt() <= 0)
            throw EConvertError("'" + text.toString() + "' is not a valid font size");
        size = text.toInt();
    };
    return {"cbEditFontSize",
            "Font size",
            TRowKind::EditableChoice,
            [&size] { return QString::number(size); },
            set,
            {"8", "10", "11", "12", "14", "16", "18", "20", "22", "26"}};
}

// Adds a sample line below the grid, drawn in the font that the two font rows hold at the moment.
class TfrmTextEditorDisplayOptionsPage : public TfrmGridOptionsPage {
public:
    explicit TfrmTextEditorDisplayOptionsPage(TEditorDisplay& options)
        : TfrmGridOptionsPage(
              11020, 60042,
              {CategoryRow("Font"), FontNameRow(options.EditorFont()->Name), FontSizeRow(options.EditorFont()->Size),
               CategoryRow("Margin and gutter"),
               CheckRow("chRightMarginVisible", "Visible right margin", options.VisibleRightMargin),
               IntegerRow("edRightMargin", "Right margin", options.RightMargin),
               CheckRow("chGutterVisible", "Visible gutter", options.VisibleGutter),
               IntegerRow("edGutterWidth", "Gutter width", options.GutterWidth, TEditorDisplay::kMinGutterWidth)}),
          options_(options) {
        sample_->setFrameShape(QFrame::StyledPanel);
        sample_->setAlignment(Qt::AlignCenter);
        sample_->setFixedHeight(72);
        Client()->addWidget(sample_);
        // A change in any row redraws the sample, so the user sees a font before it is stored.
        Grid().OnChange = [this](const QString&) { UpdateControlStates(); };
    }

    // The base call fills the grid from the options, so the correction has to come after it or it
    // would be overwritten.
    void LoadFromOptions() override {
        TfrmGridOptionsPage::LoadFromOptions();
        // The box shows no less than the least width, and OK is to store what it shows.
        if (options_.GutterWidth < TEditorDisplay::kMinGutterWidth)
            Grid().SetValue("edGutterWidth", TEditorDisplay::kMinGutterWidth);
    }

    void UpdateControlStates() override {
        // While the size box is empty or holds "abc", toInt gives 0, and the sample falls back to
        // the size of a default TEditorFont.
        const int size = Grid().Value("cbEditFontSize").toInt();
        QFont font(Grid().Value("cbEditFont").toString(), size > 0 ? size : TEditorFont().Size);
        // The hint steers Qt to a fixed-pitch substitute when the typed family is not installed.
        font.setStyleHint(QFont::Monospace);
        sample_->setFont(font);
    }

private:
    TEditorDisplay& options_;
    QLabel* sample_ = NewControl<QLabel>("paSample", "Sample text 12345");
};

} // namespace

void TfrmTextEditorOptions::CreatePages() {
    // The page comes first and AddPage runs at once, so the order of the calls below is the order
    // in which pages are added.
    const auto add = [this](TfrmOptionsPage* page, const QString& key, const QString& caption, TPageImage image) {
        AddPage(page, LookupLangString(key, caption), EditorOptionsImage(image));
    };
    using TColorsPage = TfrmTextEditorHighlighterOptionsPage;
    add(NewGeneralPage(*options_.General()), "langGeneral", "General", kGeneralImage);
    add(new TfrmTextEditorDisplayOptionsPage(*options_.Display()), "langDisplay", "Display", kDisplayImage);
    // The colour pages take the whole of options_, not one part of it, because they read the
    // display settings as well as their own colours.
    add(new TColorsPage(11030, 60043, options_, hkSQL, sqlSample_), "langSQLHighlight", "SQL Highlight", kColorsImage);
    add(new TColorsPage(11040, 60044, options_, hkXML, kXMLSample), "langXMLHighlight", "XML Highlight", kColorsImage);
    add(new TColorsPage(11050, 60047, options_, hkPHP, kPHPSample), "langPHPHighlight", "PHP Highlight", kColorsImage);
    add(NewFoldingPage(*options_.CodeFolding()), "langCodeFolding", "Code Folding", kFoldingImage);
    add(NewInsightPage(*options_.CodeInsight()), "langCodeInsight", "Code Insight", kInsightImage);
}

void RegisterEditorForms(TFormFactories& factories) {
    // The dialect is looked up on each call, not at registration, so a new frame gets the sample
    // of the dialect found at that time. Without a dialect the sample is empty and the page still
    // works.
    factories.EditorOptionsFrame = [](QWidget* parent) {
        const TDBACoreClassManager* dialect = FindDialect();
        return new TfrmTextEditorOptions(GetEditorOptions(), dialect ? dialect->GetEditorSampleText() : QString(),
                                         parent);
    };
    // The slot's signature has no parent widget, so a null one is passed on.
    factories.EditText = [](QString& text, const QString& caption, bool readOnly, int highlighter) {
        return EditText(nullptr, text, caption, readOnly, highlighter);
    };
}

} // namespace morvane
