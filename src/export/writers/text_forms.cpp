#include "export/writers/text_forms.h"

#include "export/writers/row_spool.h"
#include "platform/text/format.h"
#include "platform/text/quoting.h"

#include <cstring>

namespace morvane {
namespace {

constexpr QStringView kLineEnd = u"\r\n";

/// With automatic widths the rows wait in a spool until the longest text of each column is known.
class TFixedWidthForm : public TTextForm {
public:
    using TTextForm::TTextForm;

    void Begin() override {
        constexpr int kTitleRuleLength = 80;
        writer_.WriteBOM();
        if (!settings_.Title.isEmpty()) {
            writer_.WriteLn(settings_.Title);
            writer_.CharLine(u'-', kTitleRuleLength);
            writer_.EmptyLine();
        }
        writer_.WriteLines(settings_.Header);
        if (settings_.AutoCalcColWidth) {
            spool_.emplace(columns_.Count());
            for (TDocExportColumn& column : columns_)
                Widen(column, column.Caption);
        }
    }

    void WriteCaptions(const TCells& captions) override { Add(captions); }

    void WriteRecord(const TCells& cells, qint64 record) override {
        Add(cells);
        if (spool_)
            ReportFetched(record + 1);
    }

    void End() override {
        if (spool_)
            spool_->Replay([this](const TCells& cells) { WriteLine(cells); });
        writer_.WriteLines(settings_.Footer);
    }

private:
    static void Widen(TDocExportColumn& column, QStringView text) {
        column.Width = std::max(column.Width, int(text.size()));
    }

    void Add(const TCells& cells) {
        if (!spool_)
            return WriteLine(cells);
        for (TDocExportColumn& column : columns_) {
            Widen(column, cells[column.Index]);
            spool_->AddCell(cells[column.Index]);
        }
        spool_->EndRow();
    }

    void WriteLine(const TCells& cells) {
        for (const TDocExportColumn& column : columns_) {
            if (column.Index > 0 && settings_.TXTSpacing > 0)
                line_.resize(line_.size() + settings_.TXTSpacing, u' ');
            TDocExportWriter::AppendAligned(line_, cells[column.Index], u' ', column.Width, column.ColAlign);
        }
        line_.append(kLineEnd);
        Flush();
    }

    std::optional<TRowSpool> spool_;
};

class TCsvForm : public TTextForm {
public:
    TCsvForm(const TDocExportASCII& settings, TDocExportColumns& columns, TDocExportWriter& writer)
        : TTextForm(settings, columns, writer) {
        const QChar quote = settings_.CSV.QuoteChar, comma = settings_.CSV.Delimiter;
        if (writer_.CanPut() && !quote.isSurrogate() && !comma.isSurrogate())
            ready_.emplace(writer_, comma, quote);
    }

    void Begin() override {
        for (const TDocExportColumn& column : columns_) {
            quoting_.resize(std::max<qsizetype>(quoting_.size(), column.Index + 1));
            const bool isText = column.ColType == ectString || column.ColType == ectUnknown;
            const bool quoting = settings_.CSV.QuoteStrings && !settings_.CSV.QuoteChar.isNull();
            quoting_[column.Index] = !quoting ? kNever : isText ? kAlways : kByContent;
        }
        writer_.WriteLines(settings_.Header);
    }

    void WriteCaptions(const TCells& captions) override {
        const TQuoting quoting = settings_.CSVQuoteCaptions && !settings_.CSV.QuoteChar.isNull() ? kAlways : kNever;
        WriteLine(captions, [quoting](const TDocExportColumn&) { return quoting; });
    }

    void WriteRecord(const TCells& cells, qint64) override {
        WriteLine(cells, [this](const TDocExportColumn& column) { return quoting_[column.Index]; });
    }

    void End() override {
        if (ready_)
            ready_->Rows.Flush(writer_);
        writer_.WriteLines(settings_.Footer);
    }

private:
    /// A formatted number or date can hold the delimiter ("1,5"), so quoting goes by content as well as by type.
    enum TQuoting { kNever, kAlways, kByContent };

    /// What the lines of a Unicode file are made of, encoded once: the cells go straight from their texts into it.
    struct TReady {
        TReady(TDocExportWriter& writer, QChar comma, QChar quote)
            : Delimiter(writer.Encode({&comma, 1})), Quote(writer.Encode({&quote, 1})),
              LineEnd(writer.Encode(kLineEnd)), QuoteStops({quote.unicode()}),
              ContentStops({comma.unicode(), quote.unicode(), u'\n', u'\r'}) {}

