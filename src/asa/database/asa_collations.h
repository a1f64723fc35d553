#pragma once

#include <QStringList>

namespace morvane {

struct TCollation {
    QString Code;
    QString Label;
};

/// The collations among which a new database chooses. Lookups ignore case, and give an empty text for an unknown one.
struct TCollationList {
    QStringList Labels() const;
    QString LabelFromCode(const QString& code) const;
    QString CodeFromLabel(const QString& label) const;

    QList<TCollation> Items;
};

const TCollationList& ASACollations();
const TCollationList& ASANCharCollations();

} // namespace morvane
