/*
 * Frames data as records of a 16-bit opcode, a 16-bit length and the data, and builds the shared
 * string table in that form. The table does its own splitting instead of using Add, since a text
 * that is cut must repeat its flags in the next record.
 */
#include "export/office/xls/biff_records.h"

#include "export/base/export_routines.h"
#include "export/office/spreadsheet_values.h"
#include "platform/files/file.h"

namespace morvane {
namespace {

constexpr qsizetype kLongestSstRecord = 8224;
constexpr int kUtf16Flag = 1;

} // namespace

TBiffRecords& TBiffRecords::Add(TBiff opcode, QByteArrayView data) {
    // The body runs at least once, so a record without data is still written. 9,000 bytes become
    // one record of 8,220 and a Continue of 780.
    do {
        const qsizetype length = std::min(data.size(), kLongestData);
        U16(std::exchange(opcode, TBiff::Continue), length).Raw(data.first(length));
        data = data.sliced(length);
    } while (!data.isEmpty());
    return *this;
}

TBiffRecords& TBiffRecords::Bof(TBiffSubstream kind) {
    return Add(TBiff::Bof, TByteBuilder().U16(0x0600, kind, 3515, 1996).U32(0, 0x0206));
}

QByteArray ShortBiffString(QStringView text) {
    text = LeftWholeCharacters(text, 255);
    return TByteBuilder().U8(text.size(), kUtf16Flag).Utf16(text);
}

quint32 TsstStrings::AddString(const QString& text) {
    QString entry = text.contains(u'\r') ? WithLineFeeds(text) : text;
    if (entry.size() > kMaxCellTextLength) {
        if (!truncate_)
            throw ExlsFileError("String too large");
        entry = LeftWholeCharacters(entry, kMaxCellTextLength).toString();
    }
    // The table's head needs both counts: cells with "a", "a" and "b" give 3 references and 2
    // strings.
    ++references_;
    return strings_.Add(entry);
}

void TsstStrings::SaveToStream(QIODevice& stream) const {
    TBiff opcode = TBiff::Sst;
    TByteBuilder record;
    const auto endRecord = [&] {
        WriteBytes(stream, TByteBuilder().U16(std::exchange(opcode, TBiff::Continue), record.size()).Raw(record));
        record.resize(0);
    };
    record.U32(references_, strings_.Size());
    for (size_t index = 0; index < strings_.Size(); ++index) {
        const QString text = strings_.At(index);
        QStringView rest = text;
        // A text takes two bytes of length, one of flags and two per unit. One that does not fit
        // starts a new record, so only those over 4,110 units are ever split.
        if (record.size() + 3 + 2 * rest.size() > kLongestSstRecord)
            endRecord();
        record.U16(rest.size());
        // A text that goes on in the next record repeats only its flags there.
        for (;; endRecord()) {
            // One byte is kept for the flags. Without surrogate pairs at the cuts, 10,000 units go
            // out as 4,110, 4,111 and 1,779.
            const QStringView piece = LeftWholeCharacters(rest, (kLongestSstRecord - record.size() - 1) / 2);
            record.U8(kUtf16Flag).Utf16(piece);
            rest = rest.sliced(piece.size());
            if (rest.isEmpty())
                break;
        }
    }
    endRecord();
}

} // namespace morvane
