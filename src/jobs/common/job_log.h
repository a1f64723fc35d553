/// The kinds of line that all job logs have.
#pragma once

#include "core/io/logger.h"

namespace morvane {

/// After an empty line, with the time.
void LogStep(TLogger& logger, const QString& text);
/// "Error: " and the message.
QString ErrorLine(const QString& message);
void LogError(TLogger& logger, const QString& message);
/// Nothing when the count is 0.
void LogLostCharacters(TLogger& logger, qint64 count, const QString& fileName, TNvTextFileEncoding encoding);

} // namespace morvane