        TReadyBytes Delimiter, Quote, LineEnd;
        TStopUnits QuoteStops, ContentStops;
        TRowBytes Rows;
    };

    void WriteLine(const TCells& cells, auto quoting) {
        if (ready_)
            return PutLine(cells, quoting);
        const QChar quote = settings_.CSV.QuoteChar;
        const auto isQuoted = [&](const TDocExportColumn& column, QStringView text) {
            const TQuoting how = quoting(column);
            return how == kAlways || (how == kByContent && NeedsQuotes(text));
        };
        // The line is sized for the worst case once and filled in place.
        qsizetype longest = kLineEnd.size();
        for (const TDocExportColumn& column : columns_)
            longest += 2 * cells[column.Index].size() + 3;
        line_.resize(longest);
        QChar* out = line_.data();
        for (const TDocExportColumn& column : columns_) {
            const QStringView text = cells[column.Index];
            if (column.Index > 0)
                *out++ = settings_.CSV.Delimiter;
            if (quote.isNull() || !isQuoted(column, text)) {
                out = std::ranges::copy(text, out).out;
                continue;
            }
            *out++ = quote;
            for (const QChar unit : text) {
                *out++ = unit;
                if (unit == quote)
                    *out++ = quote;
            }
            *out++ = quote;
        }
        out = std::ranges::copy(kLineEnd, out).out;
        line_.resize(out - line_.constData());
        Flush();
    }

    bool NeedsQuotes(QStringView text) const {
        return std::ranges::any_of(text,
                                   [comma = settings_.CSV.Delimiter, quote = settings_.CSV.QuoteChar](QChar unit) {
                                       return unit == comma || unit == quote || unit == u'\n' || unit == u'\r';
                                   });
    }

    /// Rows are most of the work, so the texts are encoded where they go, and clean runs of them in bulk.
    void PutLine(const TCells& cells, auto quoting) {
        TReady& ready = *ready_;
        char* out = ready.Rows.End();
        for (const TDocExportColumn& column : columns_) {
            const QStringView text = cells[column.Index];
            out = ready.Rows.Room(out, writer_.MostBytes(text.size() + 3) + TReadyBytes::kSlack);
            if (column.Index > 0)
                out = ready.Delimiter.Put(out);
            switch (quoting(column)) {
            case kNever: out = writer_.Put(out, text); break;
            case kAlways: out = PutQuoted(ready.Quote.Put(out), text); break;
            case kByContent: out = PutByContent(out, text); break;
            }
        }
        out = ready.Rows.Room(out, ready.LineEnd.Size() + TReadyBytes::kSlack);
        ready.Rows.EndRow(ready.LineEnd.Put(out), writer_);
    }

    /// Needs room for the text and two quotes at `out`.
    char* PutByContent(char* out, QStringView text) {
        const TReady& ready = *ready_;
        char* const start = out;
        out = writer_.PutUntil(out, text, ready.ContentStops);
        if (text.isEmpty())
            return out;
        // What is written so far moves up for the opening quote: encoding it twice would count lost characters twice.
        const qsizetype quote = ready.Quote.Size();
        std::memmove(start + quote, start, out - start);
        std::memcpy(start, ready.Quote.View().data(), quote);
        return PutQuoted(out + quote, text);
    }

    /// Puts the rest of a quoted text, its quotes doubled, and the closing quote.
    char* PutQuoted(char* out, QStringView text) {
        TReady& ready = *ready_;
        for (;;) {
            out = writer_.PutUntil(out, text, ready.QuoteStops);
            if (text.isEmpty())
                return ready.Quote.Put(out);
            text = text.sliced(1);
            out = ready.Rows.Room(out, writer_.MostBytes(text.size() + 3) + TReadyBytes::kSlack);
            out = ready.Quote.Put(ready.Quote.Put(out));
        }
    }

    /// For each column of the records.
    std::vector<TQuoting> quoting_;
    std::optional<TReady> ready_;
};

/// The header holds the number of records, so these wait in a spool until it is known.
class TDifForm : public TTextForm {
public:
    using TTextForm::TTextForm;

    void Begin() override { writer_.SetStream(*spool_); }

    void WriteCaptions(const TCells& captions) override {
        line_.append(kTupleStart);
        for (const QStringView caption : captions)
            AppendString(caption);
        Flush();
    }

