/*
 * Lays a report out into pages of placed texts and draws them on a painter, an image or a printing
 * device. PrepareReport opens the sources, then TPrinter walks the bands: each row of a master
 * band prints that band and the detail bands after it, while a stack of cursors tells the fields
 * which row to read. Layout is in millimetres, and pixels enter only when a finished page is
 * painted. Field values become text during layout, so painting reads no dataset.
 */
#include "tools/designer/report_engine.h"

#include "platform/data/dataset.h"
#include "platform/errors.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <map>
#include <optional>
#include <unordered_map>

namespace morvane {
namespace {

/// The rows of a source as the report walks them: by their place, so that every band that repeats for the source
/// reads a cursor of its own, also where a detail band walks the master's own table.
class TSourceRows {
public:
    // Data must be set; Rows() checks that before it makes one of these.
    explicit TSourceRows(const TReportDataSource& source) : source_(source) {
        TDataSet& data = *source.Data;
        if (!data.Active())
            data.Open();
        // A negative count, or a first record that cannot be peeked, leads to the copy below.
        // Otherwise the rows stay in the dataset and are read by their place.
        count_ = data.RecordCount();
        // A dataset that reads only forwards is kept here as it is read.
        if (count_ < 0 || (count_ > 0 && !data.PeekRecord(0))) {
            for (data.First(); !data.Eof(); data.Next()) {
                TRow row;
                for (int field = 0; field < data.FieldCount(); ++field)
                    row.push_back(data.Value(field));
                kept_.push_back(std::move(row));
            }
            count_ = qint64(kept_.size());
        }
    }

    const QString& Name() const { return source_.Name; }
    const TReportDataSource& Source() const { return source_; }
    qint64 Count() const { return count_; }
    // The index must lie from 0 to Count() - 1. An empty kept_ means that the dataset serves the
    // rows, or that there are none, and then the loops over Count() do not ask.
    const TRow& Row(qint64 index) const {
        return kept_.empty() ? *source_.Data->PeekRecord(index) : kept_[size_t(index)];
    }
    // Null for an unknown name, which FieldText prints as an empty text.
    const TField* FindField(const QString& name) const { return source_.Data->FindField(name); }
    int FieldIndex(const QString& name) const { return source_.Data->FieldByName(name).Index(); }

private:
    const TReportDataSource& source_;
    qint64 count_ = 0;
    std::vector<TRow> kept_;
};

class TPrinter {
public:
    TPrinter(const TReportDefinition& report, const std::vector<TReportDataSource>& sources)
        : report_(report), sources_(sources) {
        result_.PaperWidth = report.PaperWidth;
        result_.PaperHeight = report.PaperHeight;
    }

    TPreparedReport Run() {
        // Even a report without rows gets one page, with its title, header and footer.
        NewPage(true);
        for (size_t index = 0; index < report_.Bands.size(); ++index) {
            // Detail bands are reached only through the master band before them, so one that
            // stands ahead of the first master is not printed.
            if (report_.Bands[index].Kind == bkMasterData)
                PrintMaster(index);
        }
        EndPage();
        return std::move(result_);
    }

private:
    /// Where a band stands in the rows of its source.
    struct TCursor {
        // Points into rows_, where the unique_ptr keeps the address fixed while the map grows.
        TSourceRows* Rows;
        qint64 Row;
    };

    // Bands on the same source share one TSourceRows, so a dataset is opened and copied once. Null
    // for an unknown name or a source without Data, and the band then prints nothing.
    TSourceRows* Rows(const QString& name) {
        const auto known = rows_.find(name);
        if (known != rows_.end())
            return known->second.get();
        for (const TReportDataSource& source : sources_) {
            if (source.Name == name && source.Data)
                return rows_.emplace(name, std::make_unique<TSourceRows>(source)).first->second.get();
        }
        return nullptr;
    }

    /// A field reads the row of the innermost band that walks its source.
    QString FieldText(const TReportObject& object) const {
        // Searched from the innermost band outwards. In an ORDERS detail under a CUSTOMERS master,
        // a CUSTOMERS field passes over the ORDERS cursor and reads the current customer.
        for (auto cursor = cursors_.rbegin(); cursor != cursors_.rend(); ++cursor) {
            if (cursor->Rows->Name() != object.DataSet)
                continue;
            const TField* field = cursor->Rows->FindField(object.Field);
            return field ? cursor->Rows->Row(cursor->Row).at(size_t(field->Index())).ToText() : QString();
        }
        // No band on the stack walks this source. The title and the first page header are placed
        // before there is a cursor, so their fields come out empty.
        return {};
    }

