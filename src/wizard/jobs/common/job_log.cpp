/*
 * Words the log lines that the jobs share, so that steps, errors and encoding losses read alike
 * everywhere.
 */
#include "wizard/jobs/common/job_log.h"

#include "core/localization/localizer.h"
#include "platform/text/format.h"

namespace morvane {

void LogStep(TLogger& logger, const QString& text) {
    logger.WriteLine(text, true, "\r\n\r\n");
}

QString ErrorLine(const QString& message) {
    return Format(LookupLangString("langErrorEx", "Error: %s"), message);
}

void LogError(TLogger& logger, const QString& message) {
    logger.WriteLine(ErrorLine(message), false);
}

void LogLostCharacters(TLogger& logger, qint64 count, const QString& fileName, TNvTextFileEncoding encoding) {
    // A file written without loss leaves no trace in the log.
    if (count == 0)
        return;
    const QString text = LookupLangString(
        "langLostCharacters", "Warning: %d character(s) that the encoding %s lacks were written to %s as \"?\"");
    // The arguments follow the placeholders in order: count, encoding, file. A translated text has
    // to keep that order.
    logger.WriteLine(Format(text, count, GetTextEncodingName(encoding), fileName), false);
}

} // namespace morvane
