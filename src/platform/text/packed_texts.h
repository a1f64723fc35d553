/// A long list of short byte strings, such as a workbook's string table, kept in a few large blocks.
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <string>
#include <vector>

namespace morvane {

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

/// Texts in a `TPackedBytes`, each as Latin-1 where it can be, as UTF-16 otherwise.
class TPackedTexts {
public:
    size_t Size() const { return bytes_.Size(); }
    void Append(QStringView text);
    QString At(size_t index) const;
    bool Equals(size_t index, QStringView text) const;

private:
    TPackedBytes bytes_;
    QByteArray scratch_;
};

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