    // The lower limit for the body. With a paper height of 297, a margin of 10 and footers of 10
    // together, it is 277.
    double Bottom() const {
        double footer = 0;
        for (const TReportBand& band : report_.Bands)
            footer += band.Kind == bkPageFooter ? band.Height : 0;
        return report_.PaperHeight - report_.Margin - footer;
    }

    void Place(const TReportBand& band) {
        // Headers and footers never break the page, since they are placed by the break itself.
        // With a limit of 277, a band of 10 at 270 would reach 280 and moves to the next page. A
        // band too high for a page stays at its top and runs over; without the test against top_
        // it would start pages for ever.
        if (band.Kind != bkPageHeader && band.Kind != bkPageFooter && y_ + band.Height > Bottom() &&
            y_ > top_ + 0.001) {
            EndPage();
            NewPage();
        }
        for (const TReportObject& object : band.Objects) {
            const QString text = object.Kind == rkField ? FieldText(object) : object.Text;
            // From the band's corner to the page: an object at 5, 2 in a band at height 50 lies at
            // 15, 52 with a margin of 10.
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
        // The place where the body begins; Place compares with it to see whether the page holds a
        // body band yet.
        top_ = y_;
    }

    void EndPage() {
        // Footers stand at a fixed height however full the page is. Several follow one another and
        // together end at the lower margin.
        y_ = Bottom();
        for (const TReportBand& band : report_.Bands) {
            if (band.Kind == bkPageFooter)
                Place(band);
        }
    }

    /// The detail bands that follow a master band, up to the next master band.
    void PrintMaster(size_t index) {
        const TReportBand& band = report_.Bands[index];
        TSourceRows* rows = Rows(band.DataSet);
        if (!rows)
            return;
        for (qint64 row = 0; row < rows->Count(); ++row) {
            // Pushed before Place, because the band's fields read this row, and so does the header
            // of a page that the band starts.
            cursors_.push_back({rows, row});
            Place(band);
            for (size_t next = index + 1; next < report_.Bands.size(); ++next) {
                const TReportBand& detail = report_.Bands[next];
                if (detail.Kind == bkMasterData)
                    break;
                if (detail.Kind == bkDetailData)
                    PrintDetail(next, cursors_.back());
            }
            cursors_.pop_back();
        }
    }

    /// The key of a row in its key fields; none when one of them is NULL, which matches no row.
    static std::optional<QString> Key(const TRow& row, const std::vector<int>& fields) {
        QString key;
        for (const int field : fields) {
            const TValue& value = row.at(size_t(field));
            if (value.IsNull())
                return std::nullopt;
            // The zero character keeps the values apart: without it the pairs 1, 23 and 12, 3
            // would both give 123. Values are compared by their text.
            key += value.ToText() + QChar(0);
        }
        return key;
    }

    // The master cursor lies inside cursors_, which print may reallocate, so it must be read in
    // full before the first row is printed.
    void PrintDetail(size_t index, const TCursor& master) {
        const TReportBand& band = report_.Bands[index];
        TSourceRows* rows = Rows(band.DataSet);
        if (!rows)
            return;
        const TReportDataSource& source = rows->Source();
        const auto print = [&](qint64 row) {
            cursors_.push_back({rows, row});
            Place(band);
            cursors_.pop_back();
        };
        // The first link to the master's source counts when a table has several keys to it.
        const auto link = std::ranges::find(source.Masters, master.Rows->Name(), &TMasterLink::Master);
        // Without a link the band prints all its rows under each master row.
        if (link == source.Masters.end()) {
            for (qint64 row = 0; row < rows->Count(); ++row)
                print(row);
            return;
        }
        // The detail rows of each key are found once a run, so that a master row costs only its own details.
        auto& details = details_[index];
        if (!details) {
            details = std::make_unique<std::unordered_multimap<QString, qint64>>();
            std::vector<int> fields;
            for (const QString& name : link->DetailFields)
                fields.push_back(rows->FieldIndex(name));
            for (qint64 row = 0; row < rows->Count(); ++row) {
                if (const auto key = Key(rows->Row(row), fields))
                    details->emplace(*key, row);
            }
        }
        std::vector<int> masterFields;
        // Takes the master fields in the order of the detail fields, or the two keys would not be
        // equal for rows that belong together.
        for (qsizetype key = 0; key < link->DetailFields.size(); ++key)
            masterFields.push_back(master.Rows->FieldIndex(link->MasterFields.value(key)));
        const auto key = Key(master.Rows->Row(master.Row), masterFields);
        if (!key)
            return;
        std::vector<qint64> matching;
        for (auto [found, end] = details->equal_range(*key); found != end; ++found)
            matching.push_back(found->second);
        // The map promises no useful order among equal keys; sorting the row numbers brings back
        // the order of the dataset.
        std::ranges::sort(matching);
        for (const qint64 row : matching)
            print(row);
    }

    const TReportDefinition& report_;
    const std::vector<TReportDataSource>& sources_;
    std::map<QString, std::unique_ptr<TSourceRows>> rows_;
    std::map<size_t, std::unique_ptr<std::unordered_multimap<QString, qint64>>> details_;
    std::vector<TCursor> cursors_;
    TPreparedReport result_;
    // The top of the next band and the start of the body on the current page, in millimetres.
    double y_ = 0, top_ = 0;
};

} // namespace

QStringList TPreparedReport::PageLines(int page) const {
    // A copy, so that sorting leaves the page's own drawing order alone.
    std::vector<TPreparedText> texts = Pages.at(size_t(page)).Texts;
    std::ranges::stable_sort(texts, [](const TPreparedText& a, const TPreparedText& b) {
        return a.Bounds.top() != b.Bounds.top() ? a.Bounds.top() < b.Bounds.top() : a.Bounds.left() < b.Bounds.left();
    });
    QStringList lines;
    double top = -1;
    for (const TPreparedText& text : texts) {
        // Texts whose tops differ by at most 0.01 mm from the one before share a line, so 20 and
        // 20.005 are joined with a space.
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
        // Points to pixels by way of 72 points to the inch: 10 points at 4 pixels per millimetre
        // give 14. At least 1, since Qt does not accept a pixel size of 0.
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
    // A new QImage holds undefined pixels, so the paper has to be filled before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    Paint(painter, page, pixelsPerMm);
    return image;
}

void TPreparedReport::Print(QPagedPaintDevice& device, const QString& target) const {
    device.setPageSize(QPageSize(QSizeF(PaperWidth, PaperHeight), QPageSize::Millimeter));
    // The placed texts already include the report's margin; a device margin would shift them a
    // second time.
    device.setPageMargins({0, 0, 0, 0});
    const auto failed = [&target] {
        return EFileError(target.isEmpty() ? QString("The report cannot be printed")
                                           : QString("Cannot print the report to \"%1\"").arg(target));
    };
    QPainter painter;
    if (!painter.begin(&device))
        throw failed();
    painter.setPen(Qt::black);
    // Logical dots per inch over 25.4: at 600 this gives about 23.6 pixels per millimetre.
    const double pixelsPerMm = device.logicalDpiX() / 25.4;
    // One page at a time: the device takes each page as it is drawn.
    for (int page = 0; page < PageCount(); ++page) {
        // The first page is there once the painter has begun, so a new one is asked for only from
        // the second on.
        if (page > 0 && !device.newPage())
            throw failed();
        Paint(painter, page, pixelsPerMm);
    }
    // The device may finish its output only here, so a failure at the end is reported too.
    if (!painter.end())
        throw failed();
}

} // namespace morvane

namespace morvane {

TPreparedReport PrepareReport(const TReportDefinition& report, const std::vector<TReportDataSource>& sources) {
    // The rows of a source are read only now that the report needs them.
    std::vector<TReportDataSource> opened = sources;
    for (TReportDataSource& source : opened) {
        // Data that is already set is used as it is. A source with neither data nor a callback
        // stays without rows, and its bands are left out.
        if (!source.Data && source.OpenData)
            source.Data = source.OpenData();
    }
    return TPrinter(report, opened).Run();
}

} // namespace morvane
