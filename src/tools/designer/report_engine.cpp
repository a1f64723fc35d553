#include "tools/designer/report_engine.h"

#include "platform/data/dataset.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace morvane {
namespace {

class TPrinter {
public:
    TPrinter(const TReportDefinition& report, const std::vector<TReportDataSource>& sources)
        : report_(report), sources_(sources) {
        result_.PaperWidth = report.PaperWidth;
        result_.PaperHeight = report.PaperHeight;
    }

    TPreparedReport Run() {
        NewPage(true);
        for (size_t index = 0; index < report_.Bands.size(); ++index) {
            if (report_.Bands[index].Kind == bkMasterData)
                PrintMaster(index);
        }
        EndPage();
        return std::move(result_);
    }

private:
    const TReportDataSource* Source(const QString& name) const {
        for (const TReportDataSource& source : sources_) {
            if (source.Name == name && source.Data)
                return &source;
        }
        return nullptr;
    }

    static TDataSet* Rows(const TReportDataSource& source) {
        if (!source.Data->Active())
            source.Data->Open();
        return source.Data;
    }

    QString FieldText(const TReportObject& object) const {
        const TReportDataSource* source = Source(object.DataSet);
        if (!source || !source->Data->Active() || source->Data->Eof())
            return {};
        const TField* field = source->Data->FindField(object.Field);
        return field ? source->Data->Value(field->Index()).ToText() : QString();
    }

    double Bottom() const {
        double footer = 0;
        for (const TReportBand& band : report_.Bands)
            footer += band.Kind == bkPageFooter ? band.Height : 0;
        return report_.PaperHeight - report_.Margin - footer;
    }

    void Place(const TReportBand& band) {
        if (band.Kind != bkPageHeader && band.Kind != bkPageFooter && y_ + band.Height > Bottom() &&
            y_ > top_ + 0.001) {
            EndPage();
            NewPage();
        }
        for (const TReportObject& object : band.Objects) {
            const QString text = object.Kind == rkField ? FieldText(object) : object.Text;
            result_.Pages.back().Texts.push_back({object.Bounds.translated(report_.Margin, y_), text, object.FontName,
                                                  object.FontSize, object.Bold, object.Align});
        }
        y_ += band.Height;
    }

    /// The title stands above the header of the first page.
    void NewPage(bool first = false) {
        result_.Pages.emplace_back();
        y_ = report_.Margin;
        for (const TBandKind kind : {bkReportTitle, bkPageHeader}) {
            for (const TReportBand& band : report_.Bands) {
                if (band.Kind == kind && (first || kind == bkPageHeader))
                    Place(band);
            }
        }
        top_ = y_;
    }

    void EndPage() {
        y_ = Bottom();
        for (const TReportBand& band : report_.Bands) {
            if (band.Kind == bkPageFooter)
                Place(band);
        }
    }

    /// The detail bands that follow a master band, up to the next master band.
    void PrintMaster(size_t index) {
        const TReportBand& band = report_.Bands[index];
        const TReportDataSource* source = Source(band.DataSet);
        if (!source)
            return;
        TDataSet* rows = Rows(*source);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            Place(band);
            for (size_t next = index + 1; next < report_.Bands.size(); ++next) {
                const TReportBand& detail = report_.Bands[next];
                if (detail.Kind == bkMasterData)
                    break;
                if (detail.Kind == bkDetailData)
                    PrintDetail(detail, *source);
            }
        }
    }

    void PrintDetail(const TReportBand& band, const TReportDataSource& master) {
        const TReportDataSource* source = Source(band.DataSet);
        if (!source)
            return;
        const bool linked = source->Master == master.Name;
        std::vector<std::pair<int, TValue>> keys;
        for (qsizetype key = 0; linked && key < source->DetailFields.size(); ++key) {
            const TField& masterField = master.Data->FieldByName(source->MasterFields.value(key));
            keys.emplace_back(Rows(*source)->FieldByName(source->DetailFields[key]).Index(),
                              master.Data->Value(masterField.Index()));
        }
        TDataSet* rows = Rows(*source);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const bool matches = std::ranges::all_of(
                keys, [rows](const auto& key) { return rows->Value(key.first).ToText() == key.second.ToText(); });
            if (matches)
                Place(band);
        }
    }

    const TReportDefinition& report_;
    const std::vector<TReportDataSource>& sources_;
    TPreparedReport result_;
    double y_ = 0, top_ = 0;
};

} // namespace

QStringList TPreparedReport::PageLines(int page) const {
    std::vector<TPreparedText> texts = Pages.at(size_t(page)).Texts;
    std::ranges::stable_sort(texts, [](const TPreparedText& a, const TPreparedText& b) {
        return a.Bounds.top() != b.Bounds.top() ? a.Bounds.top() < b.Bounds.top() : a.Bounds.left() < b.Bounds.left();
    });
    QStringList lines;
    double top = -1;
    for (const TPreparedText& text : texts) {
        if (lines.isEmpty() || std::abs(text.Bounds.top() - top) > 0.01)
            lines << text.Text;
        else
            lines.last() += ' ' + text.Text;
        top = text.Bounds.top();
    }
    return lines;
}

void TPreparedReport::Paint(QPainter& painter, int page, double pixelsPerMm) const {
    for (const TPreparedText& text : Pages.at(size_t(page)).Texts) {
        QFont font(text.FontName);
        font.setPixelSize(std::max(1, int(text.FontSize * pixelsPerMm * 25.4 / 72)));
        font.setBold(text.Bold);
        painter.setFont(font);
        const QRectF box(text.Bounds.left() * pixelsPerMm, text.Bounds.top() * pixelsPerMm,
                         text.Bounds.width() * pixelsPerMm, text.Bounds.height() * pixelsPerMm);
        painter.drawText(box, text.Align | Qt::AlignVCenter | Qt::TextWordWrap, text.Text);
    }
}

QImage TPreparedReport::Picture(int page, double pixelsPerMm) const {
    QImage image(int(PaperWidth * pixelsPerMm), int(PaperHeight * pixelsPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    Paint(painter, page, pixelsPerMm);
    return image;
}

void TPreparedReport::Print(QPagedPaintDevice& device) const {
    device.setPageSize(QPageSize(QSizeF(PaperWidth, PaperHeight), QPageSize::Millimeter));
    device.setPageMargins({0, 0, 0, 0});
    QPainter painter(&device);
    painter.setPen(Qt::black);
    const double pixelsPerMm = device.logicalDpiX() / 25.4;
    for (int page = 0; page < PageCount(); ++page) {
        if (page > 0)
            device.newPage();
        Paint(painter, page, pixelsPerMm);
    }
}

} // namespace morvane

namespace morvane {

TPreparedReport PrepareReport(const TReportDefinition& report, const std::vector<TReportDataSource>& sources) {
    // The rows of a source are read only now that the report needs them.
    std::vector<TReportDataSource> opened = sources;
    for (TReportDataSource& source : opened) {
        if (!source.Data && source.OpenData)
            source.Data = source.OpenData();
    }
    return TPrinter(report, opened).Run();
}

} // namespace morvane
