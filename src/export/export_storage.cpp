/*
 * Carries the options of an export engine into a storage tree and back. BindExportEngine fixes the
 * direction by the type of its item, BindEngine opens one child for each group, and the routine of
 * the group binds its keys and hands deeper children to the routines for fonts, borders, formats
 * and strips. Both directions run the same calls, so a key renamed here changes for writing and
 * reading at once, and templates saved before no longer match it. PDF pages need a routine for
 * each direction, since they are reached through setters and keep lengths in units of their own.
 */
#include "export/export_storage.h"

#include "export/base/export_formats.h"
#include "export/export_engine.h"
#include "export/options/storage_binder.h"

// Each routine describes one item for both directions: `item` is a TOptionStorer or a TOptionRestorer.
// The keys are a file format, their misspellings included.

namespace morvane {
namespace {

/// Binds a child item to `options` through `bind`.
void BindChild(auto item, const QString& name, auto& options, auto bind) {
    // The defaults are applied by the key bindings inside `bind`, not by the child itself. As long
    // as `bind` is not run for a child, its options keep their values.
    item.Child(name, [&](auto child) { bind(child, options); });
}

// Fills the last argument of BindStrips where a strip has nothing but its style. BindOffice passes
// a lambda for strip_type in that place.
constexpr auto NoKeys = [](auto) {};

// A lambda and not a function template, since BindChild takes the routine as a value: a template
// could not be passed by its name alone.
constexpr auto BindCommon = [](auto item, auto& options) {
    // A freshly made object supplies the defaults, so a new default in TExportOptions also changes
    // what a template without the key restores to.
    const TExportOptions defaults;
    item.Bind("show_target", options.ShowFile, defaults.ShowFile);
    item.Bind("print_target", options.PrintFile, defaults.PrintFile);
    item.Bind("go_to_first_record", options.GoToFirstRecord, defaults.GoToFirstRecord);
    item.Bind("export_empty", options.ExportEmpty, defaults.ExportEmpty);
    item.Bind("skip_record_count", options.SkipRecCount, defaults.SkipRecCount);
    item.Bind("export_record_count", options.ExportRecCount, defaults.ExportRecCount);
    // An enum key passes, after its default, the highest enumerator it accepts. An enumerator
    // added behind exmAll has to take its place here, or it will not be restored.
    item.Bind("export_mode", options.ExportMode, defaults.ExportMode, exmAll);
    item.Bind("allow_captions", options.AllowCaptions, defaults.AllowCaptions);
    item.Bind("text_file_encoding", options.TextFileEncoding, defaults.TextFileEncoding, teMAC);
    item.Bind("database", options.DatabaseFileName, defaults.DatabaseFileName);
};

constexpr auto BindDataFormats = [](auto item, auto& formats) {
    // The defaults come from TDocExportFormats, a type apart from the one being bound, which is
    // why the null text is spelt NULLString on one side and NullString on the other.
    const TDocExportFormats defaults;
    item.Bind("integer", formats.IntegerFormat, defaults.IntegerFormat);
    item.Bind("float", formats.FloatFormat, defaults.FloatFormat);
    item.Bind("date", formats.DateFormat, defaults.DateFormat);
    item.Bind("time", formats.TimeFormat, defaults.TimeFormat);
    item.Bind("datetime", formats.DateTimeFormat, defaults.DateTimeFormat);
    item.Bind("currency", formats.CurrencyFormat, defaults.CurrencyFormat);
    item.Bind("boolean_true", formats.BooleanTrue, defaults.BooleanTrue);
    item.Bind("boolean_false", formats.BooleanFalse, defaults.BooleanFalse);
    item.Bind("null", formats.NullString, defaults.NULLString);
    item.Bind("thousand_separator", formats.ThousandSeparator, defaults.ThousandSeparator);
    item.Bind("decimal_separator", formats.DecimalSeparator, defaults.DecimalSeparator);
};

constexpr auto BindHeaderFooter = [](auto item, auto& options) {
    item.BindLines("header", options.Header);
    item.BindLines("footer", options.Footer);
};

/// The fonts that a sheet takes, in points: a larger one only makes every format's page absurd, and text of size 0
/// cannot be read.
constexpr int kLeastFontSize = 1, kMostFontSize = 409;

// Colours of a sheet are enumerators up to clrColor16 and so take a bound, while the colours in
// BindOfficeStyle take none.
constexpr auto BindXlsFont = [](auto item, auto& font) {
    const TxlsFont defaults;
    item.Bind("name", font.Name, defaults.Name);
    // BindCount takes the upper limit before the lower one: here 409, then 1.
    item.BindCount("size", font.Size, defaults.Size, kMostFontSize, kLeastFontSize);
    item.Bind("style", font.Style);
    item.Bind("color", font.Color, defaults.Color, clrColor16);
    item.Bind("underline", font.Underline, defaults.Underline, fulDoubleAccounting);
};

constexpr auto BindXlsBorder = [](auto item, auto& border) {
    item.Bind("style", border.Style, bstNone, bstSlantedDashDot);
    item.Bind("color", border.Color, clrBlack, clrColor16);
};

// Binds one cell format as three children. The style of a header's left border, for example, lies
// under xls, options, header, borders, left, style.
constexpr auto BindXlsFormat = [](auto item, auto& format) {
    BindChild(item, "font", format.Font, BindXlsFont);
    item.Child("borders", [&](auto borders) {
        BindChild(borders, "left", format.Borders.Left, BindXlsBorder);
        BindChild(borders, "right", format.Borders.Right, BindXlsBorder);
        BindChild(borders, "top", format.Borders.Top, BindXlsBorder);
        BindChild(borders, "bottom", format.Borders.Bottom, BindXlsBorder);
    });
    item.Child("fill", [&](auto fill) {
        fill.Bind("background", format.Fill.Background, clrWhite, clrColor16);
        fill.Bind("foreground", format.Fill.Foreground, clrBlack, clrColor16);
        fill.Bind("pattern", format.Fill.Pattern, ptNone, ptThinThinSpots);
    });
};

// The names header and footer each serve twice: as a key they hold the text of the page header or
// footer, as a child item the format of those cells.
constexpr auto BindXlsOptions = [](auto item, auto& options) {
    const TXLSOptions defaults;
    item.Bind("header", options.PageHeader, defaults.PageHeader);
    item.Bind("footer", options.PageFooter, defaults.PageFooter);
    // Written straight into the member when restoring. BindExportEngine passes it through its
    // setter afterwards.
    item.Bind("sheet_title", options.SheetTitle, defaults.SheetTitle);
    BindChild(item, "header", options.HeaderFormat, BindXlsFormat);
    BindChild(item, "caption", options.CaptionsFormat, BindXlsFormat);
    BindChild(item, "data", options.DataFormat, BindXlsFormat);
    BindChild(item, "aggregate", options.AggregateFormat, BindXlsFormat);
    BindChild(item, "footer", options.FooterFormat, BindXlsFormat);
    BindChild(item, "hyperlink", options.HyperlinkFormat, BindXlsFormat);
};

constexpr auto BindXls = [](auto item, auto& options) {
    BindChild(item, "options", options.XLSOptions, BindXlsOptions);
    item.Bind("strip_type", options.StripType, stNone, stRow);
    // Each strip is a whole cell format, so a key added to BindXlsFormat enters the strips too.
    // The strip type is bound above, on the group itself.
    BindStrips(item, options.StripStyles, BindXlsFormat, NoKeys);
};

constexpr auto BindOfficeStyle = [](auto item, auto& style) {
    const TStyle defaults;
    item.Bind("font_name", style.FontName, defaults.FontName);
    item.BindCount("font_size", style.FontSize, defaults.FontSize, kMostFontSize, kLeastFontSize);
    item.Bind("font_style", style.FontStyle);
    item.Bind("font_color", style.FontColor, defaults.FontColor);
    item.Bind("alignment", style.Alignment, defaults.Alignment, caJustify);
    item.Bind("allow_background", style.AllowBackground, defaults.AllowBackground);
    item.Bind("background_color", style.BackgroundColor, defaults.BackgroundColor);
};

// Serves xlsx, ods, odt and docx alike: a key added here enters all four groups.
constexpr auto BindOffice = [](auto item, auto& options) {
    item.Bind("use_border", options.UseBorder, false);
    item.Child("border", [&](auto border) {
        border.Bind("style", options.Border.Style, 0);
        border.Bind("color", options.Border.Color, clBlack);
    });
    BindChild(item, "header", options.HeaderStyle, BindOfficeStyle);
    BindChild(item, "caption", options.CaptionStyle, BindOfficeStyle);
    BindChild(item, "data", options.DataStyle, BindOfficeStyle);
    BindChild(item, "footer", options.FooterStyle, BindOfficeStyle);
    // The strip type is one value beside the list of styles, yet its key goes through the strip
    // callback and not onto the group, as it does for XLS and RTF.
    BindStrips(item, options.StripStyles.Items, BindOfficeStyle,
               [&](auto strip) { strip.Bind("strip_type", options.StripStyles.StripType, stNone, stRow); });
};

// The font is a child item here, so its size is the key size under font, where BindOfficeStyle has
// the flat key font_size.
constexpr auto BindRtfStyle = [](auto item, auto& style) {
    const TrtfStyle defaults;
    item.Child("font", [&](auto font) {
        font.Bind("name", style.Font.Name, defaults.Font.Name);
        font.BindCount("size", style.Font.Size, defaults.Font.Size, kMostFontSize, kLeastFontSize);
        font.Bind("style", style.Font.Style);
        font.Bind("color", style.Font.Color, defaults.Font.Color);
    });
    item.Bind("background_color", style.BackgroundColor, defaults.BackgroundColor);
    item.Bind("highlight_color", style.HighlightColor, defaults.HighlightColor);
    item.Bind("allow_highlight", style.AllowHighlight, defaults.AllowHighlight);
    item.Bind("allow_background", style.AllowBackground, defaults.AllowBackground);
    item.Bind("alignment", style.Alignment, defaults.Alignment, talFill);
};

constexpr auto BindRtf = [](auto item, auto& options) {
    item.BindUnless("strip_type", options.StripType, stNone, stNone, stRow);
    item.BindUnless("page_orientation", options.PageOrientation, poPortrait, poPortrait, poLandscape);
    BindChild(item, "caption", options.CaptionStyle, BindRtfStyle);
    BindChild(item, "data", options.DataStyle, BindRtfStyle);
    BindChild(item, "header", options.HeaderStyle, BindRtfStyle);
    BindChild(item, "footer", options.FooterStyle, BindRtfStyle);
    BindStrips(item, options.StripStyles, BindRtfStyle, NoKeys);
};

/// A missing colour of an HTML page keeps its value.
void BindHtmlColor(auto item, const QString& key, auto& color) {
    item.Bind(key, color, color);
}

void BindHtmlPage(auto item, auto& page, bool withColors) {
    // This default is written out here and not read from a default object, so it does not follow a
    // change in the options' own type.
    item.Bind("text_font", page.TextFont.Name, "Arial");
    item.Bind("background_file", page.BackgroundFileName, QString());
    item.BindLines("advanced_attributes", page.AdvancedAttributes);
    // Without colours the routine ends here: storing writes no colour key, and restoring leaves
    // the colours of the page as they are, even if the item holds some.
    if (!withColors)
        return;
    BindHtmlColor(item, "text_color", page.TextFont.Color);
    BindHtmlColor(item, "background_color", page.BackgroundColor);
    BindHtmlColor(item, "link_color", page.LinkColor);
    BindHtmlColor(item, "vlink_color", page.VLinkColor);
    BindHtmlColor(item, "alink_color", page.ALinkColor);
}

void BindHtmlTable(auto item, auto& table, bool withColors) {
    const TTableOptions defaults;
    item.Bind("border", table.Border, defaults.Border);
    item.Bind("cell_padding", table.CellPadding, defaults.CellPadding);
    item.Bind("cell_spacing", table.CellSpacing, defaults.CellSpacing);
    item.BindLines("advanced_attributes", table.AdvancedAttributes);
    item.Bind("background_file", table.BackgroundFileName, defaults.BackgroundFileName);
    // The same rule as for the page: the six colours below are bound only for a custom template.
    if (!withColors)
        return;
    BindHtmlColor(item, "font_color", table.TableFontColor);
    BindHtmlColor(item, "bg_color", table.TableBgColor);
    BindHtmlColor(item, "odd_row_bg_color", table.OddRowBgColor);
    BindHtmlColor(item, "header_row_font_color", table.HeadersRowFontColor);
    BindHtmlColor(item, "header_row_bg_color", table.HeadersRowBgColor);
    BindHtmlColor(item, "border_color", table.BorderColor);
}

constexpr auto BindHtmlNavigation = [](auto item, auto& navigation) {
    const TDocExportHTMLNavigation defaults;
    // The one key of this routine whose default is a literal. The others follow
    // TDocExportHTMLNavigation.
    item.Bind("index_link_template", navigation.IndexLinkTemplate, "Page_");
    item.Bind("on_top", navigation.OnTop, defaults.OnTop);
    item.Bind("on_bottom", navigation.OnBottom, defaults.OnBottom);
    item.Bind("index_link_title", navigation.IndexLinkTitle, defaults.IndexLinkTitle);
    item.Bind("first_link_title", navigation.FirstLinkTitle, defaults.FirstLinkTitle);
    item.Bind("prior_link_title", navigation.PriorLinkTitle, defaults.PriorLinkTitle);
    item.Bind("next_link_title", navigation.NextLinkTitle, defaults.NextLinkTitle);
    item.Bind("last_link_title", navigation.LastLinkTitle, defaults.LastLinkTitle);
};

constexpr auto BindHtml = [](auto item, auto& options) {
    const THTMLExportOptions defaults;
    item.Bind("use_multi_file", options.UseMultiFile, defaults.UseMultiFile);
    item.Bind("title", options.Title, defaults.Title);
    item.Bind("css_file", options.CSSFileName, defaults.CSSFileName);
    item.Bind("template", options.Template, defaults.Template, htSimple);
    item.Bind("css_using_type", options.CSSUsingType, defaults.CSSUsingType, usExternal);
    item.Bind("overwrite_css_file", options.OverwriteCSSFile, defaults.OverwriteCSSFile);
    item.Bind("max_records", options.MaxRecords, defaults.MaxRecords);
    item.Bind("generate_index", options.GenerateIndex, defaults.GenerateIndex);
    // Has to come after the template key is bound. When restoring, that binding has just set
    // options.Template, and an earlier test would judge by the template the engine had before:
    // going from htSimple to htCustom, the stored colours would be passed over.
    const bool withColors = options.Template == htCustom;
    // A lambda of its own instead of BindChild, because the page and the table need withColors as
    // a third argument.
    item.Child("options", [&](auto page) { BindHtmlPage(page, options.HTMLOptions, withColors); });
    item.Child("table", [&](auto table) { BindHtmlTable(table, options.TableOptions, withColors); });
    BindChild(item, "navigation", options.Navigation, BindHtmlNavigation);
};

constexpr auto BindMdb = [](auto item, auto& options) {
    const TMDBOptions defaults;
    item.Bind("empty_target", options.EmptyTargetTable, defaults.EmptyTargetTable);
    item.Bind("auto_create_table", options.AutoCreateTable, defaults.AutoCreateTable);
    item.Bind("table_name", options.TableName, defaults.TableName);
};

/// A PDF page as it is stored: its lengths in its own units.
struct TStoredPage {
    // Starts from the lengths in points and turns them into the page's units. At 72 points to the
    // inch, a margin of 85 points becomes about 1.18 with unInch.
    explicit TStoredPage(const TDocExportPDFPageOptions& page)
        : units(page.Units()), orientation(page.Orientation()), format(page.Format()),
          left(Length(page.MarginsInPoints().Left)), right(Length(page.MarginsInPoints().Right)),
          top(Length(page.MarginsInPoints().Top)), bottom(Length(page.MarginsInPoints().Bottom)) {}

