/*
 * Holds the built-in colour templates and moves a page's look to and from style files. Applying a
 * template copies one table row into the page and table options, converting each colour on the
 * way. Loading and saving share a single list of keys, so both directions agree on names and
 * sections.
 */
#include "export/options/html_options.h"

#include "export/base/export_routines.h"
#include "export/base/ini_binder.h"

namespace morvane {
namespace {

/// Colours here are red, green, blue, as a page spells them.
struct TTemplate {
    // Rows are picked by THTMLTemplate value, so their order must match the enum. The custom row
    // has a name only; its colours are zero and are not applied.
    const char* name;
    int background, link, visitedLink, activeLink, text;
    int headerBackground, headerText, tableBackground, tableText, oddRowBackground;
};

// clang-format off
constexpr TTemplate kTemplates[] = {
    {"Custom"},
    {"Black&White", 0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x000000, 0x000000, 0xffffff, 0xffffff, 0x000000, 0xf3f3f3},
    {"Classic",     0x333399, 0x69ef7d, 0xff00ff, 0x00ff00, 0xffffff, 0xff0000, 0xffffff, 0x007aec, 0xffffff, 0x006bce},
    {"ColorFul",    0x339966, 0x0066cc, 0x923fc1, 0x0000ff, 0xffffff, 0xcc0033, 0xffffff, 0xffffff, 0x000000, 0xfaf100},
    {"Gray",        0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x000000, 0x808080, 0xffffff, 0xffffff, 0x000000, 0xeeeeee},
    {"MS_Money",    0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x000000, 0xcec6b5, 0x000000, 0xdee7de, 0x000000, 0xfffbf0},
    {"Murky",       0x317676, 0xffe760, 0xcccc39, 0xffff00, 0xffffff, 0x3a9393, 0xffffff, 0x276262, 0xffe760, 0x367800},
    {"Olive",       0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x5f605f, 0xcfc890, 0x000000, 0xffffff, 0x5f605f, 0xffffcf},
    {"Plain",       0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x000000, 0x068fe6, 0xffffff, 0xffffff, 0x000000, 0xfffcd9},
    {"Simple",      0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x004080, 0x336699, 0xffffff, 0xffffff, 0x000000, 0xffffcf}};
// clang-format on

void BindStyle(auto&& ini, auto& page, auto& table) {
    // `ini` is either the loader or the saver, and on saving the options are const. The keys are
    // the file format: after a renaming, files written earlier would no longer supply that value.
    // A section applies to the binds after it, so keep each key under its own.
    ini.Section("HTML options");
    ini.Bind("Background-color", page.BackgroundColor);
    ini.Bind("Font-color", page.TextFont.Color);
    ini.Bind("Font-family", page.TextFont.Name);
    ini.Bind("Font-size", page.TextFont.Size);
    ini.Bind("LinkColor", page.LinkColor);
    ini.Bind("VLinkColor", page.VLinkColor);
    ini.Bind("ALinkColor", page.ALinkColor);
    ini.Section("Table options");
    ini.Bind("Header-bgcolor", table.HeadersRowBgColor);
    ini.Bind("Header-color", table.HeadersRowFontColor);
    ini.Bind("Table-color", table.TableFontColor);
    // The general table background is stored as the colour of the even rows.
    ini.Bind("Even_row-bgcolor", table.TableBgColor);
    ini.Bind("Odd_row-bgcolor", table.OddRowBgColor);
    ini.Bind("Border-color", table.BorderColor);
}

} // namespace

QString GetHTMLTemplateName(THTMLTemplate value) {
    return value <= htSimple ? kTemplates[value].name : "";
}

void ApplyHTMLTemplate(THTMLTemplate value, THTMLOptions& page, TTableOptions& table) {
    // Also keeps a value past the last template from indexing beyond the table.
    if (value == htCustom || value > htSimple)
        return;
    const TTemplate& colors = kTemplates[value];
    // The table has red in the high byte and TColor has it in the low one: Classic's 0x333399
    // becomes 0x993333, the default in THTMLOptions.
    page.BackgroundColor = ColorFromRGB(colors.background);
    page.LinkColor = ColorFromRGB(colors.link);
    page.VLinkColor = ColorFromRGB(colors.visitedLink);
    page.ALinkColor = ColorFromRGB(colors.activeLink);
    page.TextFont.Color = ColorFromRGB(colors.text);
    // The same for each template; font size and border colour stay as they were.
    page.TextFont.Name = "Arial";
    table.HeadersRowBgColor = ColorFromRGB(colors.headerBackground);
    table.HeadersRowFontColor = ColorFromRGB(colors.headerText);
    table.TableBgColor = ColorFromRGB(colors.tableBackground);
    table.TableFontColor = ColorFromRGB(colors.tableText);
    table.OddRowBgColor = ColorFromRGB(colors.oddRowBackground);
}

void LoadHTMLStyle(const QString& fileName, THTMLOptions& page, TTableOptions& table) {
    const TDocIniFile ini = TDocIniFile::Load(fileName);
    BindStyle(TIniLoader(ini), page, table);
}

void SaveHTMLStyle(const QString& fileName, const THTMLOptions& page, const TTableOptions& table) {
    // Starts from the file's present content, and the bound keys are then set over it.
    TDocIniFile ini = TDocIniFile::Load(fileName);
    BindStyle(TIniSaver(ini), page, table);
    ini.Save(fileName);
}

} // namespace morvane
