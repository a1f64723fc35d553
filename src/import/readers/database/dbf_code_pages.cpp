#include "import/readers/database/dbf_code_pages.h"

#include "platform/errors.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace morvane {

namespace {

/// The language drivers of dBase and FoxPro, by the byte that stands for them.
constexpr std::pair<quint8, int> kLanguageDrivers[] = {
    {0x01, 437},  {0x02, 850},  {0x03, 1252},          {0x04, 10000}, {0x08, 865},   {0x09, 437},   {0x0A, 850},
    {0x0B, 437},  {0x0D, 437},  {0x0E, 850},           {0x0F, 437},   {0x10, 850},   {0x11, 437},   {0x12, 850},
    {0x13, 932},  {0x14, 850},  {0x15, 437},           {0x16, 850},   {0x17, 865},   {0x18, 437},   {0x19, 437},
    {0x1A, 850},  {0x1B, 437},  {0x1C, 863},           {0x1D, 850},   {0x1F, 852},   {0x22, 852},   {0x23, 852},
    {0x24, 860},  {0x25, 850},  {0x26, 866},           {0x37, 850},   {0x40, 852},   {0x4D, 936},   {0x4E, 949},
    {0x4F, 950},  {0x50, 874},  {0x57, kCodePageAnsi}, {0x58, 1252},  {0x59, 1252},  {0x64, 852},   {0x65, 866},
    {0x66, 865},  {0x67, 861},  {0x68, 895},           {0x69, 620},   {0x6A, 737},   {0x6B, 857},   {0x6C, 863},
    {0x78, 950},  {0x79, 949},  {0x7A, 936},           {0x7B, 932},   {0x7C, 874},   {0x7D, 1255},  {0x7E, 1256},
    {0x86, 737},  {0x87, 852},  {0x88, 857},           {0x96, 10007}, {0x97, 10029}, {0x98, 10006}, {0xC8, 1250},
    {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253},          {0xCC, 1257},
};

/// Nothing for a byte that no driver has. 0x57 names the page of the locale.
std::optional<int> CodePageOfLanguageDriver(quint8 driver) {
    const auto* found = std::ranges::find(kLanguageDrivers, driver, &std::pair<quint8, int>::first);
    return found == std::end(kLanguageDrivers) ? std::nullopt : std::optional(found->second);
}

bool CanRead(int codePage) {
    try {
        TTextDecoder decoder(codePage);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

} // namespace

// UTF-8 is what a new source starts in, and no language driver of dBase or FoxPro stands for it: read so, a table of
// code page 1252 would lose every letter past ASCII to U+FFFD, without a word.
int TableCodePage(int chosen, quint8 driver, QString& warning) {
    if ((chosen != kCodePageAnsi && chosen != kCodePageUtf8) || driver == 0)
        return chosen;
    const std::optional<int> named = CodePageOfLanguageDriver(driver);
    if (named && CanRead(*named))
        return *named;
    const QString byte = "0x" + QString::number(driver, 16).rightJustified(2, u'0').toUpper();
    const QString what = named ? QStringLiteral("code page %1, which cannot be read").arg(*named)
                               : QStringLiteral("no code page that can be read");
    warning =
        QStringLiteral("The language driver byte %1 of the table names %2, so its texts are read in code page %3; "
                       "choose an encoding to read them in another")
            .arg(byte, what)
            .arg(ResolveCodePage(chosen));
    return chosen;
}

} // namespace morvane
