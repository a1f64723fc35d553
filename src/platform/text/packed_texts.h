/// A long list of short byte strings, such as a workbook's string table, kept in a few large blocks.
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace morvane {

class TOutputFile;

/// Holds millions of entries at little more than their bytes: a string apiece would cost several times as much, and
/// one growing buffer twice them while it moves. An entry costs four bytes besides its own.
class TPackedBytes {
public:
    size_t Size() const { return offsets_.size(); }
    void Append(QByteArrayView bytes);
    QByteArrayView At(size_t index) const;

private:
    struct TBlock {
        std::string Bytes;
        size_t FirstEntry;
    };
    size_t BlockOf(size_t index) const;

    std::vector<TBlock> blocks_;
    // Where each entry starts in its block; it ends where the next one starts, or at the end of the block.
    std::vector<quint32> offsets_;
};

/// Entries that wait in temporary files, bytes and offsets alike, so that memory stays the same however many there
/// are. Reading them about in the order in which they came, as a sheet's cells read its string table, costs a read of
/// the file now and then; a few parts of each file stay at hand for entries that come back.
class TSpilledBytes {
public:
    TSpilledBytes();
    TSpilledBytes(TSpilledBytes&&) noexcept;
    TSpilledBytes& operator=(TSpilledBytes&&) noexcept;
    ~TSpilledBytes();

    size_t Size() const { return count_; }
    void Append(QByteArrayView bytes);
    /// Valid until the next call.
    QByteArrayView At(size_t index) const;

private:
    /// The bytes not yet written, and the parts of the file read last.
    struct TSpill {
        std::unique_ptr<TOutputFile> File;
        QByteArray Tail;
        qint64 Written = 0;
        struct TWindow {
            qint64 Start = 0;
            QByteArray Bytes;
            quint64 LastUse = 0;
        };
        mutable std::array<TWindow, 4> Windows;
        mutable quint64 Uses = 0;

        TSpill();
        qint64 Size() const { return Written + Tail.size(); }
        void Append(QByteArrayView bytes);
        QByteArrayView Read(qint64 start, qint64 size) const;
    };
    qint64 EndOf(size_t index) const;

    size_t count_ = 0;
    TSpill bytes_;
    TSpill ends_;
};

/// A text as Latin-1 where it can be, as UTF-16 otherwise, behind a byte that says which.
void EncodeText(QStringView text, QByteArray& bytes);
QString DecodeText(QByteArrayView bytes);
bool EncodedTextEquals(QByteArrayView bytes, QStringView text);

/// Texts in a store of byte strings, each encoded by EncodeText.
template <class TBytes>
class TTextStore {
public:
    size_t Size() const { return bytes_.Size(); }
    void Append(QStringView text) {
        EncodeText(text, scratch_);
        bytes_.Append(scratch_);
    }
    QString At(size_t index) const { return DecodeText(bytes_.At(index)); }
    bool Equals(size_t index, QStringView text) const { return EncodedTextEquals(bytes_.At(index), text); }

private:
    TBytes bytes_;
    QByteArray scratch_;
};

using TPackedTexts = TTextStore<TPackedBytes>;
using TSpilledTexts = TTextStore<TSpilledBytes>;

/// A `TPackedTexts` that stores each text once and gives the position of its first entry.
class TUniqueTexts {
public:
    size_t Size() const { return texts_.Size(); }
    /// The position of the text, which is added when it is new.
    quint32 Add(QStringView text);
    QString At(size_t index) const { return texts_.At(index); }

private:
    void Grow();

    TPackedTexts texts_;
    // Open addressing: each slot holds 1 + the position of a text, or 0 when it is free.
    std::vector<quint32> slots_;
};

} // namespace morvane
