#include "pages/common/data_formats.h"

#include "core/localization/localizer.h"
#include "core/text/conversions.h"
#include "gui/forms/dialog.h"
#include "gui/frames/info_panel.h"
#include "import/options/import_options.h"
#include "pages/common/controls.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"
#include "widgets/property_grid.h"

namespace morvane {

namespace {

constexpr int kLegendWidth = 340;
constexpr int kGridWidth = 380;

QString DateTimeLegend() {
    return LookupLangString("langDateTimeFormatsLegend",
                            "<b>dd</b> the day as a number with a leading zero or space (01-31).\n"
                            "<b>ddd</b> the day as an abbreviation (Sun-Sat).\n"
                            "<b>dddd</b> the day as a full name (Sunday-Saturday).\n"
                            "<b>mm</b> the month as a number with a leading zero or space (01-12).\n"
                            "<b>mmm</b> the month as an abbreviation (Jan-Dec).\n"
                            "<b>mmmm</b> the month as a full name (January-December).\n"
                            "<b>yy</b> the year as a two-digit number (00-99).\n"
                            "<b>yyyy</b> the year as a four-digit number (0000-9999).\n"
                            "<b>hh</b> the hour with a leading zero (00-23).\n"
                            "<b>nn</b> the minute with a leading zero (00-59).\n"
                            "<b>ss</b> the second with a leading zero (00-59).\n"
                            "<b>zzz</b> the millisecond with leading zeros (000-999).\n"
                            "<b>ampm</b> the flag am or pm.\n"
                            "<b>ap</b> the flag a or p.");
}

QString FullLegend() {
    return LookupLangString("langDateTimeFormatsHeading", "<b>Date/Time formats</b>\n") + DateTimeLegend() +
           LookupLangString("langNumericFormatsLegend",
                            "\n\n<b>Numeric formats</b>\nUse \",\" and \".\" symbols (without quotes) to define "
                            "positions of Thousand and Decimal separators accordingly.");
}

TPropertyRow SeparatorRow(const QString& name, const QString& caption, QChar& separator, bool optional) {
    return {name, caption, TRowKind::Text,
            [&separator, optional] { return optional && separator.isNull() ? QString() : CharToText(separator); },
            [&separator](const QVariant& text) { separator = TextToChar(text.toString()); }};
}

std::vector<TPropertyRow> FormatRows(TDataFormats& formats) {
    return {
        CategoryRow(LookupLangString("langFormats", "Formats")),
        EditableChoiceRow("DateFormat", LookupLangString("langDate", "Date"), formats.DateFormat,
                          ChoicesOf(FillDateFormats)),
        EditableChoiceRow("TimeFormat", LookupLangString("langTime", "Time"), formats.TimeFormat,
                          ChoicesOf(FillTimeFormats)),
        EditableChoiceRow("DateTimeFormat", LookupLangString("langDateTime", "Date time"), formats.DateTimeFormat,
                          ChoicesOf(FillDateTimeFormats)),
        TextRow("FloatFormat", LookupLangString("langFloatFormat", "Float format"), formats.FloatFormat),
        TextRow("IntegerFormat", LookupLangString("langIntegerFormat", "Integer format"), formats.IntegerFormat),
        CategoryRow(LookupLangString("langSeparators", "Separators")),
        SeparatorRow("DecimalSeparator", LookupLangString("langDecimal", "Decimal"), formats.DecimalSeparator, false),
        SeparatorRow("ThousandSeparator", LookupLangString("langThousand", "Thousand"), formats.ThousandSeparator,
                     true),
        CategoryRow(LookupLangString("langOtherFormats", "Other (use semicolon to separate values)")),
        TextRow("BooleanTrue", LookupLangString("langBooleanTrue", "Boolean true"), formats.BooleanTrue),
        TextRow("BooleanFalse", LookupLangString("langBooleanFalse", "Boolean false"), formats.BooleanFalse),
        TextRow("NullString", LookupLangString("langNullValues", "Null values"), formats.NullString)};
}

} // namespace

TfrmDataFormatsHint::TfrmDataFormatsHint(bool numericFormats, QWidget* parent)
    : TfrmTitled(numericFormats ? LookupLangString("langFormats", "Formats")
                                : LookupLangString("langDateTimeFormats", "Date time formats"),
                 ThemeIcon("dialog-information"), parent) {
    auto* legend = new TfrmModernInfoPanel(numericFormats ? FullLegend() : DateTimeLegend());
    // Its wrapped text needs more height the narrower it is shown, which no fixed preferred height knows.
    legend->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    Client()->addWidget(legend);
    Client()->addStretch();
    setMinimumWidth(kLegendWidth);
}

TfrmImportDataFormats::TfrmImportDataFormats(bool showLegend, bool numericFormats, QWidget* parent)
    : TfrmBase(parent), grid_(new TPropertyGrid) {
    grid_->SetRows(FormatRows(*formats_));
    grid_->SetRowVisible("FloatFormat", numericFormats);
    grid_->SetRowVisible("IntegerFormat", numericFormats);
    grid_->setMinimumWidth(kGridWidth);
    QHBoxLayout* row = NewRow(this, 0, kSectionSpacing);
    row->addWidget(grid_, 1);
    if (showLegend)
        row->addWidget(new TfrmDataFormatsHint(numericFormats), 1);
}

void TfrmImportDataFormats::LoadFrom(const TDataFormats& formats) {
    formats_->Assign(formats);
    grid_->Load();
}

void TfrmImportDataFormats::SaveTo(TDataFormats& formats) {
    grid_->Save();
    formats.Assign(*formats_);
}

bool ShowDataFormatsDialog(QWidget* owner, TDataFormats& formats, TDataFormatsUse use) {
    TfrmImportDataFormats frame(true, use == TDataFormatsUse::Export);
    frame.LoadFrom(formats);
    if (!ExecuteFrameDialog(owner, LookupLangString("langDataFormats", "Data formats"), frame))
        return false;
    frame.SaveTo(formats);
    return true;
}

} // namespace morvane
