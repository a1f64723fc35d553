/*
 * Reads an exception's message as UTF-8, and turns a failed check into an exception that names the
 * source file, without its folders, and the line.
 */
#include "platform/errors.h"

#include "platform/text/format.h"

namespace morvane {

QString ErrorMessage(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

void FailAssertion(const QString& what, std::source_location where) {
    const QString file = QString(where.file_name()).section(u'/', -1);
    throw EAssertionFailed(Format("Assertion failure: %s (%s, line %d)", what, file, where.line()));
}

} // namespace morvane
