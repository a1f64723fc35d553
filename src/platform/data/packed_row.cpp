/*
 * Packs a row into one block of bytes and reads it back. The block starts with the number of
 * values; each value is then a tag byte and whatever payload that tag calls for. Packing makes the
 * same walk twice, first to learn the size and then to fill a block of exactly that size. Write
 * and Read mirror each other case by case, so a change to a payload has to be made in both.
 * Fixed-size values are stored as their bytes in memory, so a block follows the byte order and
 * type layout of the program that made it.
 */
#include "platform/data/packed_row.h"

#include "platform/errors.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace morvane {
namespace {

// One tag byte before each value says what follows it.
enum class TTag : std::uint8_t {
    // Null, False and True have no payload: the tag is the whole value.
    Null,
    False,
    True,
    Integer, // zigzag varint
    Double,
    Decimal, // varint length, ASCII
    Date,
    Time,
    Timestamp,
    Latin1, // varint length, one byte a character
    Utf16,  // varint length, UTF-16 units
    Bytes,  // varint length, bytes
};

// First measures, then writes: the same walk gives the size of the block and fills it.
class TWriter {
public:
    explicit TWriter(std::byte* out) : out_(out) {}

    size_t Size() const { return size_; }

    void Tag(TTag tag) { Raw(&tag, 1); }

    // Seven bits to a byte, lowest first, with the high bit set on each byte but the last: 300
    // becomes 0xAC 0x02. The test stands at the end of the loop so that zero still writes one
    // byte.
    void Varint(quint64 value) {
        do {
            auto byte = std::uint8_t(value & 0x7F);
            value >>= 7;
            if (value)
                byte |= 0x80;
            Raw(&byte, 1);
        } while (value);
    }

    void Raw(const void* data, size_t size) {
        if (out_)
            std::memcpy(out_ + size_, data, size);
        size_ += size;
    }

    // Keeps just the low byte of each unit, so the text must have passed IsLatin1.
    void Latin1(const QString& text) {
        if (out_)
            std::ranges::transform(text, out_ + size_, [](QChar c) { return std::byte(c.unicode()); });
        size_ += size_t(text.size());
    }

    template <class T>
    void Plain(const T& value) {
        // Copying the bytes of an object gives the value back only for such types.
        static_assert(std::is_trivially_copyable_v<T>);
        Raw(&value, sizeof value);
    }

private:
    // Null while measuring. It stays at the start of the block; the next write goes to out_ +
    // size_.
    std::byte* out_;
    size_t size_ = 0;
};

// True for an empty text, which is therefore packed as Latin1 with length 0.
bool IsLatin1(const QString& text) {
    return std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x100; });
}

void Write(TWriter& writer, const TValue& value) {
    switch (value.Kind()) {
    case TValueKind::Null: return writer.Tag(TTag::Null);
    case TValueKind::Boolean: return writer.Tag(*value.GetIf<bool>() ? TTag::True : TTag::False);
    case TValueKind::Integer: {
        const auto number = quint64(*value.GetIf<qint64>());
        writer.Tag(TTag::Integer);
        // Moves the sign into the lowest bit, so that small negative numbers stay short too: -1
        // becomes 1, 1 becomes 2, and -64 becomes 127, which still fits one byte. The right-hand
        // side is all ones for a negative number and zero for others.
        return writer.Varint((number << 1) ^ (0 - (number >> 63)));
    }
    case TValueKind::Double: writer.Tag(TTag::Double); return writer.Plain(*value.GetIf<double>());
    case TValueKind::Decimal: {
        const std::string_view ascii = value.GetIf<TDecimal>()->Ascii();
        writer.Tag(TTag::Decimal);
        writer.Varint(ascii.size());
        return writer.Raw(ascii.data(), ascii.size());
    }
    case TValueKind::Date: writer.Tag(TTag::Date); return writer.Plain(*value.GetIf<TDate>());
    case TValueKind::Time: writer.Tag(TTag::Time); return writer.Plain(*value.GetIf<TTime>());
    case TValueKind::Timestamp: writer.Tag(TTag::Timestamp); return writer.Plain(*value.GetIf<TTimestamp>());
    case TValueKind::Text: {
        const QString& text = *value.GetIf<QString>();
        const bool narrow = IsLatin1(text);
        writer.Tag(narrow ? TTag::Latin1 : TTag::Utf16);
        // The length counts units in both forms; the Utf16 payload has twice as many bytes.
        writer.Varint(quint64(text.size()));
        if (!narrow)
            return writer.Raw(text.utf16(), size_t(text.size()) * sizeof(char16_t));
        return writer.Latin1(text);
    }
    case TValueKind::Bytes: {
        const QByteArray& bytes = *value.GetIf<QByteArray>();
        writer.Tag(TTag::Bytes);
        writer.Varint(quint64(bytes.size()));
        return writer.Raw(bytes.constData(), size_t(bytes.size()));
    }
    }
}

