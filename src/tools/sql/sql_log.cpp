/*
 * Builds one plain-text entry of the SQL log from a statement, its message and a moment, with
 * looked-up labels padded so that their colons stand in one column.
 */
#include "tools/sql/sql_log.h"

#include "core/localization/localizer.h"
#include "driver/statement_text.h"

#include <QLocale>
#include <QStringList>

namespace morvane {

QString SQLLogBlock(const QString& statement, const QString& message, const QDateTime& moment) {
    const QString occured = LookupLangString("langOccured", "Occured");
    const QString operation = LookupLangString("langOperation", "Operation");
    const QString result = LookupLangString("langResult", "Result");
    // The labels can change with the language, so the longest one sets the width; with the
    // fallback texts that is Operation, 9 characters.
    const qsizetype width = std::max({occured.size(), operation.size(), result.size()});
    const auto label = [width](const QString& text) { return text.leftJustified(width); };

    const QLocale locale = QLocale::system();
    QStringList lines{label(occured) + " : " + locale.toString(moment.date(), QLocale::ShortFormat) + u' ' +
                      locale.toString(moment.time(), QLocale::LongFormat)};
    // The log is a plain file that stays after the program ends: a password in a statement or its message stays out of
    // it.
    const QStringList statementLines = MaskPasswords(statement).remove(u'\r').split(u'\n');
    if (statement.isEmpty()) {
        lines << label(operation) + " :";
    } else {
        lines << label(operation) + " : " + statementLines.first();
        // Further lines start under the first character of the statement: label width plus 3 for
        // the separator, so 12 spaces with the fallback labels.
        for (qsizetype i = 1; i < statementLines.size(); ++i)
            lines << QString(width + 3, u' ') + statementLines[i];
    }
    lines << label(result) + " : \"" + MaskPasswords(message).replace("'", "''") + u'"';
    return lines.join("\r\n") + "\r\n\r\n";
}

} // namespace morvane
