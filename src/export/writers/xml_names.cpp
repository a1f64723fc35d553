/*
 * Makes column names usable in XML in two passes: the first repairs each name by itself, the
 * second settles clashes across the whole list. The second pass compares with the originals, so
 * the lists must stay in the same order and of equal length.
 */
#include "export/writers/xml_names.h"

#include "platform/text/code_page.h"

#include <QRegularExpression>

namespace morvane {
namespace {

/// Without the colon, which would be read as a namespace prefix.
bool IsValidName(const QString& name) {
    // An empty name fails, as one start character is required. Digits, "-" and "." are allowed
    // only after it, and characters beyond U+FFFF not at all.
    static const QString kStart = R"(A-Za-z_\x{C0}-\x{D6}\x{D8}-\x{F6}\x{F8}-\x{2FF}\x{370}-\x{37D}\x{37F}-\x{1FFF})"
                                  R"(\x{2C00}-\x{2FEF}\x{3001}-\x{D7FF}\x{F900}-\x{FDCF})";
    static const QRegularExpression kName(R"(\A[)" + kStart + "][" + kStart + R"(\-.0-9\x{B7}\x{300}-\x{36F}]*\z)");
    return kName.match(name).hasMatch();
}

QString Adjusted(const QString& name) {
    static const QRegularExpression kInvalidRun(R"([^\-.0-9A-Z_a-z]+)");
    const QStringList parts = name.split(kInvalidRun);
    QString adjusted = parts.front();
    // No second underscore is added where one already stands at the seam: "Unit Price" gives
    // "Unit_Price", and "a_ b" gives "a_b". A name without one usable character ends as "_", and
    // "2nd" becomes "_2nd".
    for (const QString& part : parts.sliced(1))
        adjusted += adjusted.endsWith(u'_') || part.startsWith(u'_') ? part : u'_' + part;
    // An attribute called "xmlns" would declare a namespace.
    return IsValidName(adjusted) && adjusted != "xmlns" ? adjusted : u'_' + adjusted;
}

QStringList MakeUnique(const QStringList& originals, QStringList names) {
    for (qsizetype index = 0; index < names.size(); ++index) {
        const bool changed = names[index] != originals[index];
        if (!changed && names.indexOf(names[index]) == index)
            continue;
        // The slot is emptied so that the search below does not find the name itself. From "a b"
        // and "a_b", both adjusted to "a_b", the first becomes "a_b1" because the second is
        // unchanged and keeps its name.
        const QString own = std::exchange(names[index], QString());
        // A name of which nothing was left is numbered as "FIELD_1", "FIELD_2" and so on, while a
        // column really called "_" keeps that name.
        const bool isBare = changed && own == "_";
        const QString stem = isBare ? "FIELD_" : own;
        QString candidate = isBare ? stem + u'1' : stem;
        for (int number = 1; names.contains(candidate); ++number)
            candidate = stem + QString::number(number);
        names[index] = candidate;
    }
    return names;
}

} // namespace

QStringList BuildXMLNames(const QStringList& names) {
    QStringList adjusted;
    for (const QString& name : names)
        adjusted.append(Adjusted(name));
    return MakeUnique(names, adjusted);
}

QStringList BuildXMLElementNames(const QStringList& names, int codePage) {
    QStringList adjusted;
    for (const QString& name : names)
        adjusted.append(IsValidName(name) && CanEncodeInCodePage(name, codePage) ? name : Adjusted(name));
    return MakeUnique(names, adjusted);
}

} // namespace morvane
