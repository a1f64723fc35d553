/// Reads gzip files as they are inflated, in constant memory.
#pragma once

#include "platform/files/zip.h"

namespace morvane {

/// A sequential stream of the content of a gzip file; members written one after another read as one. A file that is
/// not gzip, or a damaged one, raises EZipFileError when it is read.
class TGzipReader : public QIODevice {
public:
    /// A file that cannot be opened raises EFileError.
    explicit TGzipReader(const QString& path);
    ~TGzipReader() override;

    bool isSequential() const override { return true; }
    bool atEnd() const override;

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    /// False at the end of the compressed file.
    bool FillInput();
    [[noreturn]] void FailDamaged() const;

    struct TInflater;
    std::unique_ptr<QIODevice> file_;
    std::unique_ptr<TInflater> inflater_;
    QByteArray input_;
    bool finished_ = false;
};

} // namespace morvane
