/// A printable report laid out in bands, and its file format ".nvr": a page of bands (title, page header and
/// footer, master and detail data), each with text and field objects placed in millimetres.
#pragma once

#include <QRectF>
#include <QStringList>

#include <vector>

class QIODevice;

namespace morvane {

enum TBandKind { bkReportTitle, bkPageHeader, bkMasterData, bkDetailData, bkPageFooter };

/// The band kinds' names in the file and in the designer.
QString BandKindName(TBandKind kind);

enum TReportObjectKind { rkText, rkField };

struct TReportObject {
    bool operator==(const TReportObject&) const = default;

    TReportObjectKind Kind = rkText;
    QString Name;
    /// In millimetres, from the band's top left.
    QRectF Bounds{0, 0, 40, 6};
    QString Text;
    /// The data source and field of a field object.
    QString DataSet;
    QString Field;
    QString FontName = "Arial";
    int FontSize = 10;
    bool Bold = false;
    /// Qt's horizontal alignment flags.
    int Align = Qt::AlignLeft;
};

struct TReportBand {
    bool operator==(const TReportBand&) const = default;

    TBandKind Kind = bkMasterData;
    QString Name;
    double Height = 10;
    /// The data source whose rows a data band repeats for.
    QString DataSet;
    std::vector<TReportObject> Objects;
};

/// The name and value pairs that a report may carry besides its bands.
struct TReportProperty {
    bool operator==(const TReportProperty&) const = default;
    QString Name;
    QString Value;
};

class TReportDefinition {
public:
    bool operator==(const TReportDefinition&) const = default;

    /// Raises, naming the line, when the file is not a report.
    void Load(QIODevice& device);
    void Save(QIODevice& device) const;

    TReportBand& AddBand(TBandKind kind, const QString& dataSet = {});
    /// A name that no band or object has yet: the prefix and the next free number.
    QString UniqueName(const QString& prefix) const;
    /// The bands and fields of that data source name it so from now on.
    void RenameDataSet(const QString& from, const QString& to);
    /// The data sources of the report, and those that bands and fields name, each once.
    QStringList DataSetNames() const;

    /// A4, portrait, 10 mm margins.
    double PaperWidth = 210, PaperHeight = 297;
    double Margin = 10;
    std::vector<TReportBand> Bands;
    /// The data sources that the report was given, used or not.
    QStringList DataSources;
    std::vector<TReportProperty> Properties;
};

} // namespace morvane