    void WriteRecord(const TCells& cells, qint64) override {
        line_.append(kTupleStart);
        for (const TDocExportColumn& column : columns_) {
            const QStringView text = cells[column.Index];
            if (column.IsNumeric() && IsNumber(text))
                AppendNumber(text);
            else
                AppendString(text);
        }
        Flush();
        ReportFetched(++tupleCount_);
    }

    void End() override {
        writer_.SetStream(target_);
        WriteHeaderItem("TABLE", 1, settings_.Title);
        WriteHeaderItem("VECTORS", columns_.Count());
        WriteHeaderItem("TUPLES", tupleCount_);
        WriteHeaderItem("DATA", 0);
        CopySpool(*spool_, target_);
        writer_.WriteLines({"-1,0", "EOD"});
    }

private:
    static constexpr QStringView kTupleStart = u"-1,0\r\nBOT\r\n";

    void WriteHeaderItem(const QString& topic, qint64 number, QStringView text = {}) {
        line_ = Format("%s\r\n0,%d\r\n", topic, number);
        AppendQuoted(line_, text, u'"');
        line_.append(kLineEnd);
        Flush();
    }

    void AppendString(QStringView text) {
        line_.append(QStringView(u"1,0\r\n"));
        AppendQuoted(line_, text, u'"');
        line_.append(kLineEnd);
    }

    // A number's value is written with a point, as readers of DIF take it; a comma would end the value early.
    void AppendNumber(QStringView text) {
        const qsizetype start = line_.append(QStringView(u"0,")).size();
        line_.append(text);
        std::replace(line_.begin() + start, line_.end(), QChar(settings_.Formats.DecimalSeparator), QChar(u'.'));
        line_.append(QStringView(u"\r\nV\r\n"));
    }

    /// A mask can add a currency sign or groups, and NULL has its own text: readers take those for errors.
    bool IsNumber(QStringView text) const {
        const QChar point = settings_.Formats.DecimalSeparator;
        if (point == u'.')
            return TDecimal::Parse(text).has_value();
        return !text.contains(u'.') && TDecimal::Parse(text.toString().replace(point, u'.'));
    }

    QIODevice& target_ = writer_.Stream();
    std::unique_ptr<TOutputFile> spool_ = CreateSpoolFile();
    qint64 tupleCount_ = 0;
};

class TSylkForm : public TTextForm {
public:
    using TTextForm::TTextForm;

    void Begin() override { writer_.WriteLn("ID;PVASCIIEXPORT"); }
    void WriteCaptions(const TCells& captions) override { WriteRow(captions, 1); }
    void WriteRecord(const TCells& cells, qint64 record) override {
        WriteRow(cells, record + (settings_.AllowCaptions ? 2 : 1));
    }
    void End() override { writer_.WriteLn("E"); }

private:
    static const char16_t* Escape(char16_t unit) { return unit == u';' ? u";;" : unit == u'\n' ? u"\x1B :" : nullptr; }

    void WriteRow(const TCells& cells, qint64 row) {
        const QString afterColumn = Format(";Y%d;K\"", row);
        for (const TDocExportColumn& column : columns_) {
            const QStringView text = cells[column.Index];
            AppendInteger(line_.append(QStringView(u"C;X")), column.Index + 1);
            line_.append(afterColumn);
            if (text.contains(u'\r'))
                AppendEscaped(line_, WithLineFeeds(text.toString()), Escape);
            else
                AppendEscaped(line_, text, Escape);
            line_.append(u'"').append(kLineEnd);
        }
        Flush();
    }
};

} // namespace

void TTextForm::Flush() {
    writer_.Write(line_);
    line_.resize(0);
}

void TTextForm::ReportFetched(qint64 count) const {
    if (settings_.OnFetchedRecord)
        settings_.OnFetchedRecord(count);
}

std::unique_ptr<TTextForm> CreateTextForm(const TDocExportASCII& settings, TDocExportColumns& columns,
                                          TDocExportWriter& writer) {
    switch (settings.ExportType()) {
    case etCSV: return std::make_unique<TCsvForm>(settings, columns, writer);
    case etDIF: return std::make_unique<TDifForm>(settings, columns, writer);
    case etSYLK: return std::make_unique<TSylkForm>(settings, columns, writer);
    default: return std::make_unique<TFixedWidthForm>(settings, columns, writer);
    }
}

} // namespace morvane
