/// The parts of an HTML export that follow from its options alone.
#pragma once

#include "export/base/doc_export.h"
#include "export/options/html_options.h"

namespace morvane {

/// "#ff0000"
QString HTMLColorText(TColor color);

bool HasTableBackgroundFile(const TTableOptions& table);
bool HasBorderFrame(const TTableOptions& table);

QStringList BuildHTMLStyleLines(const THTMLOptions& page, const TTableOptions& table, bool withCaptions);
/// The declarations by which a cell differs from its row, for its style attribute.
QString BuildHTMLCellStyle(const TCellParams& cell, const TCellParams& row);

/// A link to a file in the same folder; `title` is markup.
QString BuildHTMLLink(const QString& fileName, const QString& title);
/// "01"
QString HTMLPageNumber(qint64 page);
/// The name of a page's file; pages count from 1.
QString HTMLPageFileName(const QString& fileName, qint64 page);
/// The table of links of one page of the export into `fileName`.
QStringList BuildHTMLNavigation(const TDocExportHTMLNavigation& navigation, const QString& fileName, qint64 page,
                                qint64 pageCount, bool withIndex);

} // namespace morvane
