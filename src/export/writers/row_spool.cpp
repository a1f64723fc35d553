#include "export/writers/row_spool.h"

namespace morvane {
namespace {

constexpr qsizetype kBlockUnits = 32 * 1024;

} // namespace

void TRowSpool::AddCell(QStringView text) {
    block_.append(QChar(char16_t(text.size() >> 16))).append(QChar(char16_t(text.size()))).append(text);
}

void TRowSpool::EndRow() {
    ++blockRows_;
    if (block_.size() >= kBlockUnits)
        WriteBlock();
}

void TRowSpool::WriteBlock() {
    const TBlockHeader header{blockRows_, block_.size()};
    file_->Write({reinterpret_cast<const char*>(&header), sizeof header});
    file_->Write({reinterpret_cast<const char*>(block_.constData()), block_.size() * qsizetype(sizeof(QChar))});
    block_.resize(0);
    blockRows_ = 0;
}

void TRowSpool::Replay(const std::function<void(const std::vector<QStringView>&)>& onRow) {
    WriteBlock();
    file_->seek(0);
    std::vector<QStringView> cells(columnCount_);
    TBlockHeader header;
    while (ReadBytes(*file_, reinterpret_cast<char*>(&header), sizeof header) == sizeof header) {
        block_.resize(header.units);
        const qint64 size = header.units * qint64(sizeof(QChar));
        MORVANE_ASSERT(ReadBytes(*file_, reinterpret_cast<char*>(block_.data()), size) == size);
        const QChar* unit = block_.constData();
        for (qint64 row = 0; row < header.rows; ++row) {
            for (QStringView& cell : cells) {
                cell = QStringView(unit + 2, qsizetype(unit[0].unicode()) << 16 | unit[1].unicode());
                unit = cell.end();
            }
            onRow(cells);
        }
    }
}

void CopySpool(TOutputFile& spool, QIODevice& target) {
    spool.seek(0);
    CopyStream(spool, target);
}

} // namespace morvane
