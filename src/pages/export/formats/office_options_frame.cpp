/*
 * Edits the styles, strips and border shared by the office formats. A page control gets pointers
 * to the four fixed styles and to the strip list, and a border section below its base list is
 * bound through a separate binder. Load brings the controls in line with the options, both at the
 * start and after a reset. The strip type alone waits in its control until SaveOptions.
 */
#include "pages/export/formats/office_options_frame.h"

#include "core/localization/localizer.h"
#include "export/options/office_options.h"
#include "gui/common/messages.h"
#include "pages/common/controls.h"
#include "pages/export/styles/font_properties.h"
#include "pages/export/styles/style_pages.h"
#include "widgets/layouts.h"

#include <QFormLayout>

namespace morvane {

namespace {

class TfrmOfficeExportStyle : public TfrmStyleEditor<TStyle> {
public:
    TfrmOfficeExportStyle() { PlaceSections(this, {new TfrmOfficeFontProperties(Binder(), Style())}); }
};

/// The one border that all cells of the document get.
class TfrmExportBorderProperties : public QWidget {
public:
    TfrmExportBorderProperties(TControlBinder& binder, TOfficeExportOptions& options) {
        QFormLayout* form = NewForm(this);
        form->addRow(
            binder.CheckBox("chUseBorder", LookupLangString("langUseBorder", "Use border"), options.UseBorder));
        const auto addRow = [&](const QString& caption, QWidget* control) {
            form->addRow(caption, control);
            // Each load of the binder sets the enabled state again, so the control and its label
            // follow UseBorder as it is at that moment. The options are captured by reference and
            // must outlive the binder.
            binder.OnLoad([control, &options] { SetControlEnabledWithLabel(control, options.UseBorder); });
        };
        // A format that offers no border styles gets no style row, and only the colour can then be
        // chosen.
        if (!options.BorderStyleNames.isEmpty()) {
            addRow(LookupLangString("langStyle", "Style"),
                   binder.Choice(NewComboBox("cbBorderStyle", options.BorderStyleNames), options.Border.Style));
        }
        addRow(LookupLangString("langColor", "Color"), binder.ColorBox("cbBorderColor", options.Border.Color));
    }
};

} // namespace

// The captions and the style pointers are matched by position, so both lists must keep the same
// order.
TfrmOfficeExportOptions::TfrmOfficeExportOptions(TOfficeExportOptions& options, QWidget* parent)
    : TfrmFormatOptions(parent), options_(options),
      styles_(new TfrmStylePages<TStyle>(
          {LookupLangString("langHeader", "Header"), LookupLangString("langCaption", "Caption"),
           LookupLangString("langData", "Data"), LookupLangString("langFooter", "Footer")},
          {&options.HeaderStyle, &options.CaptionStyle, &options.DataStyle, &options.FooterStyle},
          options.StripStyles.Items, &TStyle::Reset, new TfrmOfficeExportStyle)) {
    styles_->AddBelowBaseList(new TfrmExportBorderProperties(borderBinder_, options));
    styles_->OnResetAll = [this] { AskToResetAll(); };
    PlaceControl(styles_, this);
    // Comes last, when the border section has registered its controls with the binder; an earlier
    // load would miss them.
    Load();
}

void TfrmOfficeExportOptions::SaveOptions() {
    options_.StripStyles.StripType = styles_->Strips().StripType();
}

// The strips are rebuilt before their type is set, so that the type is applied to the current
// list.
void TfrmOfficeExportOptions::Load() {
    styles_->Strips().Rebuild();
    styles_->Strips().SetStripType(options_.StripStyles.StripType);
    borderBinder_.Load();
}

void TfrmOfficeExportOptions::AskToResetAll() {
    if (!ConfirmYesNo(LookupLangString("langResetAllFormats", "This will reset all formats. Continue?")))
        return;
    // Resets the caller's options at once, without waiting for SaveOptions, and the controls must
    // then be loaded again to match.
    options_.Reset();
    Load();
}

} // namespace morvane
