#include "jet/jet_header.h"

#include "jet/jet_format.h"

#include <numeric>

namespace morvane {
namespace {

// The format scrambles these fields under a fixed key; they hold no secret.
constexpr quint32 kHeaderKey = 0x6B39DAC7;
constexpr int kScrambledSize = 128;
constexpr int kPasswordSize = 40;
constexpr int kEngineBuild = 4518;
constexpr int kUserSlots = 256;

QByteArray Rc4(quint32 key, QByteArray bytes) {
    std::array<quint8, 256> state;
    std::iota(state.begin(), state.end(), 0);
    quint8 j = 0;
    for (int i = 0; i < 256; ++i) {
        j += state[i] + quint8(key >> i % 4 * 8);
        std::swap(state[i], state[j]);
    }
    quint8 i = j = 0;
    for (char& byte : bytes) {
        j += state[++i];
        std::swap(state[i], state[j]);
        byte ^= char(state[quint8(state[i] + state[j])]);
    }
    return bytes;
}

/// The fields that follow the password.
QByteArray Identity(double created) {
    return TJetBytes().U32(kEngineBuild).U32(kJetSortOrder).Put(created);
}

} // namespace

QByteArray JetHeaderPage(double created) {
    TJetBytes fields;
    // The global usage maps, then the definitions of the four system tables.
    fields.U32(0x100).U32(0x101).U32(2).U32(3).U32(4).U32(5).Zeros(12).U16(1252).U32(0);
    // The password is masked with the day of creation, so no password is that day over and over.
    for (int i = 0; i < kPasswordSize / 4; ++i)
        fields.U32(qint64(created));
    fields.Raw(Identity(created));
    fields.Zeros(kScrambledSize - fields.size());

    TJetBytes page;
    page.U32(0x100).Raw("Standard Jet DB").U8(0).U32(1).Raw(Rc4(kHeaderKey, fields)).U32(1620).Raw("4.0");
    page.Zeros(kJetPageSize - 2 * kUserSlots - page.size()).U16(0x101);
    for (int slot = 1; slot < kUserSlots; ++slot)
        page.U16(0x100);
    return page;
}

QByteArray JetAccountId(TJetAccount account, double created) {
    // The key folds every second byte of the password and of the fields behind it into the date's low half.
    const QByteArray folded = TJetBytes().Zeros(kPasswordSize).Raw(Identity(created)).Zeros(kPasswordSize);
    quint32 key = quint32(std::bit_cast<quint64>(created));
    for (int i = 0; i < kPasswordSize; ++i)
        key ^= quint32(quint8(folded[2 * i])) << i % 24;
    return Rc4(key, TJetBytes().U16(int(account)));
}

} // namespace morvane
