/// The fixed choices of the option pages. Each routine appends, in the order of the values.
#pragma once

#include <QStringList>

namespace morvane {

void FillXLSFillPatterns(QStringList& list);
void FillXLSBorderStyles(QStringList& list);
void FillHTMLTemplateNames(QStringList& list);
void FillHTMLCharsets(QStringList& list);
void FillPDFPageFormats(QStringList& list);
void FillPDFUnits(QStringList& list);
void FillPageOrientations(QStringList& list);

} // namespace morvane
