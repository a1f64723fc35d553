/*
 * Turns the logging options into a logger and supplies the lists of date and time masks.
 */
#include "import/options/import_options.h"

#include "core/io/files.h"
#include "core/io/logger.h"
#include "core/system/application.h"
#include "platform/files/file.h"

namespace morvane {

QString DefaultImportLogFileName() {
    return GetPersonalFolder() + "import.log";
}

QString ImportLogPath(const TImportOptions& options) {
    const QString& name = options.LogFileName;
    // A name with any folder part is used as it stands, even a relative one.
    return ExtractFilePath(name).isEmpty() ? QString(GetApplicationDir() + name) : name;
}

std::shared_ptr<TLogger> CreateImportLogger(const TImportOptions& options) {
    // The returned pointer does not own the null logger, hence the deleter that does nothing;
    // callers release either kind in the same way.
    if (!options.Logging)
        return {&GetNullLogger(), [](TLogger*) {}};
    const QString path = ImportLogPath(options);
    CreateFolders(ExtractFilePath(path));
    return std::make_shared<TStreamLogger>(path);
}

void FillDateFormats(QStringList& list) {
    list = QStringList{"MM/DD/YYYY", "DD.MM.YYYY", "YYYY-MM-DD"};
}

void FillTimeFormats(QStringList& list) {
    list = QStringList{"HH:NN:SS"};
}

void FillDateTimeFormats(QStringList& list) {
    list = QStringList{"YYYY-MM-DD HH:NN:SS"};
}

} // namespace morvane
