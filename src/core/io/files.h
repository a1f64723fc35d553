#pragma once

#include "platform/errors.h"

#include <QDateTime>
#include <QStringList>

class QIODevice;

namespace morvane {

/// Routines for paths, folders and files. Temporary ones are TTemporaryFile and TTemporaryFolder of the platform layer.
class EFileNotExistsError : public EFileError {
public:
    using EFileError::EFileError;
};

/// Whether the name stands on its own: from the root, or with the drive or share of a template made on Windows.
bool IsAbsoluteFileName(const QString& fileName);
/// The file name below the folder, unless it is absolute or the folder is empty.
QString ExpandRelativeFileName(const QString& baseDir, const QString& fileName);
/// An absolute part restarts the path.
QString CombinePaths(const QStringList& parts);
QString CombinePath(const QString& dir, const QString& name, const QString& extension = {});
/// With a trailing "/"; the empty text stays empty.
QString NormalDir(const QString& dir);

/// The folder part with its trailing "/", and the rest.
QString ExtractFilePath(const QString& fileName);
QString ExtractFileName(const QString& fileName);
QString GetFileExtension(const QString& fileName, bool withDot);
/// The new extension brings its own dot; an empty one removes the old.
QString ChangeFileExt(const QString& fileName, const QString& extension);
/// Cuts the folder part with "..." so that the path fits; the file's own name stays whole.
QString ShortenFileName(const QString& fileName, int maxLength);

/// Turns \ / : * ? < > | " # into the digits 1 to 9 and 0.
QString EncodeFileNameChars(const QString& name);
/// Turns dots and blanks into "_" and drops what a file name cannot hold.
QString MakeSafeFileName(const QString& name);
/// The folder, the base name, the first free number from 0, and the extension.
QString MakeUniqueFileName(const QString& dir, const QString& baseName, const QString& extension);
/// Replaces "%ts:mask%" by the present time and any other "%name%" by nothing.
QString ExpandTimeStampMacros(const QString& fileName);

QString GetTempDir();

/// The files and folders that match a path whose last part holds * and ?, sorted by name. Case is ignored.
QStringList ListFiles(const QString& mask, bool fullPaths);
enum TFolderEntryKinds { fekFiles = 1, fekFolders = 2, fekAll = 3 };
/// Names without paths, sorted, leaving out "CVS" and ".svn".
QStringList ListFolder(const QString& dir, TFolderEntryKinds kinds);
QString FirstFileInFolder(const QString& dir);
/// Deletes what it can of a folder and its content. A symbolic link is removed, never followed.
void DeleteFolder(const QString& dir);

/// Copies the whole stream from its start.
void SaveStreamToFile(QIODevice& stream, const QString& fileName);
/// -1 for a missing file or a folder.
qint64 GetFileSize(const QString& fileName);
/// Invalid for a missing file.
QDateTime GetFileDate(const QString& fileName);
bool IsPdfFile(const QString& fileName);

} // namespace morvane
