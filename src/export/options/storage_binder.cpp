#include "export/options/storage_binder.h"

#include "core/text/conversions.h"
#include "core/text/lines.h"

#include <bitset>

namespace morvane {

void TOptionStorer::Bind(const QString& key, QChar value, QChar) {
    Properties().WriteString(key, value.isNull() ? QString() : QString(value));
}

void TOptionStorer::Bind(const QString& key, const TExportFontStyle& style) {
    const int bits = style.Bold | style.Italic << 1 | style.Underline << 2 | style.StrikeOut << 3;
    Properties().WriteString(key, QString::asprintf("%02X", bits));
}

// An Excel font's set has no underline, so its third bit is the strike-out.
void TOptionStorer::Bind(const QString& key, const TxlsFontStyle& style) {
    Bind(key, TExportFontStyle{style.Bold, style.Italic, style.StrikeOut});
}

void TOptionStorer::BindLines(const QString& name, const QStringList& lines) {
    item_.AddChild(name, LinesToText(lines));
}

void TOptionRestorer::Bind(const QString& key, QChar& value, QChar fallback) {
    value = TextToChar(Properties().ReadString(key, fallback));
}

void TOptionRestorer::Bind(const QString& key, TExportFontStyle& style) {
    const QString digits = Properties().ReadString(key);
    const std::bitset<4> bits(digits.size() == 2 ? digits.toUInt(nullptr, 16) : 0);
    style = {bits[0], bits[1], bits[2], bits[3]};
}

void TOptionRestorer::Bind(const QString& key, TxlsFontStyle& style) {
    TExportFontStyle bits;
    Bind(key, bits);
    style = {bits.Bold, bits.Italic, bits.Underline || bits.StrikeOut};
}

void TOptionRestorer::BindLines(const QString& name, QStringList& lines) {
    lines = SplitLines(item_.ReadChildValue(name));
}

} // namespace morvane
