/*
 * Puts a workbook file together from three parts: globals, string table and sheets. Each
 * BeginSheet call notes a title and the place in SheetStream where that sheet's records will
 * start, so it has to come before those records are written. Save runs once the sheets are
 * complete, turns the noted places into file offsets and joins the parts in that order.
 */
#include "export/office/xls/xls_workbook.h"

#include "export/base/export_routines.h"
#include "platform/text/format.h"

#include <QBuffer>

namespace morvane {
namespace {

constexpr int kLongestTitle = 31;

void AddWorkbookSettings(TBiffRecords& out) {
    using enum TBiff;
    const QByteArray writer = "Morvane 1.0";
    out.Bof(TBiffSubstream::Globals);
    out.Add(WriteAccess, TByteBuilder().U16(writer.size()).U8(0).Raw(writer).leftJustified(112, ' '));
    out.Words(CodePage, 1252).Words(Dsf, 0).Words(FnGroupCount, 14);
    for (const TBiff protection : {WindowProtect, Protect, Password, Prot4Rev, Prot4RevPass})
        out.Words(protection, 0);
    out.Words(Window1, 120, 120, 23820, 15720, 0x0038, 0, 0, 1, 600).Words(Backup, 0).Words(HideObj, 0);
    out.Words(DateMode, 0).Words(Precision, 1).Words(RefreshAll, 0).Words(BookBool, 0);
}

} // namespace

int TxlsWorkbook::BeginSheet(QString title) {
    static const QRegularExpression forbidden(R"([\x00-\x1F\[\]:*?/\\]|^'|'$)");
    // Cutting comes first; each forbidden character then becomes one underscore, so the title
    // stays within the limit.
    title = LeftWholeCharacters(title, kLongestTitle).toString().replace(forbidden, "_");
    // A repeated title is replaced, not extended: a third sheet named like the first becomes
    // "Sheet 3", or "Sheet 4" if "sheet 3" is taken.
    for (qsizetype number = titles_.size() + 1; title.isEmpty() || titles_.contains(title, Qt::CaseInsensitive);
         ++number)
        title = Format("Sheet %d", number);
    titles_ += title;
    positions_ += SheetStream->pos();
    return int(titles_.size()) - 1;
}

TBiffRecords TxlsWorkbook::Globals(const std::array<TColor, 4>& customColors, qint64 sheetsStart) const {
    TBiffRecords out;
    AddWorkbookSettings(out);
    Formats.Save(out, customColors);
    for (qsizetype i = 0; i < titles_.size(); ++i)
        out.Add(TBiff::BoundSheet,
                TByteBuilder().U32(sheetsStart + positions_[i]).U8(0, 0).Raw(ShortBiffString(titles_[i])));
    out.Words(TBiff::Country, 1, 1);
    if (Drawings.HasCharts()) {
        TByteBuilder references;
        references.U16(titles_.size());
        // Entry i spans sheet i alone, so a sheet's index also serves as its reference number.
        for (qsizetype i = 0; i < titles_.size(); ++i)
            references.U16(0, i, i);
        out.Words(TBiff::SupBook, titles_.size(), 0x0401).Add(TBiff::ExternSheet, references);
    }
    Drawings.Save(out);
    return out;
}

void TxlsWorkbook::Save(const QString& fileName, const std::array<TColor, 4>& customColors) {
    const auto strings = CreateSpoolFile();
    Strings.SaveToStream(*strings);
    strings->Write(TBiffRecords().Add(TBiff::Eof));
    // This first pass only measures. Offsets have a fixed width, so the real start, passed below,
    // leaves the size unchanged.
    const qint64 sheetsStart = Globals(customColors, 0).size() + strings->size();
    if (sheetsStart + SheetStream->size() > std::numeric_limits<qint32>::max())
        throw ExlsFileError("An Excel 97-2003 workbook cannot be larger than 2 GB");

    QBuffer globals;
    globals.setData(Globals(customColors, sheetsStart));
    globals.open(QIODevice::ReadOnly);
    SaveWorkbookFile(fileName, {&globals, strings.get(), SheetStream.get()});
}

} // namespace morvane
