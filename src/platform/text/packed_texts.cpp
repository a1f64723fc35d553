/*
 * Stores long lists of texts as byte strings, either packed in memory blocks or spilled to spool
 * files, and finds duplicates among packed ones. A text is first encoded behind a marker byte,
 * then appended to a store that knows it only by its position; reading takes the bytes at that
 * position and decodes or compares them. Positions follow the order of appending and never change,
 * which lets the hash table of unique texts hold positions instead of texts.
 */
#include "platform/text/packed_texts.h"

#include "platform/errors.h"
#include "platform/files/file.h"

#include <algorithm>
#include <cstring>

namespace morvane {
namespace {

constexpr size_t kBlockSize = 1 << 20;
constexpr qsizetype kSpillBytes = 1 << 20;
constexpr qsizetype kWindowBytes = 64 << 10;
// The marker byte in front of each encoded text, which decides how the bytes after it are read.
enum TEncoding : char { eLatin1, eUtf16 };

bool IsLatin1(QStringView text) {
    return std::ranges::all_of(text, [](QChar unit) { return unit.unicode() < 0x100; });
}

size_t HashOfText(QStringView text) {
    return qHash(text);
}

} // namespace

// A block is never filled past its reserved capacity, so appending does not move the bytes already
// in it. An entry larger than a block gets one of its own size and starts there at offset 0.
void TPackedBytes::Append(QByteArrayView bytes) {
    if (offsets_.size() == std::numeric_limits<quint32>::max())
        throw EError("Too many texts for one table");
    if (blocks_.empty() || blocks_.back().Bytes.capacity() - blocks_.back().Bytes.size() < size_t(bytes.size())) {
        // FirstEntry is taken before the offset is pushed, so it is the position of the entry
        // about to be stored.
        blocks_.push_back({{}, offsets_.size()});
        blocks_.back().Bytes.reserve(std::max(kBlockSize, size_t(bytes.size())));
    }
    std::string& block = blocks_.back().Bytes;
    offsets_.push_back(quint32(block.size()));
    block.append(bytes.data(), bytes.size());
}

size_t TPackedBytes::BlockOf(size_t index) const {
    // Finds the first block that starts after the entry and steps back one. With first entries 0,
    // 5 and 9, index 5 stops at the third block and gives block 1. The first block starts at entry
    // 0, so there is always one to step back to.
    const auto after = std::ranges::upper_bound(blocks_, index, {}, &TBlock::FirstEntry);
    return size_t(after - blocks_.begin()) - 1;
}

QByteArrayView TPackedBytes::At(size_t index) const {
    const size_t block = BlockOf(index);
    const std::string& bytes = blocks_[block].Bytes;
    const size_t next = index + 1;
    // Offsets count from the start of their own block, so the next entry's offset marks this one's
    // end only within the same block.
    const bool endsBlock =
        next == offsets_.size() || (block + 1 < blocks_.size() && next == blocks_[block + 1].FirstEntry);
    const size_t start = offsets_[index];
    return QByteArrayView(bytes.data() + start, (endsBlock ? bytes.size() : offsets_[next]) - start);
}

TSpilledBytes::TSpill::TSpill() : File(CreateSpoolFile()) {}

void TSpilledBytes::TSpill::Append(QByteArrayView bytes) {
    Tail.append(bytes);
    if (Tail.size() < kSpillBytes)
        return;
    // Read moves the position of the same file, so each write has to seek back to the end first.
    File->seek(Written);
    File->Write(Tail);
    Written += Tail.size();
    Tail.resize(0);
}

QByteArrayView TSpilledBytes::TSpill::Read(qint64 start, qint64 size) const {
    // The tail goes to the file whole, and what is read was appended at once, so it stands either there or here.
    if (start >= Written)
        return QByteArrayView(Tail).sliced(start - Written, size);
    const auto holds = [&](const TWindow& window) {
        return start >= window.Start && start + size <= window.Start + window.Bytes.size();
    };
    auto window = std::ranges::find_if(Windows, holds);
    if (window == Windows.end()) {
        // Evicts the window used longest ago. Unused windows still have a LastUse of 0 and are
        // filled first.
        window = std::ranges::min_element(Windows, {}, &TWindow::LastUse);
        window->Start = start;
        // Reads ahead, but not past what was written: with 600 bytes left after start and a size
        // of 20, the window gets 600 bytes. Written bytes never change, so a window cannot go
        // stale.
        window->Bytes.resize(std::min(std::max(kWindowBytes, size), Written - start));
        File->seek(start);
        if (ReadBytes(*File, window->Bytes.data(), window->Bytes.size()) != window->Bytes.size())
            throw EError("A temporary file came back short");
    }
    window->LastUse = ++Uses;
    return QByteArrayView(window->Bytes).sliced(start - window->Start, size);
}

// The special members are defined here because the header only declares TOutputFile, and
// destroying a unique_ptr needs the complete type.
TSpilledBytes::TSpilledBytes() = default;
TSpilledBytes::TSpilledBytes(TSpilledBytes&&) noexcept = default;
TSpilledBytes& TSpilledBytes::operator=(TSpilledBytes&&) noexcept = default;

TSpilledBytes::~TSpilledBytes() = default;

void TSpilledBytes::Append(QByteArrayView bytes) {
    bytes_.Append(bytes);
    // Stores the running total as an end: entries of 3 and 5 bytes give 3 and 8, and entry 1 spans
    // 3 to 8.
    const qint64 end = bytes_.Size();
    ends_.Append(QByteArrayView(reinterpret_cast<const char*>(&end), sizeof(end)));
    ++count_;
}

qint64 TSpilledBytes::EndOf(size_t index) const {
    qint64 end;
    // Copied out because the view may be unaligned and the next read may replace its window.
    std::memcpy(&end, ends_.Read(qint64(index * sizeof(end)), sizeof(end)).data(), sizeof(end));
    return end;
}

QByteArrayView TSpilledBytes::At(size_t index) const {
    const qint64 start = index == 0 ? 0 : EndOf(index - 1);
    return bytes_.Read(start, EndOf(index) - start);
}

void EncodeText(QStringView text, QByteArray& bytes) {
    bytes.resize(0);
    // An empty text counts as Latin-1 and becomes the marker alone, so an encoded text has at
    // least the one byte that decoding takes off.
    if (IsLatin1(text)) {
        bytes.reserve(1 + text.size());
        bytes.append(eLatin1);
        for (const QChar unit : text)
            bytes.append(char(unit.unicode()));
    } else {
        bytes.append(eUtf16).append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
}

QString DecodeText(QByteArrayView bytes) {
    const QByteArrayView units = bytes.sliced(1);
    if (bytes.front() == eLatin1)
        return QString::fromLatin1(units);
    QString text(units.size() / 2, Qt::Uninitialized);
    std::memcpy(text.data(), units.data(), units.size());
    return text;
}

bool EncodedTextEquals(QByteArrayView bytes, QStringView text) {
    const QByteArrayView units = bytes.sliced(1);
    if (bytes.front() == eLatin1)
        return QLatin1StringView(units) == text;
    // EncodeText picks UTF-16 only when Latin-1 cannot hold the text, so equal texts have the same
    // form. The size is compared first to keep memcmp within both texts.
    return units.size() == text.size() * 2 && std::memcmp(units.data(), text.utf16(), units.size()) == 0;
}

quint32 TUniqueTexts::Add(QStringView text) {
    // Keeps at least half the slots free, so the probe below always meets a free one and ends. The
    // first call finds no slots and allocates them; 512 texts in 1024 slots double the table.
    if (texts_.Size() * 2 >= slots_.size())
        Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t slot = HashOfText(text) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0) {
            texts_.Append(text);
            slots_[slot] = quint32(texts_.Size());
            return slots_[slot] - 1;
        }
        if (texts_.Equals(slots_[slot] - 1, text))
            return slots_[slot] - 1;
    }
}

void TUniqueTexts::Grow() {
    // The slot count stays a power of two, which masking with size - 1 relies on.
    slots_.assign(std::max<size_t>(1024, slots_.size() * 2), 0);
    const size_t mask = slots_.size() - 1;
    // Growing decodes each text once more, which doubling keeps to twice in all.
    for (size_t index = 0; index < texts_.Size(); ++index) {
        // Must hash as Add does, over the decoded text. The stored texts differ from each other,
        // so a free slot is enough and nothing is compared.
        size_t slot = HashOfText(texts_.At(index)) & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = quint32(index + 1);
    }
}

} // namespace morvane
