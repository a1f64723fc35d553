#pragma once

#include <QFile>
#include <QStringList>

namespace morvane {

/// The regular files that a name or mask stands for, ignoring case, in name order.
/// A name that exists as it is spelled stands for that file alone.
QStringList FindSourceFiles(const QString& fileNameOrMask);

/// Raises "File name is not specified" or "File %s does not exist".
void CheckSourceFileExists(const QString& fileName);

/// A file opened for reading, whose every failure raises.
class TSourceFile {
public:
    explicit TSourceFile(const QString& fileName);

    qint64 Size() const { return file_.size(); }
    void Seek(qint64 position);
    /// The next bytes, as many as suit streaming; none at the end.
    QByteArray ReadChunk();
    /// The next bytes, fewer than `maxSize` only at the end.
    QByteArray Read(qint64 maxSize);
    /// The next `size` bytes; raises when the file holds fewer.
    QByteArray ReadExactly(qint64 size);

private:
    QFile file_;
};

} // namespace morvane
