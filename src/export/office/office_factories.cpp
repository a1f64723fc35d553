/*
 * Translates the engine's option groups into the options of the concrete writers, one function per
 * format. The XLS options are copied over as they are; for the other formats ApplyOfficeStyles
 * runs a converter over the header, caption, data, footer and strip styles, and the factory adds
 * what its format needs besides. Alignments, and the border styles of XLSX and DOCX, pass through
 * Known, which replaces a number outside the enum.
 */
#include "export/office/office_factories.h"

#include "export/office/odf/ods_export.h"
#include "export/office/odf/odt_export.h"
#include "export/office/ooxml/docx_export.h"
#include "export/office/ooxml/xlsx_export.h"
#include "export/office/xls/xls_export.h"
#include "export/options/option_suite.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

/// Templates can hold any number.
template <class TEnum>
TEnum Known(int value, TEnum last) {
    // With taODFJustify as `last`, 3 stays as it is, while 4 and -1 both become 0, which is
    // taODFLeft.
    return TEnum(value >= 0 && value <= last ? value : 0);
}

template <class TCellStyle>
TCellStyle ToOoxmlStyle(const TStyle& style) {
    TCellStyle cell;
    cell.Font = style.Font();
    cell.UseBackground = style.AllowBackground;
    cell.BackgroundColor = style.BackgroundColor;
    cell.Alignment = Known(style.Alignment, caJustify);
    return cell;
}

/// A border style that a template holds and the format does not know draws the first one, a thin line.
template <class TEnum>
TEnum KnownBorder(TDocExport& writer, const TOfficeExportOptions& group, TEnum last, const char* format) {
    const int style = group.Border.Style;
    // The warning is given only when borders are in use; the returned style is within the enum
    // either way.
    if (group.UseBorder && (style < 0 || style > last))
        writer.Warn(Format("The border style %d is not one of %s, whose styles go from 0 to %d: borders are drawn thin",
                           style, format, int(last)));
    return Known(style, last);
}

TODFStyle ToOdfStyle(const TStyle& style) {
    // The values follow the member order of TODFStyle up to Alignment, so a member inserted among
    // those would shift them. The others keep their defaults, among them no highlight and no
    // border.
    return {style.Font(), style.BackgroundColor, style.AllowBackground, Known(style.Alignment, taODFJustify)};
}

template <class TOptions, class TConvert>
void ApplyOfficeStyles(TOptions& target, const TOfficeExportOptions& group, const TConvert& convert) {
    target.HeaderStyle = convert(group.HeaderStyle);
    target.CaptionRowStyle = convert(group.CaptionStyle);
    target.DataStyle = convert(group.DataStyle);
    target.FooterStyle = convert(group.FooterStyle);
    // Appends, so the target's list has to be empty beforehand, as in a new writer. The order is
    // kept, because strips are picked by index.
    std::ranges::transform(group.StripStyles.Items, std::back_inserter(target.StripStylesList), convert);
}

} // namespace

std::unique_ptr<TDocExport> CreateXlsWriter(const TExportOptionSuite& options) {
    auto writer = std::make_unique<TDocExportXLS>();
    writer->Options = options.XLSOptions.XLSOptions;
    writer->StripStyles = options.XLSOptions.StripStyles;
    writer->StripType = options.XLSOptions.StripType;
    return writer;
}

std::unique_ptr<TDocExport> CreateXlsxWriter(const TExportOptionSuite& options) {
    const TOfficeExportOptions& group = options.XLSXOptions;
    auto writer = std::make_unique<TDocExportXlsx>();
    writer->XlsxOptions.StripStyleType = group.StripStyles.StripType;
    // Worked out once, outside the lambda, which would otherwise repeat the warning for every
    // style it converts.
    const TXlsxBorderStyle border = KnownBorder(*writer, group, xbsMediumDashDotDot, "XLSX");
    ApplyOfficeStyles(writer->XlsxOptions, group, [&](const TStyle& style) {
        auto cell = ToOoxmlStyle<TXlsxCellStyle>(style);
        cell.UseBorder = group.UseBorder;
        cell.Border = {border, group.Border.Color};
        return cell;
    });
    return writer;
}

std::unique_ptr<TDocExport> CreateDocxWriter(const TExportOptionSuite& options) {
    const TOfficeExportOptions& group = options.DOCXOptions;
    auto writer = std::make_unique<TDocExportDocx>();
    writer->DocxOptions.StripStyleType = group.StripStyles.StripType;
    writer->DocxOptions.UseBorder = group.UseBorder;
    // The border belongs to the options as a whole here, not to each style as in XLSX.
    writer->DocxOptions.Border = {KnownBorder(*writer, group, dbsEngrave3D, "DOCX"), group.Border.Color};
    ApplyOfficeStyles(writer->DocxOptions, group, ToOoxmlStyle<TDocxCellStyle>);
    return writer;
}

std::unique_ptr<TDocExport> CreateOdsWriter(const TExportOptionSuite& options) {
    const TOfficeExportOptions& group = options.ODSOptions;
    auto writer = std::make_unique<TDocExportODS>();
    writer->ODSOptions.StripStyle = group.StripStyles.StripType;
    ApplyOfficeStyles(writer->ODSOptions, group, [&](const TStyle& style) {
        TODFStyle cell = ToOdfStyle(style);
        // BorderWidth is not named and so keeps its default of 1 point.
        cell.Border = {.BorderStyle = group.UseBorder ? bsODFSolid : bsODFNone, .BorderColor = group.Border.Color};
        return cell;
    });
    return writer;
}

std::unique_ptr<TDocExport> CreateOdtWriter(const TExportOptionSuite& options) {
    auto writer = std::make_unique<TDocExportODT>();
    writer->ODTOptions.StripStyle = options.ODTOptions.StripStyles.StripType;
    // No border needs adding to the styles, since the text writer draws its cells with the border
    // of the table.
    ApplyOfficeStyles(writer->ODTOptions, options.ODTOptions, ToOdfStyle);
    return writer;
}

} // namespace morvane
