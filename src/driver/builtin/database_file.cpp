#include "driver/builtin/database_file.h"

#include "driver/builtin/errors.h"
#include "driver/builtin/session.h"
#include "driver/builtin/statements/system_catalog.h"

#include <QFileInfo>
#include <QTemporaryFile>

namespace morvane::builtin {
namespace {

/// "MRV1" in the file's header. The digit changes with the layout of the catalog.
constexpr qint64 kApplicationId = 0x4D525631;

bool IsOwnFile(const QString& path) {
    try {
        return TSqliteDatabase(path, TSqliteDatabase::omInspect).Scalar("PRAGMA application_id") ==
               TValue(kApplicationId);
    } catch (const EDriverError& error) {
        if (error.NativeCode() == kErrorInvalidDatabase)
            return false;
        Fail(error.NativeCode(), "Cannot open the database \"%s\". %s", path, error.Message());
    }
}

// It gets its name only when it is whole, so that no failure leaves half a database behind.
void Create(const QString& path, const TConnectionSettings& settings) {
    if (settings.User.isEmpty())
        Fail(kErrorBadLogin, "A login is needed to create the database \"%s\"", path);
    QTemporaryFile draft(path + ".XXXXXX");
    if (!draft.open())
        Fail(kErrorDatabaseNotFound, "Cannot create the database \"%s\". %s", path, draft.errorString());
    {
        TSession session(draft.fileName());
        TSqliteDatabase& database = session.Database();
        database.Execute(Format("PRAGMA application_id = %d", kApplicationId));
        database.Execute("BEGIN");
        CreateSystemCatalog(session, settings.User, settings.Password);
        database.Execute("COMMIT");
        database.Execute("PRAGMA journal_mode = WAL");
    }
    // A log left by an earlier database of this name would be replayed into the new one.
    if (!QFile::exists(path))
        for (const char* suffix : {"-wal", "-shm"})
            QFile::remove(path + suffix);
    // When another connection was quicker, its file serves.
    if (draft.rename(path))
        draft.setAutoRemove(false);
    else if (!QFile::exists(path))
        Fail(kErrorDatabaseNotFound, "Cannot create the database \"%s\". %s", path, draft.errorString());
}

} // namespace

QString ProvideDatabaseFile(const TConnectionSettings& settings) {
    if (settings.Database.isEmpty())
        Fail(kErrorDatabaseNotFound, "The built-in engine needs the path of a file as the database name");
    const QString path = QFileInfo(settings.Database).absoluteFilePath();
    if (!QFile::exists(path)) {
        if (!settings.IsPropertyYes("ASTART"))
            Fail(kErrorDatabaseNotFound, "Specified database not found: \"%s\". Switch auto-start on to create it.",
                 path);
        Create(path, settings);
    }
    if (!QFileInfo(path).isFile() || !IsOwnFile(path))
        Fail(kErrorInvalidDatabase, "\"%s\" is not a database of the built-in engine", path);
    return path;
}

} // namespace morvane::builtin
