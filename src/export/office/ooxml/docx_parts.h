/// The parts of a Word document that are the same in every file.
#pragma once

#include "export/base/export_kinds.h"
#include "export/office/package/office_xml.h"

namespace morvane {

class TZipWriter;

void AddFixedDocxParts(TZipWriter& zip);
/// The document part, up to the start of its body.
TOfficeXml StartDocxDocument();
/// An A4 page with its margins.
void AddDocxSection(TOfficeXml& xml, TDocExportPageOrientation orientation);

} // namespace morvane
