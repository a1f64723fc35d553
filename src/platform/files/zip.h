/// Reads and writes zip archives entry by entry, in constant memory.
#pragma once

#include "platform/errors.h"

#include <QIODevice>
#include <QStringList>
#include <memory>

namespace morvane {

class EZipFileError : public EFileError {
public:
    using EFileError::EFileError;
};

class TZipReader {
public:
    explicit TZipReader(const QString& path);
    ~TZipReader();

    /// In the archive's order; folders end in "/".
    const QStringList& EntryNames() const;
    /// Names ignore case.
    bool Contains(const QString& name) const;
    /// A sequential stream that may outlive the reader; several can be open at once. A missing entry raises, and so
    /// does reading a damaged one: read it from C callbacks only inside a try block.
    std::unique_ptr<QIODevice> OpenEntry(const QString& name) const;
    /// Overwrites existing files. An entry whose name leads out of the folder raises before anything is written.
    void ExtractAll(const QString& folder) const;

private:
    struct TDirectory;
    std::unique_ptr<TDirectory> directory_;
};

enum class TZipMethod { Deflate, Store };

/// The middle of an entry whose start is known only at its end, such as the rows of a sheet. What is written is
/// compressed at once, in blocks on other threads, and waits compressed in a file without a name; memory holds a few
/// blocks. Give it to TZipWriter::Add once, when all is written.
class TDeflatedSpool : public QIODevice {
public:
    TDeflatedSpool();
    ~TDeflatedSpool() override;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    friend class TZipWriter;
    struct TState;
    /// Compresses what is left, once; nothing can be written after.
    TState& Finish();

    std::unique_ptr<TState> state_;
};

/// Large entries are compressed in blocks on several threads. Call Close: the destructor cannot report a failure.
class TZipWriter {
public:
    explicit TZipWriter(const QString& path);
    ~TZipWriter();

    void Add(const QString& name, QByteArrayView content, TZipMethod method = TZipMethod::Deflate);
    /// Adds all of a stream that knows its size, from its start.
    void Add(const QString& name, QIODevice& content, TZipMethod method = TZipMethod::Deflate);
    /// Adds `head`, what `middle` holds, then `tail`, compressed.
    void Add(const QString& name, QByteArrayView head, TDeflatedSpool& middle, QByteArrayView tail);
    void AddFile(const QString& name, const QString& path, TZipMethod method = TZipMethod::Deflate);
    void Close();

private:
    struct TArchive;
    void OpenEntry(const QString& name, bool deflated, qint64 size);

    std::unique_ptr<TArchive> archive_;
};

} // namespace morvane
