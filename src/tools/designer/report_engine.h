/// Prints a report definition over its data sources into pages: each master row is followed by the rows of its
/// detail sources whose key fields match, and pages break with their header and footer bands.
#pragma once

#include "tools/designer/report_definition.h"

#include <QImage>

#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace morvane {

class TDataSet;

/// A detail source's key to a master source: the fields that pair up, in key order.
struct TMasterLink {
    QString Master;
    QStringList MasterFields;
    QStringList DetailFields;
};

struct TReportDataSource {
    QString Name;
    /// Not owned; a closed one is opened when the report needs its rows.
    TDataSet* Data = nullptr;
    /// One link for each master that a key of this source refers to: a table may refer to a department and to itself.
    /// Below a master band, the link to that band's source chooses the rows.
    std::vector<TMasterLink> Masters;
    /// Gives the rows when the report is prepared, for a source that has none yet; may answer null.
    std::function<TDataSet*()> OpenData;
    /// The fields that the data tree offers; without them, those of the rows.
    QStringList FieldNames;
    /// The picture of the source in the data tree; -1 for none.
    int ImageIndex = -1;
};

/// One text placed on a page, in millimetres.
struct TPreparedText {
    QRectF Bounds;
    QString Text;
    QString FontName;
    int FontSize = 10;
    bool Bold = false;
    int Align = Qt::AlignLeft;
};

class TPreparedReport {
public:
    struct TPage {
        std::vector<TPreparedText> Texts;
    };

    int PageCount() const { return int(Pages.size()); }
    /// The texts of a page from top to bottom, and left to right on a line.
    QStringList PageLines(int page) const;
    void Paint(QPainter& painter, int page, double pixelsPerMm) const;
    QImage Picture(int page, double pixelsPerMm) const;
    /// Every page on the device, which is set to the paper's size; raises, naming the target (the file that a printer
    /// writes, or empty), when the device refuses.
    void Print(QPagedPaintDevice& device, const QString& target) const;

    double PaperWidth = 210, PaperHeight = 297;
    std::vector<TPage> Pages;
};

/// A source that a band or field names and that is not given prints nothing.
TPreparedReport PrepareReport(const TReportDefinition& report, const std::vector<TReportDataSource>& sources);

} // namespace morvane
