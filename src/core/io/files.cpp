/*
 * Takes paths apart and joins them, makes file names, and lists, copies, measures and deletes
 * files and folders. The path routines work on text alone, with "/" as the separator, and build on
 * each other: NormalDir supplies the trailing "/" that the joining routines rely on. The listing
 * routines share one filter that includes hidden entries, and narrow its result by name or kind.
 */
#include "core/io/files.h"

#include "core/system/registry_routines.h"
#include "core/text/date_text.h"
#include "core/text/strings.h"
#include "platform/files/file.h"

#include <QDir>
#include <QRegularExpression>

namespace morvane {
namespace {

const QDir::Filters kEveryEntry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

} // namespace

bool IsAbsoluteFileName(const QString& fileName) {
    // A single leading backslash or a drive without a slash, as in "C:a.txt", does not count as
    // absolute.
    static const QRegularExpression root(R"(^(/|\\\\|[A-Za-z]:[\\/]))");
    return root.match(fileName).hasMatch();
}

QString ExpandRelativeFileName(const QString& baseDir, const QString& fileName) {
    if (baseDir.isEmpty() || IsAbsoluteFileName(fileName))
        return fileName;
    // One leading backslash is dropped: "/data" and "\out.txt" give "/data/out.txt".
    return NormalDir(baseDir) + fileName.mid(fileName.startsWith(u'\\') ? 1 : 0);
}

QString CombinePaths(const QStringList& parts) {
    QString path;
    // The parts "a", "b", "/c" and "d" give "a", "a/b", "/c" and at last "/c/d".
    for (const QString& part : parts)
        path = ExpandRelativeFileName(path, part);
    return path;
}

QString CombinePath(const QString& dir, const QString& name, const QString& extension) {
    return NormalDir(dir) + name + extension;
}

QString NormalDir(const QString& dir) {
    return dir.isEmpty() || dir.endsWith(u'/') ? dir : dir + u'/';
}

QString ExtractFilePath(const QString& fileName) {
    // Without a "/" the index is -1, so the folder part is empty and ExtractFileName gives the
    // whole text.
    return fileName.left(fileName.lastIndexOf(u'/') + 1);
}

QString ExtractFileName(const QString& fileName) {
    return fileName.mid(fileName.lastIndexOf(u'/') + 1);
}

QString GetFileExtension(const QString& fileName, bool withDot) {
    // The folder is cut off first, so that the dot in "/a.b/c" is not taken for the start of an
    // extension.
    const QString name = ExtractFileName(fileName);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(withDot ? dot : dot + 1);
}

QString ChangeFileExt(const QString& fileName, const QString& extension) {
    return fileName.chopped(GetFileExtension(fileName, true).size()) + extension;
}

QString ShortenFileName(const QString& fileName, int maxLength) {
    if (fileName.size() <= maxLength)
        return fileName;
    const QString name = ExtractFileName(fileName);
    // One character is set aside for the "/" that NormalDir may add: a limit of 20 and
    // "report.txt" leave 9 for the folder. A name longer than the limit still comes out whole.
    const qsizetype room = std::max<qsizetype>(maxLength - name.size() - 1, 0);
    return NormalDir(TruncateText(ExtractFilePath(fileName), room)) + name;
}

QString EncodeFileNameChars(const QString& name) {
    constexpr QStringView kCharacters = u"#\\/:*?<>|\"";
    QString result = name;
    for (QChar& character : result) {
        // The digit is the character's place in the list, so "a/b:c" becomes "a2b3c". Different
        // names can give the same result, as "a/b" and "a2b" do.
        if (const qsizetype digit = kCharacters.indexOf(character); digit >= 0)
            character = QChar(static_cast<char16_t>(u'0' + digit));
    }
    return result;
}

QString MakeSafeFileName(const QString& name) {
    static const QRegularExpression forbidden(R"([/\\:*?"<>|])");
    // Escapes are resolved first, so that the characters they stand for are replaced or dropped as
    // well. A name made only of forbidden characters becomes empty.
    return UnescapeBackslashes(name).replace(u'.', u'_').replace(u' ', u'_').remove(forbidden);
}

QString MakeUniqueFileName(const QString& dir, const QString& baseName, const QString& extension) {
    for (int number = 0;; ++number) {
        const QFileInfo candidate(CombinePath(dir, baseName + QString::number(number), extension));
        // For a link whose target is missing exists() is false, so links are tested on their own.
        if (!candidate.exists() && !candidate.isSymLink())
            return candidate.filePath();
    }
}

QString ExpandTimeStampMacros(const QString& fileName) {
    const QStringList pieces = fileName.split(u'%');
    QString result = pieces.first();
    // Splitting at "%" puts the macros at the odd places: "log%ts:yyyy%.txt" gives "log",
    // "ts:yyyy" and ".txt".
    for (qsizetype macro = 1; macro < pieces.size(); macro += 2) {
        // A "%" without a partner is ordinary text, so "50% off" stays as it is.
        if (macro + 1 == pieces.size())
            return result + u'%' + pieces[macro];
        if (pieces[macro].startsWith(u"ts:"))
            result += FormatNow(pieces[macro].sliced(3));
        result += pieces[macro + 1];
    }
    return result;
}

QString GetTempDir() {
    return NormalDir(QDir::tempPath());
}

QStringList ListFiles(const QString& mask, bool fullPaths) {
    const QString folder = ExtractFilePath(mask);
    const QString pattern = ExtractFileName(mask);
    QStringList names;
    for (const QString& name : QDir(folder).entryList(kEveryEntry, QDir::Name | QDir::IgnoreCase)) {
        // As on Windows, "*.*" also stands for names without an extension.
        if (pattern == "*.*" || MatchesMask(name, pattern))
            names.append(fullPaths ? folder + name : name);
    }
    return names;
}

QStringList ListFolder(const QString& dir, TFolderEntryKinds kinds) {
    QStringList names;
    for (const QFileInfo& entry : QDir(dir).entryInfoList(kEveryEntry, QDir::Name | QDir::IgnoreCase)) {
        const QString name = entry.fileName();
        // A link to a folder counts as a folder, because isDir() follows links.
        if ((kinds & (entry.isDir() ? fekFolders : fekFiles)) && name != "CVS" && name != ".svn")
            names.append(name);
    }
    return names;
}

QString FirstFileInFolder(const QString& dir) {
    const QStringList names = ListFolder(dir, fekFiles);
    return names.isEmpty() ? QString() : CombinePath(dir, names.first());
}

void DeleteFolder(const QString& dir) {
    // To QDir an empty name is the current folder, and a trailing "/" would lead through a link.
    if (dir.isEmpty())
        return;
    const QString path = QDir::cleanPath(dir);
    if (QFileInfo(path).isSymLink())
        QFile::remove(path);
    else
        QDir(path).removeRecursively();
}

void SaveStreamToFile(QIODevice& stream, const QString& fileName) {
    TOutputFile file(fileName);
    // The stream may stand at its end after being written, and the copy would then be empty.
    stream.seek(0);
    CopyStream(stream, file);
    file.Close();
}

qint64 GetFileSize(const QString& fileName) {
    const QFileInfo file(fileName);
    return file.isFile() ? file.size() : -1;
}

QDateTime GetFileDate(const QString& fileName) {
    return QFileInfo(fileName).lastModified();
}

bool IsPdfFile(const QString& fileName) {
    // Only the first four bytes are compared; a shorter file gives false.
    return OpenInputFile(fileName)->read(4) == "%PDF";
}

} // namespace morvane
