/*
 * Lays out the font controls of the style editors for RTF, Excel and the office formats as rows of
 * one form. The base class makes the name and size row, and each descendant's constructor adds the
 * rows that its style needs, in the order in which they appear. The controls come from the shared
 * binder, which ties them to fields of the given style, so that style must outlive the widget.
 */
#include "pages/export/styles/font_properties.h"

#include "core/localization/localizer.h"
#include "export/options/office_options.h"
#include "export/options/rtf_options.h"
#include "export/options/xls_options.h"
#include "pages/common/controls.h"
#include "widgets/layouts.h"

#include <QFormLayout>

namespace morvane {

namespace {

QString FontColorCaption() {
    return LookupLangString("langFontColor", "Font color");
}

QString AllowBackgroundCaption() {
    return LookupLangString("langAllowBackground", "Allow background");
}

// Shared by the plain underline switch, which has an image, and by Excel's set of underlines,
// where an empty image makes the button show its caption.
TToolButtonInfo SingleUnderlineButton(const QString& image) {
    return {"tbUnderline", LookupLangString("langSingle", "Single"), image};
}

/// Each format numbers the alignments in its own way.
QList<TValueButtonInfo> AlignmentButtons(int left, int center, int right, int fill) {
    // The caller passes the enumerators of its own format, and each button sets the one given to
    // it. The order of the arguments therefore matters: a swapped pair would compile and set the
    // wrong alignment.
    return {{left, {"tbLeft", LookupLangString("langLeft", "Left"), "format-justify-left"}},
            {center, {"tbCenter", LookupLangString("langCenter", "Center"), "format-justify-center"}},
            {right, {"tbRight", LookupLangString("langRight", "Right"), "format-justify-right"}},
            {fill, {"tbFill", LookupLangString("langFill", "Fill"), "format-justify-fill"}}};
}

QList<TValueButtonInfo> VerticalAlignmentButtons() {
    return {{valTop, {"tbTop", LookupLangString("langTop", "Top"), "format-align-vertical-top"}},
            {valCenter, {"tbMiddle", LookupLangString("langCenter", "Center"), "format-align-vertical-center"}},
            {valBottom, {"tbBottom", LookupLangString("langBottom", "Bottom"), "format-align-vertical-bottom"}}};
}

QList<TValueButtonInfo> UnderlineButtons() {
    // None of these has an image, so that the four buttons look alike and show text. There is no
    // button for fulNone, which is reached by releasing the pressed one.
    return {
        {fulSingle, SingleUnderlineButton({})},
        {fulDouble, {"tbDouble", LookupLangString("langDouble", "Double")}},
        {fulSingleAccounting, {"tbSingleAccounting", LookupLangString("langSingleAccounting", "Single Accounting")}},
        {fulDoubleAccounting, {"tbDoubleAccounting", LookupLangString("langDoubleAccounting", "Double Accounting")}}};
}

} // namespace

TfrmFontProperties::TfrmFontProperties(TControlBinder& binder, QString& name, int& size)
    : binder_(binder), form_(NewForm(this)) {
    // Made before the row is filled, because the label placed in front of the box needs it.
    QComboBox* sizeBox = binder.FontSizeBox(size);
    QHBoxLayout* row = NewRow(nullptr, 0, kTabMargin);
    // The stretch of 1 lets the name box take the spare width, while the size box keeps its own.
    row->addWidget(binder.FontNameBox(name), 1);
    row->addWidget(NewLabelFor(LookupLangString("langSize", "Size"), sizeBox));
    row->addWidget(sizeBox);
    form_->addRow(LookupLangString("langFont", "Font"), row);
}

void TfrmFontProperties::AddStyleButtons(bool& bold, bool& italic, bool& strikeOut, bool* underline,
                                         QWidget* colorButton) {
    QHBoxLayout* row = NewRow(nullptr, 0, 2);
    row->addWidget(binder_.Toggle({"tbBold", LookupLangString("langBold", "Bold"), "format-text-bold"}, bold));
    row->addWidget(
        binder_.Toggle({"tbItalic", LookupLangString("langItalic", "Italic"), "format-text-italic"}, italic));
    row->addWidget(binder_.Toggle(
        {"tbStrikeOut", LookupLangString("langStrikeOut", "Strike Out"), "format-text-strikethrough"}, strikeOut));
    // A null pointer means that the format offers its underlines elsewhere, and the button is left
    // out.
    if (underline)
        row->addWidget(binder_.Toggle(SingleUnderlineButton("format-text-underline"), *underline));
    // Pushes the colour button to the right end of the row.
    row->addStretch();
    row->addWidget(colorButton);
    form_->addRow(LookupLangString("langStyle", "Style"), row);
}

void TfrmFontProperties::AddStyleButtons(TExportFontStyle& style, TColor& color) {
    AddStyleButtons(style.Bold, style.Italic, style.StrikeOut, &style.Underline,
                    binder_.ColorButton("buFontColor", FontColorCaption(), color));
}

void TfrmFontProperties::AddAlignment(std::initializer_list<QWidget*> buttons) {
    QWidget* line = NewLine(buttons);
    // Sets whole groups of buttons further apart than the buttons within a group, which are 2
    // pixels apart.
    line->layout()->setSpacing(kSectionSpacing);
    form_->addRow(LookupLangString("langAlignment", "Alignment"), line);
}

TfrmRTFFontProperties::TfrmRTFFontProperties(TControlBinder& binder, TrtfStyle& style)
    : TfrmFontProperties(binder, style.Font.Name, style.Font.Size) {
    AddStyleButtons(style.Font.Style, style.Font.Color);
    // No released value is given, so one of the four alignments stays pressed.
    AddAlignment({binder.ValueButtons(AlignmentButtons(talLeft, talCenter, talRight, talFill), style.Alignment)});
    // The check box stands in the label column, and the button for the colour it governs stands
    // beside it as the field.
    Form().addRow(binder.CheckBox("chAllowBackground", AllowBackgroundCaption(), style.AllowBackground),
                  binder.ColorButton("buBackgroundColor",
                                     LookupLangString("langBackgroundColorButton", "Background Color"),
                                     style.BackgroundColor));
    Form().addRow(binder.CheckBox("chAllowHighlight", LookupLangString("langAllowHighlight", "Allow highlight"),
                                  style.AllowHighlight),
                  binder.ColorButton("buHighlightColor", LookupLangString("langHighlightColor", "Highlight Color"),
                                     style.HighlightColor));
}

TfrmXLSFontProperties::TfrmXLSFontProperties(TControlBinder& binder, TxlsFormat& format)
    : TfrmFontProperties(binder, format.Font.Name, format.Font.Size) {
    TxlsFont& font = format.Font;
    // Excel fonts have several kinds of underline, so the switch is left out here and a row of its
    // own follows. The colour is an entry of the workbook palette, hence the palette button.
    AddStyleButtons(font.Style.Bold, font.Style.Italic, font.Style.StrikeOut, nullptr,
                    binder.PaletteButton("buFontColor", FontColorCaption(), font.Color));
    // Pressing the active underline again sets fulNone.
    Form().addRow(LookupLangString("langUnderline", "Underline"),
                  NewLine({binder.ValueButtons(UnderlineButtons(), font.Underline, fulNone)}));
    // Releasing the active horizontal button goes back to halGeneral, which has no button. The
    // vertical alignment has no such neutral value, so one of its buttons stays down.
    AddAlignment({binder.ValueButtons(AlignmentButtons(halLeft, halCenter, halRight, halFill),
                                      format.Alignment.Horizontal, halGeneral),
                  binder.ValueButtons(VerticalAlignmentButtons(), format.Alignment.Vertical)});
}

TfrmOfficeFontProperties::TfrmOfficeFontProperties(TControlBinder& binder, TStyle& style)
    : TfrmFontProperties(binder, style.FontName, style.FontSize) {
    AddStyleButtons(style.FontStyle, style.FontColor);
    AddAlignment({binder.ValueButtons(AlignmentButtons(caLeft, caCenter, caRight, caJustify), style.Alignment)});
    QWidget* background = binder.ColorBox("cbBackgroundColor", style.BackgroundColor);
    Form().addRow(binder.CheckBox("chAllowBackground", AllowBackgroundCaption(), style.AllowBackground));
    Form().addRow(LookupLangString("langBackgroundColor", "Background color"), background);
    // Tied by hand because it depends on another control's variable. Ticking the check box goes
    // through Change, which runs all loaders, so the colour box and its label are enabled or
    // disabled at once.
    binder.OnLoad([background, &style] { SetControlEnabledWithLabel(background, style.AllowBackground); });
}

} // namespace morvane
