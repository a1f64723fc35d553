#pragma once

#include "core/text/strings.h"

namespace morvane {

/// Joining, splitting and quoting of dotted object names. A dot inside quotes belongs to the name.

QString QualifyName(const QString& qualifier, const QString& name);

struct TQualifiedName {
    QString Qualifier;
    QString Name;
};

/// Splits at the first dot outside double quotes, brackets and backticks. The parts keep their quotes.
TQualifiedName SplitQualifiedName(const QString& text);
/// A pair of identifier quotes; character 0 for none.
struct TQuotes {
    QChar Open;
    QChar Close;
};

/// All parts, with their quotes.
QStringList SplitNameParts(const QString& name, QChar open = u'"', QChar close = u'"');

/// Encloses a name, doubling every closing quote inside. A name that is properly quoted already stays as it is, and
/// so does any name when the quote is character 0.
QString QuoteIdentifier(const QString& name, QChar open = u'"', QChar close = u'"');
/// The reverse, for a name that is properly quoted; any other stays.
QString UnquoteIdentifier(const QString& name, QChar open = u'"', QChar close = u'"');
/// The position of the quote that closes the one at `start`, or -1. A doubled quote closes nothing.
qsizetype ClosingQuotePos(QStringView text, qsizetype start, QChar close = u'"');
/// Where the quoted part that ends the text opens, or -1 when the text ends in no closing quote. A quote doubled
/// inside the part belongs to it.
qsizetype OpeningQuotePos(QStringView text, QChar open = u'"', QChar close = u'"');
QString QuoteQualifiedName(const QString& name, QChar open = u'"', QChar close = u'"');
/// A dotted name written with the quotes `from`, with each part quoted by `to`. A part that is enclosed in `to`
/// already stays as it is.
QString RequoteQualifiedName(const QString& name, TQuotes from, TQuotes to);
QString UnquoteQualifiedName(const QString& name, QChar open = u'"', QChar close = u'"');

/// A way to quote identifiers that the SQL dump offers.
struct TQuoteStyle {
    QString Name;
    QChar Open;
    QChar Close;
};

/// None, double quotes, backticks, square brackets, single quotes.
const QList<TQuoteStyle>& QuoteStyles();
QStringList QuoteStyleNames();

} // namespace morvane
