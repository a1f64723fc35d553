/*
 * Builds the lines that job logs share and passes them to the logger, with the time for steps and
 * without it for errors and warnings.
 */
#include "jobs/common/job_log.h"

#include "core/localization/localizer.h"
#include "platform/text/format.h"

namespace morvane {

void LogStep(TLogger& logger, const QString& text) {
    logger.WriteLine(text, true, "\r\n\r\n");
}

// A translated format must keep its single %s, which takes the message.
QString ErrorLine(const QString& message) {
    return Format(LookupLangString("langErrorEx", "Error: %s"), message);
}

void LogError(TLogger& logger, const QString& message) {
    logger.WriteLine(ErrorLine(message), false);
}

void LogLostCharacters(TLogger& logger, qint64 count, const QString& fileName, TNvTextFileEncoding encoding) {
    if (count > 0)
        logger.WriteLine(LostCharactersWarning(count, fileName, encoding), false);
}

} // namespace morvane
