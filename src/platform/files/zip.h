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

/// Large entries are compressed in blocks on several threads. Call Close: the destructor cannot report a failure.
class TZipWriter {
public:
    explicit TZipWriter(const QString& path);
    ~TZipWriter();

    void Add(const QString& name, QByteArrayView content, TZipMethod method = TZipMethod::Deflate);
    /// Adds all of a stream that knows its size, from its start.
    void Add(const QString& name, QIODevice& content, TZipMethod method = TZipMethod::Deflate);
    void AddFile(const QString& name, const QString& path, TZipMethod method = TZipMethod::Deflate);
    void Close();

private:
    struct TArchive;
    std::unique_ptr<TArchive> archive_;
};

} // namespace morvane
