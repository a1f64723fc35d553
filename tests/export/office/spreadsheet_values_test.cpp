/*
 * Checks that display masks for dates and numbers become the matching format codes of a
 * spreadsheet.
 */
#include "export/base/export_columns.h"
#include "export/base/export_formats.h"
#include "export/office/spreadsheet_values.h"
#include "support/test_support.h"

namespace morvane {
namespace {

TEST(SpreadsheetFormatCode, SaysWhatTheMaskSays) {
    TDocExportFormats formats;
    formats.DateSeparator = u'/';
    formats.TimeSeparator = u':';
    // Minutes change from nn to mm, and a lone zzz gains the seconds it belongs to. The percent
    // sign is escaped because a bare one would make the spreadsheet multiply by 100; quoted text
    // is escaped letter by letter.
    const std::tuple<TDocExportColType, const char*, const char*> cases[] = {
        {ectDateTime, "dd/mm/yyyy hh:nn:ss.zzz", "dd/mm/yyyy hh:mm:ss.000"},
        {ectDateTime, "dd/mm/yyyy hh:nn zzz", "dd/mm/yyyy hh:mm ss.000"},
        {ectTime, "h:nn am/pm", "h:mm AM/PM"},
        {ectFloat, "0.0% 'of'", R"(0.0\% \o\f)"},
        {ectFloat, "0.00e+00", "0.00E+00"}};
    for (const auto& [type, mask, code] : cases)
        EXPECT_EQ(SpreadsheetFormatCode({.ColType = type, .Format = mask}, formats).toStdString(), code);
}

} // namespace
} // namespace morvane
