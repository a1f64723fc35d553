/*
 * Lets the user edit a private copy of the RTF options, which replaces the caller's options only
 * in SaveOptions. The style pages are given pointers into that copy, and style files are loaded
 * into it and saved from it. The strip type and the page orientation are read from their controls
 * at the time of saving.
 */
#include "pages/export/formats/rtf_options_frame.h"

#include "core/localization/localizer.h"
#include "export/options/choice_lists.h"
#include "pages/common/controls.h"
#include "pages/export/styles/font_properties.h"
#include "pages/export/styles/sample_painters.h"
#include "pages/export/styles/style_pages.h"
#include "widgets/layouts.h"

namespace morvane {

namespace {

class TfrmRTFExportStyle : public TfrmStyleEditor<TrtfStyle> {
public:
    TfrmRTFExportStyle() {
        QVBoxLayout* column = NewColumn(this, 0, kSectionSpacing);
        column->addWidget(new TfrmRTFFontProperties(Binder(), Style()));
        // Style() is asked for at each paint, so the sample follows the style being edited; the
        // stretch of 1 gives it the spare height.
        column->addWidget(
            new TSampleBox([this](QPainter& painter, const QRect& box) { DrawRTFStyleSample(painter, box, Style()); }),
            1);
    }
};

} // namespace

TfrmRTFExportOptions::TfrmRTFExportOptions(TRTFOptions& options, QWidget* parent)
    : TfrmFormatOptions(parent), options_(options), copy_(options),
      styles_(
          new TfrmStylePages<TrtfStyle>({"HEADER", "CAPTION", "DATA", "FOOTER"},
                                        {&copy_.HeaderStyle, &copy_.CaptionStyle, &copy_.DataStyle, &copy_.FooterStyle},
                                        copy_.StripStyles, &TrtfStyle::SetDefault, new TfrmRTFExportStyle)),
      orientation_(new TRadioGroup(LookupLangString("langPageOrientation", " Page orientation "),
                                   ChoicesOf(FillPageOrientations), copy_.PageOrientation)) {
    styles_->AddBelowBaseList(orientation_);
    styles_->Strips().SetStripType(copy_.StripType);
    styles_->Strips().OfferStyleFiles(
        {LookupLangString("langRTFStyleFilter", "RTF style file (*.rst)|*.rst|All files (*.*)|*.*"), "rst",
         [this](const QString& fileName) { LoadRTFStyles(fileName, copy_.StripStyles); },
         [this](const QString& fileName) { SaveRTFStyles(fileName, copy_.StripStyles); }});
    PlaceControl(styles_, this);
}

void TfrmRTFExportOptions::SaveOptions() {
    options_ = copy_;
    // The strip type and orientation come after the copy, which would otherwise overwrite them.
    // The orientation is the position of the chosen button, so the choices must stand in the order
    // of the enumeration.
    options_.StripType = styles_->Strips().StripType();
    options_.PageOrientation = TDocExportPageOrientation(orientation_->ItemIndex());
}

} // namespace morvane
