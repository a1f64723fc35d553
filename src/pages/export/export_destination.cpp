/*
 * Lets the user pick an export format and a target file on one page, and reports changes to the
 * owner through callbacks. Common formats are radio buttons and the rest sit in a list beside a
 * last "Other" button, so the format is worked out from two indices into two constant tables. The
 * order of the tables is therefore the order of the controls. A change of the format runs from the
 * button group or the list through Changed() to the page's OnExportTypeChange.
 */
#include "pages/export/export_destination.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/frames/image_radio_group.h"
#include "pages/common/controls.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

namespace morvane {

namespace {

// Counted in characters. A caption such as "Microsoft Office Word 2007 - 2016" has 33, so the
// closed box may cut it off.
constexpr int kShortestOtherName = 20;

struct TTypeChoice {
    TExportType Type;
    const char* Key;
    const char* Caption;
};

constexpr std::array kCommonTypes = std::to_array<TTypeChoice>({
    {extXLS, "langMsExcel97", "Microsoft Office Excel 97 - 2003"},
    {extXLSX, "langMsExcel2007", "Microsoft Office Excel 2007 - 2016"},
    {extCSV, "langCSVFile", "Delimiter-separated values (CSV, DSV, TSV)"},
    {extText, "langTextFile", "Text file (Fixed-width columns)"},
    {extHTML, "langHTMLFile", "HTML"},
    {extXML, "langXMLFile", "XML"},
});

// A type belongs in one of the two tables, not both: SetExportType looks here first and would
// never reach an entry repeated in kCommonTypes.
constexpr std::array kOtherTypes = std::to_array<TTypeChoice>({
    {extWord, "langMsWord97", "Microsoft Office Word 97 - 2003"},
    {extDOCX, "langMsWord2007", "Microsoft Office Word 2007 - 2016"},
    {extAccess, "langMsAccess", "Microsoft Office Access"},
    {extODS, "langOpenDocumentSpreadsheet", "OpenDocument Spreadsheet"},
    {extODT, "langOpenDocumentText", "OpenDocument Text"},
    {extDBF, "langDBFFile", "DBF"},
    {extPDF, "langPDFFile", "PDF"},
    {extRTF, "langRTFFile", "RTF"},
    {extDIF, "langDIFFile", "DIF"},
    {extSYLK, "langSYLKFile", "SYLK"},
    {extLaTeX, "langLaTeXFile", "LaTex"},
    {extJSON, "langJSONFile", "JSON"},
});

// The "Other" button follows the common ones: six of them take the indices 0 to 5, so it has index
// 6.
constexpr int kOtherChoice = kCommonTypes.size();

QIcon ImageOf(const TTypeChoice& choice) {
    // Cuts off the first character, the dot of an extension like ".xls". QString::sliced needs
    // that character to exist, so a type added to the tables must have an extension.
    return FileTypeImage(GetExportTypeExtension(choice.Type).sliced(1));
}

// Gives the position in the table, which is also the index in the control, or -1 for a type that
// is not there.
int IndexOfType(std::span<const TTypeChoice> choices, int type) {
    const auto found = std::ranges::find(choices, type, &TTypeChoice::Type);
    return found == choices.end() ? -1 : int(found - choices.begin());
}

} // namespace

TfrmExportType::TfrmExportType(QWidget* parent)
    : TfrmOptionSection(
          LookupLangString("langDestinationFormat", "Destination format "),
          LookupLangString("langDestinationFormatDescription", "Select one of the available destination formats."),
          ThemeIcon("document-export"), parent),
      choices_(NewControl<TfrmImageRadioGroup>("rgExportType", 2)), other_(NewComboBox("cbOther", {})) {
    for (const TTypeChoice& choice : kCommonTypes)
        choices_->AddItem(LookupLangString(choice.Key, choice.Caption), ImageOf(choice));
    // Must come right after the loop over the common types, or its index would no longer equal
    // kOtherChoice.
    choices_->AddItem(LookupLangString("langOther", "Other"), FileTypeImage({}));
    for (const TTypeChoice& choice : kOtherTypes)
        other_->addItem(ImageOf(choice), LookupLangString(choice.Key, choice.Caption));
    other_->setMaxVisibleItems(other_->count());
    // The longest name would widen the page beyond a small window; the list still shows every name whole.
    other_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    other_->setMinimumContentsLength(kShortestOtherName);
    choices_->SetTrailingControl(other_);
    Client()->addWidget(choices_);

    choices_->OnChange = [this] { Changed(); };
    Connect(other_, &QComboBox::currentIndexChanged, this, [this] {
        // SetExportType sets the list first, and must not report the old type as a choice.
        if (IsOtherChosen())
            Changed();
    });
    choices_->SetItemIndex(0);
}

TExportType TfrmExportType::GetExportType() const {
    // Both indices must be valid, since at() throws on -1. With button 2 the answer is extCSV
    // whatever the list shows; with button 6 and list entry 6 it is extPDF.
    return IsOtherChosen() ? kOtherTypes.at(other_->currentIndex()).Type : kCommonTypes.at(choices_->ItemIndex()).Type;
}

void TfrmExportType::SetExportType(int type) {
    if (const int index = IndexOfType(kOtherTypes, type); index >= 0) {
        // For extPDF the list goes to entry 6 and then the group to button 6. In the other order,
        // a change reported by the group would be answered with the list's former entry.
        other_->setCurrentIndex(index);
        choices_->SetItemIndex(kOtherChoice);
    } else {
        choices_->SetItemIndex(IndexOfType(kCommonTypes, type));
    }
}

bool TfrmExportType::IsOtherChosen() const {
    return choices_->ItemIndex() == kOtherChoice;
}

void TfrmExportType::Changed() {
    // The list is switched on or off before the owner is told, so a handler finds the page already
    // in its new state.
    other_->setEnabled(IsOtherChosen());
    Fire(OnChange);
}

TfrmExportDestinationFileName::TfrmExportDestinationFileName(QWidget* parent)
    : TfrmTitledTextFileName(
          LookupLangString("langDestinationFile", "Destination file "),
          LookupLangString("langDestinationFileDescription",
                           "Select or enter the result file name and specify the encoding if necessary. To add current "
                           "timestamp to the result file name, use the %ts:TIMESTAMP_FORMAT% string (for example, "
                           "%ts:yyyy_mm_dd%). Hint: you can set default directory for data export in the Edit Database "
                           "Profile dialog."),
          ThemeIcon("document-save"), parent) {
    FileNameFrame().DialogKind = fdSave;
}

TfrmGeneralExportOptions::TfrmGeneralExportOptions(QWidget* parent)
    : TfrmBase(parent), type_(new TfrmExportType), file_(new TfrmExportDestinationFileName) {
    PlaceSections(this, {type_, file_});
    // The callback is looked up when the change happens, so the owner can assign it after the page
    // is built.
    type_->OnChange = [this] { Fire(OnExportTypeChange); };
    file_->OnChange = [this] { Fire(OnFileNameChange); };
}

QString TfrmGeneralExportOptions::GetFileName() const {
    // Expanded anew on every call, so a name with a time stamp can differ from one call to the
    // next. Keep the result where one name must serve several steps.
    return ExpandTimeStampMacros(file_->GetFileName());
}

} // namespace morvane
