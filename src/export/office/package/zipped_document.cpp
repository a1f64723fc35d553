#include "export/office/package/zipped_document.h"

#include "core/tasks/clean_up.h"

namespace morvane {
namespace {

/// Reads some bytes, and then a stream from its start.
class TPrefixedStream : public QIODevice {
public:
    TPrefixedStream(QByteArray prefix, QIODevice& rest) : prefix_(std::move(prefix)), rest_(rest) {
        rest_.seek(0);
        open(ReadOnly | Unbuffered);
    }

    qint64 size() const override { return prefix_.size() + rest_.size(); }

protected:
    qint64 readData(char* data, qint64 size) override {
        if (pos() >= prefix_.size())
            return rest_.read(data, size);
        const qint64 count = std::min<qint64>(size, prefix_.size() - pos());
        std::copy_n(prefix_.constData() + pos(), count, data);
        return count;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray prefix_;
    QIODevice& rest_;
};

} // namespace

void TSpooledPart::Pack(TZipWriter& zip, const QString& name, TOfficeXml& head,
                        const std::function<void(TOfficeXml&)>& addTail) {
    const QByteArray start = head.Take();
    if (addTail)
        addTail(head);
    xml_.Raw(head.Finish()).Flush(true);
    TPrefixedStream whole(start, *file_);
    zip.Add(name, whole);
}

void TDocExportZipped::BeginExport() {
    TDocExportAdvancedText::BeginExport();
    BeginDocument();
}

void TDocExportZipped::EndExport() {
    const auto pack = [this] {
        TZipWriter zip(FileName);
        Pack(zip);
        zip.Close();
    };
    RunThenCleanUp(pack, [this] {
        ReleaseDocument();
        TDocExportAdvancedText::EndExport();
    });
}

std::optional<size_t> StripIndex(TStripType type, size_t count, qint64 record, int column) {
    if (type == stNone || count == 0)
        return {};
    return size_t(type == stRow ? record : column) % count;
}

} // namespace morvane
