/*
 * Turns each row into one line of a bulk-load data file, built in line_ and then sent to the
 * output. AppendValue either has the writer format a value into the line, or puts the value into a
 * file of its own and writes that file's name instead. Meanwhile byteRanges_ notes which stretches
 * stand for raw bytes, so that WriteLine can keep them out of the text encoding.
 */
#include "sqltext/extract/bulk_extractor.h"

#include "platform/files/file.h"
#include "sqltext/extract/literal_text.h"

#include <QDir>

namespace morvane {

QString TSequenceBlobFileNameGeneratorStrategy::GetFolderName(const QString& table, const QString& column) const {
    // The names come from a database, and must not lead out of the BLOB folder.
    return QString(table + u'_' + column + "_values").replace(u'/', u'_').replace(u'\\', u'_');
}

QString TSequenceBlobFileNameGeneratorStrategy::NextFileName(const QString& table, const TExtractSource& source,
                                                             int column) {
    const QString folder = GetFolderName(table, source.GetColumn(column).Name);
    // The count is kept under the folder name after its slashes are replaced, so the tables A/B
    // and A_B, which share a folder, still get different numbers.
    return folder + u'/' + QString::number(start_ + filesInFolder_[folder]++) + ".bin";
}

void TBulkInsertDataExtractor::WriteRows(TExtractSource& source, const QString& table) {
    const TReadScope reading(source);
    for (; !source.Eof(); source.Next()) {
        BuildLine(source, table);
        WriteLine();
        if (ReportRowAndAskStop(OnProgress, source, table))
            break;
    }
}

void TBulkInsertDataExtractor::BuildLine(const TExtractSource& source, const QString& table) {
    line_.resize(0);
    byteRanges_.clear();
    for (int column = 0; column < source.GetColumnCount(); ++column) {
        if (column > 0)
            line_ += separator_;
        AppendValue(source, column, table);
    }
    line_ += u"\r\n";
}

void TBulkInsertDataExtractor::AppendValue(const TExtractSource& source, int column, const QString& table) {
    const TExtractImp& writer = GetExtractImp();
    const TExtractColumnDef& def = source.GetColumn(column);
    // A NULL gets no file; it goes on to FormatBulkValue, which writes the dialect's null mark.
    if (writer.IsBlobFileColumn(def) && !source.IsNull(column)) {
        AppendQuoted(line_, WriteValueFile(source, column, table), u'"');
        return;
    }
    const qsizetype start = line_.size();
    writer.FormatBulkValue(line_, source, column);
    if (writer.IsBulkByteColumn(def))
        byteRanges_.push_back({start, line_.size()});
}

QString TBulkInsertDataExtractor::WriteValueFile(const TExtractSource& source, int column, const QString& table) {
    MORVANE_ASSERT(fileNames_ != nullptr);
    const QDir folder(blobFolder_);
    CreateFolders(folder.filePath(fileNames_->GetFolderName(table, source.GetColumn(column).Name)));
    const QString name = fileNames_->NextFileName(table, source, column);
    TOutputFile file(folder.filePath(name));
    file.Write(source.Value(column).ToBytes());
    file.Close();
    return name;
}

void TBulkInsertDataExtractor::WriteLine() {
    const QStringView line = line_;
    qsizetype written = 0;
    // The ranges are in ascending order, since columns are appended from left to right. In a line
    // of 10 units with the range 2 to 6, units 0 and 1 go out as text, 2 to 5 as one byte each,
    // and 6 to 9 as text.
    for (const auto& [start, end] : byteRanges_) {
        Output().WriteText(line.sliced(written, start - written));
        Output().WriteBuffer(line.sliced(start, end - start).toLatin1());
        written = end;
    }
    Output().WriteText(line.sliced(written));
}

} // namespace morvane
