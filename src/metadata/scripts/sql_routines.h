#pragma once

#include <QStringList>

// Small routines on SQL text and run times that the dialect and the SQL tools share.

namespace morvane {

/// Turns the text of a grid's filter into a WHERE condition: comparisons with NULL become IS tests, and each AND or OR
/// between parentheses ends a line. Literals, quoted names and comments stay as they are.
QString NormalizeFilterText(const QString& text);

/// False for a text of nothing but blanks and comments.
bool HoldsCode(const QString& text);

/// The parts after and before the dot of a qualified name, with their quotes. A dot after a "(" does not count.
QString ExtractName(const QString& name);
QString ExtractQualifier(const QString& name);

/// The bare condition of "CHECK (condition)".
QString StripCheckKeyword(const QString& text);

/// Puts the item first and keeps fewer than `limit` entries. A blank item changes nothing.
void AddToRecentList(QStringList& list, const QString& item, int limit);

/// "01:05.007", with hours in front when there are any.
QString FormatElapsedTime(qint64 milliseconds);

/// A table whose rows refer to the current row of a table view.
struct TMasterDetailItem {
    QString DetailTableName;
    QString DetailSelect;
    /// Column names, separated by ";".
    QString DetailFields;
    QString KeyFields;
    QString MasterFields;
};

using TMasterDetailItems = QList<TMasterDetailItem>;

} // namespace morvane
