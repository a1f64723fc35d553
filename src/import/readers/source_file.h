#pragma once

#include <QFile>
#include <QStringList>

namespace morvane {

/// The regular files that a name or mask stands for, ignoring case, in name order.
/// A name that exists as it is spelled stands for that file alone.
QStringList FindSourceFiles(const QString& fileNameOrMask);

/// Raises "File name is not specified", "File %s does not exist" or, for a pipe, device or folder, that it is no
/// regular file.
void CheckSourceFileExists(const QString& fileName);
QString NotARegularFileMessage(const QString& fileName);

/// A file opened for reading, whose every failure raises. So does its end, when it comes before the size that the file
/// had when it was opened, or when the file was written to meanwhile: rows read from it would be a part taken for the
/// whole.
class TSourceFile {
public:
    explicit TSourceFile(const QString& fileName);

    /// When it was opened.
    qint64 Size() const { return size_; }
    void Seek(qint64 position);
    /// The next bytes, as many as suit streaming; none at the end.
    QByteArray ReadChunk();
    /// The next bytes, fewer than `maxSize` only at the end.
    QByteArray Read(qint64 maxSize);
    /// The next `size` bytes; raises when the file holds fewer.
    QByteArray ReadExactly(qint64 size);

private:
    void CheckUnchanged();

    QFile file_;
    qint64 size_ = 0;
    /// Of the last change before the file was opened, in nanoseconds.
    qint64 changed_ = 0;
};

} // namespace morvane
