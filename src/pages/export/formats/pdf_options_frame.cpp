/*
 * Edits the PDF options in a copy: page settings in a live grid on the left, and the four document
 * fonts on the right. The font grid, the colour button and the sample all work on one buffer,
 * shownFont_. Focusing a font in the list copies it into the buffer, and each change copies the
 * buffer back to the focused font. One grid with fixed bindings can thus serve all four fonts.
 */
#include "pages/export/formats/pdf_options_frame.h"

#include "core/localization/localizer.h"
#include "export/options/choice_lists.h"
#include "gui/common/file_dialogs.h"
#include "pages/common/controls.h"
#include "pages/export/styles/object_list.h"
#include "pages/export/styles/sample_painters.h"
#include "widgets/layouts.h"
#include "widgets/palettes.h"
#include "widgets/property_grid.h"

#include <QGroupBox>
#include <QPainter>

namespace morvane {

namespace {

using TPage = TDocExportPDFPageOptions;

/// The longest side that PDF allows, in the smallest unit.
constexpr double kLongestLength = 14400;
// The upper limit of the font size row, whose lower limit is 1.
constexpr int kLargestFont = 999;

/// In the order of TPDFFontName. Each of the three families has a plain, a bold, a slanted and a bold slanted face.
QStringList BaseFontCaptions() {
    return {"Helvetica",   "Helvetica Bold", "Helvetica Oblique", "Helvetica Bold Oblique",
            "Courier",     "Courier Bold",   "Courier Oblique,",  "Courier Bold Oblique",
            "Times Roman", "Times Bold",     "Times Italic,",     "Times Bold Italic",
            "Symbol",      "Zapf Dingbats"};
}

// Picks a screen font that resembles the PDF one, relying on the order of four faces per family.
// Value 6, Courier Oblique, gives 6 / 4 = 1 for Courier New and 6 % 4 = 2 for italic without bold.
// Value 11 gives family 2 and face 3, which is Times New Roman in bold italic.
QFont ScreenFontOf(const TPDFFont& font) {
    // The last two fonts have no faces and must be handled before the division, which would lead
    // past the three families. Zapf Dingbats is shown in Arial.
    if (font.BaseFont >= poSymbol)
        return ToScreenFont({font.BaseFont == poSymbol ? "Symbol" : "Arial", font.FontSize});
    constexpr const char* kFamilies[] = {"Arial", "Courier New", "Times New Roman"};
    const int face = font.BaseFont % 4;
    return ToScreenFont({kFamilies[font.BaseFont / 4], font.FontSize, {.Bold = face % 2 == 1, .Italic = face >= 2}});
}

// The white ground stands for the paper, so the font colour is judged as it will look on a white
// page.
void DrawFontSample(QPainter& painter, const QRect& box, const TPDFFont& font) {
    painter.fillRect(box, Qt::white);
    painter.setFont(ScreenFontOf(font));
    painter.setPen(ToQColor(font.FontColor));
    painter.drawText(box, Qt::AlignCenter, LookupLangString("langSample", "Sample"));
}

// The page keeps its values behind getters and setters, so the row calls them through member
// pointers. The chosen index is cast straight to the enum, which means that fillChoices must list
// the names in the order of the enum's values.
template <class TEnum>
TPropertyRow PageChoiceRow(const QString& name, const QString& caption, TPage& page, TEnum (TPage::*get)() const,
                           void (TPage::*set)(TEnum), void (*fillChoices)(QStringList&)) {
    return {name,
            caption,
            TRowKind::Choice,
            [&page, get] { return int((page.*get)()); },
            [&page, set](const QVariant& index) { (page.*set)(TEnum(index.toInt())); },
            ChoicesOf(fillChoices)};
}

// The counterpart of PageChoiceRow for lengths, with the same upper limit for sides and margins
// whatever unit is chosen.
TPropertyRow LengthRow(const QString& name, const QString& caption, TPage& page, double (TPage::*get)() const,
                       void (TPage::*set)(double)) {
    return {.Name = name,
            .Caption = caption,
            .Kind = TRowKind::Float,
            .Get = [&page, get] { return (page.*get)(); },
            .Set = [&page, set](const QVariant& length) { (page.*set)(length.toDouble()); },
            .Maximum = kLongestLength};
}

std::vector<TPropertyRow> PageRows(TPDFOptions& options) {
    TPage& page = options.PageOptions;
    // Asks the page itself each time, so height and width can be edited only while the
    // user-defined format is selected.
    const auto isUserSize = [&page] { return page.Format() == pfUser; };
    return {
        CategoryRow(LookupLangString("langPage", "Page")),
        PageChoiceRow("Units", LookupLangString("langUnits", "Units"), page, &TPage::Units, &TPage::SetUnits,
                      FillPDFUnits),
        PageChoiceRow("Orientation", LookupLangString("langOrientation", "Orientation"), page, &TPage::Orientation,
                      &TPage::SetOrientation, FillPageOrientations),
        PageChoiceRow("Size", LookupLangString("langSize", "Size"), page, &TPage::Format, &TPage::SetFormat,
                      FillPDFPageFormats),
        LengthRow("Height", LookupLangString("langHeight", "Height"), page, &TPage::Height, &TPage::SetHeight)
            .EnabledWhen(isUserSize)
            .Indented(),
        LengthRow("Width", LookupLangString("langWidth", "Width"), page, &TPage::Width, &TPage::SetWidth)
            .EnabledWhen(isUserSize)
            .Indented(),
        CategoryRow(LookupLangString("langMargins", "Margins")),
        LengthRow("MarginLeft", LookupLangString("langLeft", "Left"), page, &TPage::MarginLeft, &TPage::SetMarginLeft),
        LengthRow("MarginRight", LookupLangString("langRight", "Right"), page, &TPage::MarginRight,
                  &TPage::SetMarginRight),
        LengthRow("MarginTop", LookupLangString("langTop", "Top"), page, &TPage::MarginTop, &TPage::SetMarginTop),
        LengthRow("MarginBottom", LookupLangString("langBottom", "Bottom"), page, &TPage::MarginBottom,
                  &TPage::SetMarginBottom),
        CategoryRow(LookupLangString("langGrid", "Grid")),
        FloatRow("ColSpacing", LookupLangString("langColumnSpacing", "Column spacing"), options.ColSpacing),
        FloatRow("RowSpacing", LookupLangString("langRowSpacing", "Row spacing"), options.RowSpacing),
        IntegerRow("GridLineWidth", LookupLangString("langLineWidth", "Line width"), options.GridLineWidth),
        ColorRow("GridLineColor", LookupLangString("langLineColor", "Line color"), options.GridLineColor)};
}

// The rows are bound to the font passed in for as long as the grid exists. To show another font,
// its values are copied into that object and the grid is loaded again. The colour has no row here,
// as it is set with a button.
std::vector<TPropertyRow> FontRows(TPDFFont& font) {
    return {ChoiceRow("BaseFont", LookupLangString("langBaseFontName", "Base font name"), font.BaseFont,
                      BaseFontCaptions()),
            ChoiceRow("FontEncoding", LookupLangString("langFontEncoding", "Font encoding"), font.FontEncoding,
                      {"StandardEncoding", "WinAnsiEncoding", "MacRomanEncoding", "PDFDocEncoding"}),
            IntegerRow("FontSize", LookupLangString("langFontSize", "Font size"), font.FontSize, 1, kLargestFont)};
}

} // namespace

// The font grid and the sample both refer to shownFont_ as a member, so neither has to be rebuilt
// when another font gets the focus.
TfrmPDFExportOptions::TfrmPDFExportOptions(TPDFOptions& options, QWidget* parent)
    : TfrmFormatOptions(parent), options_(options), copy_(options), fonts_(NewControl<TfrmTreeListObject>("tlFonts")),
      fontGrid_(NewLiveGrid(FontRows(shownFont_))),
      sample_(
          new TSampleBox([this](QPainter& painter, const QRect& box) { DrawFontSample(painter, box, shownFont_); })) {
    QHBoxLayout* row = NewRow(this, 0, kSectionSpacing);
    row->addWidget(NewLiveGrid(PageRows(copy_)), 1);
    row->addWidget(NewFontsGroup(), 1);
    fontGrid_->OnChange = [this](const QString&) { FontChanged(); };
    // The handlers are set before the list gets its nodes, so that a focus change caused by
    // filling it already reaches ShowFocusedFont.
    fonts_->OnFocusChange = [this] { ShowFocusedFont(); };
    // The order of the captions has to match that of the pointers in FocusedFont, which looks the
    // font up by the index of its node.
    fonts_->SetNodes(
        {LookupLangString("langHeaderFont", "Header Font"), LookupLangString("langCaptionFont", "Caption Font"),
         LookupLangString("langDataFont", "Data Font"), LookupLangString("langFooterFont", "Footer Font")});
}

QWidget* TfrmPDFExportOptions::NewFontsGroup() {
    // The dialog changes the buffer without going through the grid, so the grid's OnChange does
    // not report it and FontChanged must be called here. A cancelled dialog changes nothing.
    QPushButton* color = NewButton("buFontColor", LookupLangString("langFontColorCommand", "Font color..."), [this] {
        if (ExecuteColorDialog(shownFont_.FontColor))
            FontChanged();
    });
    fontGrid_->setMinimumWidth(fontGrid_->sizeHint().width());
    // The number of rows never changes, only their values, so the height taken once from the hint
    // stays right and the sample gets the rest.
    fontGrid_->setFixedHeight(fontGrid_->sizeHint().height());
    return NewGroupBox(LookupLangString("langFontsGroup", " Fonts "), {fonts_, fontGrid_, NewLine({color}), sample_});
}

// An index outside the list, such as -1 when nothing has the focus, falls back to the header font,
// so the returned reference is valid in every case.
TPDFFont& TfrmPDFExportOptions::FocusedFont() {
    const QList<TPDFFont*> fonts{&copy_.HeaderFont, &copy_.CaptionFont, &copy_.DataFont, &copy_.FooterFont};
    return *fonts.value(fonts_->FocusedIndex(), &copy_.HeaderFont);
}

void TfrmPDFExportOptions::ShowFocusedFont() {
    // The buffer is filled before the grid is loaded, because the rows read from it. The
    // assignment replaces the previous font's values, which FontChanged has already written back
    // after each edit.
    shownFont_ = FocusedFont();
    fontGrid_->Load();
    sample_->update();
}

// Copies the whole font, not just the changed field. This is right only while the buffer belongs
// to the focused node, which ShowFocusedFont ensures on each focus change.
void TfrmPDFExportOptions::FontChanged() {
    FocusedFont() = shownFont_;
    sample_->update();
}

} // namespace morvane
