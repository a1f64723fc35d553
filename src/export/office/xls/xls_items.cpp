/*
 * Stores the format of a field in an ini section, and keeps a workbook's pictures under
 * case-folded names, so that "Logo" and "LOGO" are one picture.
 */
#include "export/office/xls/xls_items.h"

#include "export/base/ini_binder.h"
#include "export/office/xls/biff_records.h"
#include "platform/text/format.h"

namespace morvane {

void TxlsFieldFormat::SaveToIni(TDocIniFile& ini, const QString& section) const {
    TxlsFormat::SaveToIni(ini, section);
    TIniSaver(ini, section).Bind("Aggregate", Aggregate, aggMax);
}

void TxlsFieldFormat::LoadFromIni(const TDocIniFile& ini, const QString& section) {
    TxlsFormat::LoadFromIni(ini, section);
    // The object may have been in use, so its aggregate goes back to none before the section is
    // read.
    Aggregate = aggNone;
    TIniLoader(ini, section).Bind("Aggregate", Aggregate, aggMax);
}

void TxlsPictures::Add(const QString& name, const TxlsGraphic& graphic) {
    if (name.isEmpty())
        throw ExlsFileError("A picture name cannot be empty");
    if (Find(name))
        throw ExlsFileError(Format("A picture %s already exists", name));
    pictures_.insert(name.toCaseFolded(), graphic);
}

QString TxlsPictures::Add(const TxlsGraphic& graphic) {
    // The search starts at 0 on each call, so a gap is filled: with 0 and 2 taken, the name is
    // "Picture_1".
    for (int number = 0;; ++number) {
        if (const QString name = Format("Picture_%d", number); !Find(name)) {
            Add(name, graphic);
            return name;
        }
    }
}

const TxlsGraphic* TxlsPictures::Find(const QString& name) const {
    // The result points into the hash, and a later Add may leave it dangling.
    const auto found = pictures_.constFind(name.toCaseFolded());
    return found == pictures_.cend() ? nullptr : &*found;
}

} // namespace morvane