// Walks a block that TWriter filled. Nothing but the tags and lengths says where a value ends, so
// the calls must come in the order of the writes.
class TReader {
public:
    explicit TReader(const std::byte* in) : in_(in) {}

    TTag Tag() { return TTag(*in_++); }

    quint64 Varint() {
        quint64 value = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = std::uint8_t(*in_++);
            value |= quint64(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
        }
    }

    template <class T>
    T Plain() {
        T value;
        // Values follow their tags without padding, so the address may not suit T; a copy works at
        // any address.
        std::memcpy(&value, in_, sizeof value);
        in_ += sizeof value;
        return value;
    }

    // Gives a pointer into the block, not a copy: it is good for as long as the block lives.
    const char* Take(size_t size) {
        const auto* data = reinterpret_cast<const char*>(in_);
        in_ += size;
        return data;
    }

private:
    const std::byte* in_;
};

// Reads into `value`, keeping the buffer of a text that it held before.
void Read(TReader& reader, TValue& value) {
    switch (reader.Tag()) {
    case TTag::Null: value = {}; return;
    case TTag::False: value = false; return;
    case TTag::True: value = true; return;
    case TTag::Integer: {
        const quint64 zigzag = reader.Varint();
        // Undoes the zigzag of Write: 1 gives 0 ^ all ones, which is -1, and 2 gives 1.
        value = qint64((zigzag >> 1) ^ (0 - (zigzag & 1)));
        return;
    }
    case TTag::Double: value = reader.Plain<double>(); return;
    case TTag::Decimal: {
        const auto size = size_t(reader.Varint());
        value = *TDecimal::Parse(std::string_view(reader.Take(size), size));
        return;
    }
    case TTag::Date: value = reader.Plain<TDate>(); return;
    case TTag::Time: value = reader.Plain<TTime>(); return;
    case TTag::Timestamp: value = reader.Plain<TTimestamp>(); return;
    case TTag::Latin1: {
        const auto size = qsizetype(reader.Varint());
        value.ResetText().append(QLatin1StringView(reader.Take(size_t(size)), size));
        return;
    }
    case TTag::Utf16: {
        const auto size = qsizetype(reader.Varint());
        const auto* units = reinterpret_cast<const QChar*>(reader.Take(size_t(size) * sizeof(char16_t)));
        value.ResetText().append(units, size);
        return;
    }
    case TTag::Bytes: {
        const auto size = qsizetype(reader.Varint());
        value = QByteArray(reader.Take(size_t(size)), size);
        return;
    }
    }
    // Each known tag has returned above.
    FailAssertion("a packed row holds an unknown tag");
}

} // namespace

TPackedRow::TPackedRow(const TRow& row) {
    const auto pack = [&row](TWriter& writer) {
        writer.Varint(row.size());
        for (const TValue& value : row)
            Write(writer, value);
    };
    TWriter measure(nullptr);
    pack(measure);
    // Left unset, since the second pass writes each byte that the first one counted.
    data_ = std::make_unique_for_overwrite<std::byte[]>(measure.Size());
    TWriter writer(data_.get());
    pack(writer);
}

TRow TPackedRow::Unpack() const {
    TRow row;
    UnpackInto(row);
    return row;
}

void TPackedRow::UnpackInto(TRow& row) const {
    // A default-constructed row has no block. A packed row without values does have one, holding
    // the count 0.
    if (!data_) {
        row.clear();
        return;
    }
    TReader reader(data_.get());
    // The values that stay in `row` keep their buffers, so unpacking many rows into the same TRow
    // lets Read reuse the memory of their texts.
    row.resize(size_t(reader.Varint()));
    for (TValue& value : row)
        Read(reader, value);
}

} // namespace morvane
