/*
 * Packs a font style into two hexadecimal digits under one key and unpacks it again; Excel styles
 * go through the general form.
 */
#include "export/options/storage_binder.h"

#include <bitset>

namespace morvane {

void StoreKey(TPropertySuite& properties, const QString& key, const TExportFontStyle& style) {
    // Bold with underline gives 1 + 4, stored as "05".
    const int bits = style.Bold | style.Italic << 1 | style.Underline << 2 | style.StrikeOut << 3;
    properties.WriteString(key, QString::asprintf("%02X", bits));
}

void RestoreKey(const TPropertySuite& properties, const QString& key, TExportFontStyle& style) {
    const QString digits = properties.ReadString(key);
    // Text that isn't two characters long or isn't hexadecimal means no style at all. Only the
    // four low bits count, so "15" reads like "05".
    const std::bitset<4> bits(digits.size() == 2 ? digits.toUInt(nullptr, 16) : 0);
    style = {bits[0], bits[1], bits[2], bits[3]};
}

// An Excel font's set has no underline, so its third bit is the strike-out.
void StoreKey(TPropertySuite& properties, const QString& key, const TxlsFontStyle& style) {
    StoreKey(properties, key, TExportFontStyle{style.Bold, style.Italic, style.StrikeOut});
}

void RestoreKey(const TPropertySuite& properties, const QString& key, TxlsFontStyle& style) {
    TExportFontStyle bits;
    RestoreKey(properties, key, bits);
    // Either bit counts as strike-out, so "08" is read like "04".
    style = {bits.Bold, bits.Italic, bits.Underline || bits.StrikeOut};
}

} // namespace morvane
