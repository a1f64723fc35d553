/// Files whose every read, write and close is checked: a failure raises EFileError naming the file and the reason.
#pragma once

#include "platform/errors.h"

#include <QFile>
#include <functional>
#include <memory>

namespace morvane {

class TEarlySync;
class TWriteBehind;

/// Opens a file for reading.
std::unique_ptr<QFile> OpenInputFile(const QString& path);
QByteArray ReadWholeFile(const QString& path);
/// Reads until `size` bytes have come or the stream ends, and gives their number.
qint64 ReadBytes(QIODevice& stream, char* data, qint64 size);
void WriteBytes(QIODevice& stream, QByteArrayView bytes);
/// Copies from the source's position to its end.
void CopyStream(QIODevice& source, QIODevice& target);

enum class TWriteMode {
    /// Creates the file or empties it.
    Create,
    Append,
    /// Reads and writes an existing file in place.
    Update,
    /// Writes a new file that takes the old one's place on Close; without Close the old one stays as it was.
    Replace
};

enum class TFileAccess {
    Default,
    /// For files that can hold a password: only the owner may read them.
    Private
};

/// A buffered output stream. Its write, seek and Close raise on failure, so callers need not look at their results.
/// Call Close: the destructor cannot report a failure.
class TOutputFile : public QIODevice {
public:
    explicit TOutputFile(const QString& path, TWriteMode mode = TWriteMode::Create,
                         TFileAccess access = TFileAccess::Default);
    ~TOutputFile() override;

    const QString& Path() const { return path_; }
    void Write(QByteArrayView bytes) { write(bytes.data(), bytes.size()); }
    void Flush();
    void Close();

    bool seek(qint64 position) override;
    qint64 size() const override;

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void OpenReplacement(TFileAccess access);
    /// Gives 0 or the error number of the write that failed.
    int WriteAll(QByteArrayView bytes);
    void WriteThrough(QByteArrayView bytes);
    void WriteBehind(QByteArrayView bytes);
    void HandOver();
    void StartWriteback(qsizetype written);
    [[noreturn]] void Fail(const char* action) const;
    [[noreturn]] void FailWrite(int error);
    /// Ends the syncing while the file is written; raises what made a sync fail.
    void FinishEarlySync();

    QString path_;
    /// While replacing: the new file, and the one whose place it takes.
    QByteArray newPath_, replacedPath_;
    int descriptor_ = -1;
    bool writeFailed_ = false;
    /// Whether the disk gets the file while it is written, and what has been written since it was last told to.
    bool writeback_ = false;
    qsizetype unsent_ = 0;
    QByteArray buffer_;
    /// Writes the full buffers of a file written whole, from the first that fills.
    std::unique_ptr<TWriteBehind> behind_;
    /// Syncs a file written whole while it grows, from its first step of write-back.
    std::unique_ptr<TEarlySync> earlySync_;
};

/// Writes a new file and renames it over the old one.
void ReplaceFile(const QString& path, QByteArrayView content, TFileAccess access = TFileAccess::Default);
/// Creates the folder with its missing parents.
void CreateFolders(const QString& path);

/// The files of one run, written under their own names into a new hidden folder beside the file that the run makes.
/// Commit moves them over the files that they replace; without it they go, and the old files stay as they were.
class TStagedFiles {
public:
    /// A device, a pipe, a link or a file that may not be written is not staged: the run meets it where it is.
    explicit TStagedFiles(const QString& path);
    ~TStagedFiles();
    Q_DISABLE_COPY_MOVE(TStagedFiles)

    /// Where the run writes the file that it makes.
    const QString& Path() const { return path_; }
    /// The name that a file written meanwhile will have; other paths stay as they are.
    QString FinalPath(const QString& path) const;
    /// Runs `write`, which writes to Path() and what lies beside it, then moves the files into place. A failure of
    /// `write` names the files as they would have been called.
    void WriteThenCommit(const std::function<void()>& write);
    /// A line for the log of each staging folder of an earlier run into the same folder, whose process was ended
    /// before it could remove it, and which this one removed.
    const QStringList& RemovedLeftovers() const { return removed_; }

private:
    void RemoveLeftovers();
    QString FinalNames(QString message) const;
    void Commit();

    QString path_;
    /// Both end with a slash, or are empty for the working folder.
    QString folder_, stage_;
    QStringList removed_;
};

/// Removes the new files that TOutputFile writes in place of old ones and that a run which was ended left in the
/// folder, and answers a line for the log of each.
QStringList RemoveLeftoverReplacements(const QString& folder);

/// An empty file in the temporary folder, under a name that cannot be guessed; deleted with the object.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const QString& extension = ".tmp");
    ~TTemporaryFile();
    Q_DISABLE_COPY_MOVE(TTemporaryFile)

    const QString& Path() const { return path_; }

private:
    QString path_;
};

/// A private folder in the temporary folder; deleted with the object, with all that it holds.
class TTemporaryFolder {
public:
    TTemporaryFolder();
    ~TTemporaryFolder();
    Q_DISABLE_COPY_MOVE(TTemporaryFolder)

    const QString& Path() const { return path_; }

private:
    QString path_;
};

/// A file without a name for bytes that are needed later: write, seek back, read. Not even a kill leaves it behind.
std::unique_ptr<TOutputFile> CreateSpoolFile();

} // namespace morvane