    // Works with the units held at the time of the call: 72 points give 1 with unInch, but another
    // number once BindLayout has read other units.
    double Length(int points) const { return PointsToExactUnits(units, points); }

    // Restoring replaces all seven values, a missing one by the default given here, so what the
    // constructor took from the page matters only for storing.
    void BindLayout(auto item) {
        item.Bind("units", units, unInch, unDot);
        item.Bind("oreintation", orientation, poPortrait, poLandscape);
        // The margin defaults are plain numbers that are not converted. They go with unInch, the
        // default of the units.
        item.Bind("margin_left", left, 1.18);
        item.Bind("margin_right", right, 0.59);
        item.Bind("margin_top", top, 0.79);
        item.Bind("margin_bottom", bottom, 0.79);
        item.Bind("format", format, pfA4, pfUser);
    }

    // To be called after BindLayout, since the present size has to be expressed in the units just
    // read.
    void BindSize(auto item, const TDocExportPDFPageOptions& page) {
        width = Length(page.WidthInPoints());
        height = Length(page.HeightInPoints());
        // The length is its own default, so a missing width keeps the page's present one instead
        // of falling to a fixed number.
        item.Bind("width", width, width);
        item.Bind("height", height, height);
    }

    // Has to stay declared ahead of the margins. Members are initialised in the order of their
    // declaration, and Length reads the units while the margins are being set.
    TDocExportUnits units;
    TDocExportPageOrientation orientation;
    TDocExportPageFormat format;
    double left, right, top, bottom;
    double width = 0, height = 0;
};

// Storing works on the copy alone, which is why the page can be const.
void BindPdfPage(TOptionStorer item, const TDocExportPDFPageOptions& page) {
    TStoredPage stored(page);
    stored.BindLayout(item);
    // A named format such as pfA4 already tells the size, so width and height are written for
    // pfUser only.
    if (stored.format == pfUser)
        stored.BindSize(item, page);
}

// Reads the layout into the copy first, then hands it to the page through the setters, whose order
// matters.
void BindPdfPage(TOptionRestorer item, TDocExportPDFPageOptions& page) {
    TStoredPage stored(page);
    stored.BindLayout(item);
    // First of the setters, because the margins and sizes that follow are numbers in these units.
    page.SetUnits(stored.units);
    // Before the margins, since it turns them.
    page.SetOrientation(stored.orientation);
    page.SetMarginLeft(stored.left);
    page.SetMarginRight(stored.right);
    page.SetMarginTop(stored.top);
    page.SetMarginBottom(stored.bottom);
    page.SetFormat(stored.format);
    if (stored.format != pfUser)
        return;
    // By now the page has its units, orientation and format, and the size it has at this point is
    // what a missing width or height falls back to.
    stored.BindSize(item, page);
    page.SetWidth(stored.width);
    page.SetHeight(stored.height);
}

constexpr auto BindPdfFont = [](auto item, auto& font) {
    const TPDFFont defaults;
    item.Bind("base", font.BaseFont, defaults.BaseFont, poZapfDingbats);
    item.Bind("encoding", font.FontEncoding, defaults.FontEncoding, poPDFDocEncoding);
    item.BindCount("size", font.FontSize, defaults.FontSize, kMostFontSize, kLeastFontSize);
    item.Bind("color", font.FontColor, defaults.FontColor);
};

constexpr auto BindPdf = [](auto item, auto& options) {
    const TPDFOptions defaults;
    item.Bind("row_spacing", options.RowSpacing, defaults.RowSpacing);
    item.Bind("col_spacing", options.ColSpacing, defaults.ColSpacing);
    item.Bind("grid_line_width", options.GridLineWidth, defaults.GridLineWidth);
    item.Bind("grid_line_color", options.GridLineColor, defaults.GridLineColor);
    // BindPdfPage is overloaded and cannot be passed to BindChild by name. Called from the lambda,
    // the type of `page` selects the storing or the restoring one.
    item.Child("page", [&](auto page) { BindPdfPage(page, options.PageOptions); });
    BindChild(item, "header_font", options.HeaderFont, BindPdfFont);
    BindChild(item, "caption_font", options.CaptionFont, BindPdfFont);
    BindChild(item, "data_font", options.DataFont, BindPdfFont);
    BindChild(item, "footer_font", options.FooterFont, BindPdfFont);
};

constexpr auto BindTxt = [](auto item, auto& options) {
    const TTXTOptions defaults;
    item.Bind("auto_width", options.AutoCalcColumnWidth, defaults.AutoCalcColumnWidth);
    item.Bind("column_spacing", options.ColumnSpacing, defaults.ColumnSpacing);
};

constexpr auto BindXml = [](auto item, auto& options) {
    const TXMLOptions defaults;
    item.Bind("version", options.Version, defaults.Version);
    item.Bind("encoding", options.Encoding, defaults.Encoding);
    item.Bind("stand_alone", options.StandAlone, defaults.StandAlone);
    item.Bind("data_location", options.DataLocation, defaults.DataLocation, tlSubNodes);
};

// With a const engine, `auto&` makes the whole suite const, so storing cannot alter an option. The
// order of the calls is the order in which the groups are stored. A new group of options needs its
// line here, or it is neither saved nor loaded.
void BindEngine(auto item, auto& engine) {
    auto& suite = engine.OptionSuite;
    BindChild(item, "common_options", engine.Options, BindCommon);
    BindChild(item, "data_formats", suite.DataFormats, BindDataFormats);
    BindChild(item, "header_footer", suite.HeaderFooterOptions, BindHeaderFooter);
    BindChild(item, "xls", suite.XLSOptions, BindXls);
    BindChild(item, "xlsx", suite.XLSXOptions, BindOffice);
    BindChild(item, "ods", suite.ODSOptions, BindOffice);
    BindChild(item, "odt", suite.ODTOptions, BindOffice);
    BindChild(item, "rtf", suite.RTFOptions, BindRtf);
    BindChild(item, "docx", suite.DOCXOptions, BindOffice);
    BindChild(item, "html", suite.HTMLOptions, BindHtml);
    BindChild(item, "mdb", suite.MDBOptions, BindMdb);
    BindChild(item, "pdf", suite.PDFOptions, BindPdf);
    BindChild(item, "txt", suite.TXTOptions, BindTxt);
    // CSV has no routine of its own here: its options go to the binder as one object.
    item.Child("csv", [&](auto csv) { csv.Bind(suite.CSVOptions); });
    BindChild(item, "xml", suite.XMLOptions, BindXml);
}

} // namespace

// The direction is settled here: a TOptionStorer goes with a const engine, so each routine below
// is instantiated for reading the options only.
void BindExportEngine(TOptionStorer item, const TExportEngine& engine) {
    BindEngine(item, engine);
}

// Changes the engine in place, group by group. Options that no key or child reaches, such as the
// field options, stay as they were.
void BindExportEngine(TOptionRestorer item, TExportEngine& engine) {
    BindEngine(item, engine);
    TXLSOptions& xls = engine.GetXLSOptions().XLSOptions;
    // The binding filled the member past its setter. Setting the title to itself sends the
    // restored text through SetSheetTitle like one given by a caller. This also runs when the
    // template had no xls group.
    xls.SetSheetTitle(xls.SheetTitle);
}

} // namespace morvane
