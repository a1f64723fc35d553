/*
 * Builds the lists by counting from 0 to a last value and turning each number into text. In a list
 * that starts empty, an item's index is therefore the enum value it stands for; nothing is cleared
 * beforehand.
 */
#include "export/options/choice_lists.h"

#include "export/base/export_messages.h"
#include "export/options/html_options.h"
#include "export/options/page_formats.h"
#include "export/options/xls_options.h"

namespace morvane {
namespace {

// `last` is included, so an enum's final member is passed as it is.
void AppendUpTo(QStringList& list, int last, const std::function<QString(int)>& textOf) {
    for (int value = 0; value <= last; ++value)
        list.append(textOf(value));
}

QString NumberText(int value) {
    return QString::number(value);
}

} // namespace

void FillXLSFillPatterns(QStringList& list) {
    AppendUpTo(list, ptThinThinSpots, NumberText);
}

void FillXLSBorderStyles(QStringList& list) {
    AppendUpTo(list, bstSlantedDashDot, NumberText);
}

void FillHTMLTemplateNames(QStringList& list) {
    AppendUpTo(list, htSimple, [](int value) { return GetHTMLTemplateName(THTMLTemplate(value)); });
}

void FillHTMLCharsets(QStringList& list) {
    list.append("iso-8859-1");
    // Digits 0 to 8 give windows-1250 to windows-1258, at indexes 1 to 9.
    AppendUpTo(list, 8, [](int digit) { return "windows-125" + NumberText(digit); });
}

void FillPDFPageFormats(QStringList& list) {
    AppendUpTo(list, pfUser, GetPageFormatName);
}

void FillPDFUnits(QStringList& list) {
    // The messages must follow one another in the enum's order.
    AppendUpTo(list, unDot, [](int value) { return DocExportLoadStr(emFirstUnit + value); });
}

void FillPageOrientations(QStringList& list) {
    AppendUpTo(list, poLandscape, [](int value) { return DocExportLoadStr(emFirstOrientation + value); });
}

} // namespace morvane
