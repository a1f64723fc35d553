/*
 * Builds a message in one pass over the pattern: text between places is copied, and a place is
 * filled by its argument, worded by the argument's own type first and the place's letter second. A
 * letter that does not suit the argument still gives text: a string under "%d" is written as a
 * string, a double under "%d" as a general number. Inserted text is not scanned again, so a
 * percent sign in an argument stays as it is.
 */
#include "platform/text/format.h"

#include <QRegularExpression>

namespace morvane {
namespace {

QString FormatInteger(qint64 number, QChar type, int precision) {
    // Hexadecimal shows the 64-bit two's complement, so -1 becomes sixteen F's and takes no sign.
    const bool negative = number < 0 && type != u'x';
    // Subtracting in unsigned arithmetic also gives the magnitude of the least qint64, whose
    // negation would overflow.
    const quint64 magnitude = negative ? 0 - quint64(number) : quint64(number);
    const QString digits = QString::number(magnitude, type == u'x' ? 16 : 10).toUpper();
    return (negative ? "-" : "") + digits.rightJustified(precision, u'0');
}

QString FormatOne(const TFormatArgument& argument, QChar type, int precision) {
    if (const auto* text = std::get_if<QString>(&argument.Value))
        return precision < 0 ? *text : text->left(precision);
    const auto* integer = std::get_if<qint64>(&argument.Value);
    if (integer && type != u'f')
        return FormatInteger(*integer, type, precision);
    const double number = integer ? double(*integer) : std::get<double>(argument.Value);
    if (type == u'f')
        return QString::number(number, 'f', precision < 0 ? 2 : precision);
    return QString::number(number, 'g', precision < 0 ? 15 : precision);
}

} // namespace

QString FormatArguments(QStringView pattern, std::initializer_list<TFormatArgument> arguments) {
    // Never destroyed: the settings file is written back at exit, after statics made later than it are gone, and a
    // failure to write it is worded here.
    static const QRegularExpression& place = *new QRegularExpression(
        R"(%%|%(?:(\d+):)?(-)?(\d{0,3})(?:\.(\d{1,3}))?([sduxfg]))", QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype copied = 0;
    size_t next = 0;
    for (const QRegularExpressionMatch& match : place.globalMatch(pattern)) {
        result += pattern.mid(copied, match.capturedStart() - copied);
        copied = match.capturedEnd();
        // An index counts from 0 and moves the running position too: after "%1:s" a plain "%s"
        // takes argument 2.
        if (match.hasCaptured(1))
            next = match.capturedView(1).toUInt();
        if (!match.hasCaptured(5)) {
            result += u'%';
        } else if (next >= arguments.size()) {
            result += match.capturedView();
        } else {
            const int precision = match.hasCaptured(4) ? match.capturedView(4).toInt() : -1;
            const QString text = FormatOne(arguments.begin()[next++], match.capturedView(5)[0].toLower(), precision);
            const int width = match.capturedView(3).toInt();
            result += match.hasCaptured(2) ? text.leftJustified(width) : text.rightJustified(width);
        }
    }
    return result += pattern.mid(copied);
}

} // namespace morvane
