/*
 * Turns a QImage into the bytes of a GIF or PCX picture, built up in memory. Both encoders lay the
 * picture on white first, so the later steps work on 32-bit pixels without transparency. The GIF
 * path then reduces them to one-byte indexes into a colour table and packs these as LZW codes
 * through a bit writer; the PCX path splits a line into three colour planes and writes them as
 * runs. No state is kept between calls.
 */
#include "tools/images/raster_writers.h"

#include "platform/errors.h"

#include <QHash>
#include <QImage>

namespace morvane {
namespace {

// Low byte first: 300 becomes 0x2C 0x01. Bits above the sixteenth are lost, so the caller has to
// check the range.
void PutWord(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char(value >> 8 & 0xFF));
}

QImage Opaque(const QImage& image) {
    // This format holds the channels unmultiplied; with a premultiplied one, the mix below would
    // apply alpha twice.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage opaque(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(source[x]);
            // Black at alpha 128 gives 255 * 127 / 255 = 127; alpha 255 keeps the value and alpha
            // 0 gives white.
            const auto mix = [alpha](int value) { return (value * alpha + 255 * (255 - alpha)) / 255; };
            target[x] = qRgb(mix(qRed(source[x])), mix(qGreen(source[x])), mix(qBlue(source[x])));
        }
    }
    return opaque;
}

/// The colour table and one index per pixel.
struct TIndexedImage {
    std::vector<QRgb> Palette;
    QByteArray Indexes;
};

// Adding 127 rounds to the nearest level: of six levels, 100 gives (500 + 127) / 255 = 2, which
// the palette shows as 102.
int Level(int value, int levels) {
    return (value * (levels - 1) + 127) / 255;
}

// Collects the exact colours until a 257th turns up, then starts over with the fixed palette. The
// lines are read as QRgb, so the image must have 32 bits a pixel.
TIndexedImage Index(const QImage& image) {
    TIndexedImage indexed;
    indexed.Indexes.reserve(qsizetype(image.width()) * image.height());
    QHash<QRgb, int> exact;
    for (int y = 0; y < image.height() && exact.size() <= 256; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width() && exact.size() <= 256; ++x) {
            const QRgb colour = line[x] & 0xFFFFFF;
            auto found = exact.constFind(colour);
            if (found == exact.cend()) {
                found = exact.insert(colour, int(indexed.Palette.size()));
                indexed.Palette.push_back(colour);
            }
            // An index of 256 does not fit the byte, but it also ends both loops, and the indexes
            // are then thrown away.
            indexed.Indexes.append(char(found.value()));
        }
    }
    if (exact.size() <= 256)
        return indexed;
    // A cube of six levels a channel, and a ramp of greys, which charts and tables are full of.
    indexed.Palette.clear();
    indexed.Indexes.clear();
    constexpr int kGreys = 40;
    for (int red = 0; red < 6; ++red)
        for (int green = 0; green < 6; ++green)
            for (int blue = 0; blue < 6; ++blue)
                indexed.Palette.push_back(qRgb(red * 51, green * 51, blue * 51));
    for (int grey = 0; grey < kGreys; ++grey)
        indexed.Palette.push_back(
            qRgb(grey * 255 / (kGreys - 1), grey * 255 / (kGreys - 1), grey * 255 / (kGreys - 1)));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int red = qRed(line[x]), green = qGreen(line[x]), blue = qBlue(line[x]);
            // Near-greys use the ramp, which starts after the 6 * 6 * 6 = 216 cube entries. (120,
            // 125, 130) averages 125 and gets 216 + 19 = 235; (200, 100, 50) gets 4 * 36 + 2 * 6 +
            // 1 = 157, the colour (204, 102, 51).
            const int spread = std::max({red, green, blue}) - std::min({red, green, blue});
            const int index = spread < 16 ? 216 + Level((red + green + blue) / 3, kGreys)
                                          : Level(red, 6) * 36 + Level(green, 6) * 6 + Level(blue, 6);
            indexed.Indexes.append(char(index));
        }
    }
    return indexed;
}

/// Packs codes of varying width, low bits first, into sub-blocks of up to 255 bytes.
class TCodeWriter {
public:
    explicit TCodeWriter(QByteArray& out) : out_(out) {}

    void Put(int code, int width) {
        // Fewer than 8 bits wait between calls, so a 12-bit code brings the buffer to 19 at most.
        buffer_ |= quint32(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            PutByte(char(buffer_ & 0xFF));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    // To be called once, after the last code: it pads the waiting bits with zeros to a byte,
    // writes the partial block and closes with an empty one.
    void Finish() {
        if (bits_ > 0)
            PutByte(char(buffer_ & 0xFF));
        if (!block_.isEmpty())
            Flush();
        out_.append('\0');
    }

private:
    void PutByte(char byte) {
        block_.append(byte);
        // The length precedes the block in a single byte, so a block cannot grow past 255.
        if (block_.size() == 255)
            Flush();
    }
    void Flush() {
        out_.append(char(block_.size()));
        out_.append(block_);
        block_.clear();
    }

    QByteArray& out_;
    QByteArray block_;
    quint32 buffer_ = 0;
    int bits_ = 0;
};

// Needs at least one index. The indexes 5, 5, 5 give the codes 256 (clear), 5, 258 (the pair just
// learnt) and 257 (end).
void CompressLzw(const QByteArray& indexes, QByteArray& out) {
    constexpr int kMinimumSize = 8, kClear = 1 << kMinimumSize, kEnd = kClear + 1, kLimit = 4096;
    out.append(char(kMinimumSize));
    TCodeWriter writer(out);
    QHash<quint32, int> codes;
    int next = kEnd + 1, width = kMinimumSize + 1;
    writer.Put(kClear, width);
    int prefix = quint8(indexes.at(0));
    for (qsizetype position = 1; position < indexes.size(); ++position) {
        const int symbol = quint8(indexes.at(position));
        const quint32 key = quint32(prefix) << 8 | quint32(symbol);
        if (const auto found = codes.constFind(key); found != codes.cend()) {
            prefix = found.value();
            continue;
        }
        writer.Put(prefix, width);
        codes.insert(key, next++);
        // A decoder learns an entry one code later than the encoder, so the width grows once 512
        // has been assigned and next is 513, not at 512.
        if (next > (1 << width) && width < 12)
            ++width;
        // Codes stop at 12 bits. The clear code still goes out in the old width; only then do the
        // table and width start again.
        if (next == kLimit) {
            writer.Put(kClear, width);
            codes.clear();
            next = kEnd + 1;
            width = kMinimumSize + 1;
        }
        prefix = symbol;
    }
    writer.Put(prefix, width);
    writer.Put(kEnd, width);
    writer.Finish();
}

// Takes a count from 1 to 63. Three bytes 0x20 become 0xC3 0x20; a lone 0xC5 becomes 0xC1 0xC5,
// since by itself it would read as a count.
void PutRun(QByteArray& out, char value, int count) {
    if (count > 1 || (quint8(value) & 0xC0) == 0xC0)
        out.append(char(0xC0 | count));
    out.append(value);
}

} // namespace

QByteArray EncodeGif(const QImage& image) {
    // The header counts the sides in 16 bits.
    if (image.width() > 65535 || image.height() > 65535)
        throw EError(QString("A GIF picture is at most 65535 pixels wide and high, not %1 by %2")
                         .arg(image.width())
                         .arg(image.height()));
    const QImage opaque = Opaque(image);
    const TIndexedImage indexed = Index(opaque);
    QByteArray out("GIF89a");
    PutWord(out, opaque.width());
    PutWord(out, opaque.height());
    out.append(char(0xF7)); // a global table of 256 colours
    out.append('\0');
    out.append('\0');
    for (int index = 0; index < 256; ++index) {
        // The table always has 256 entries, so the unused ones are filled with black.
        const QRgb colour = index < int(indexed.Palette.size()) ? indexed.Palette[index] : 0;
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    out.append(',');
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, opaque.width());
    PutWord(out, opaque.height());
    out.append('\0');
    // A picture without pixels gets one index, because CompressLzw reads the first
    // unconditionally.
    CompressLzw(indexed.Indexes.isEmpty() ? QByteArray(1, '\0') : indexed.Indexes, out);
    out.append(';');
    return out;
}

QByteArray EncodePcx(const QImage& image) {
    // The last column and row, and the even bytes of a line, are counted in 16 bits.
    if (image.width() > 65534 || image.height() > 65534)
        throw EError(QString("A PCX picture is at most 65534 pixels wide and high, not %1 by %2")
                         .arg(image.width())
                         .arg(image.height()));
    const QImage opaque = Opaque(image);
    const int width = opaque.width(), height = opaque.height();
    // Rounded up to an even number: a width of 5 gives 6, and the extra byte stays zero.
    const int lineBytes = (width + 1) / 2 * 2;
    QByteArray out(128, '\0');
    out[0] = char(10);
    out[1] = char(5);
    out[2] = char(1);
    out[3] = char(8);
    auto word = [&out](int offset, int value) {
        out[offset] = char(value & 0xFF);
        out[offset + 1] = char(value >> 8 & 0xFF);
    };
    word(8, width - 1);
    word(10, height - 1);
    word(12, 96);
    word(14, 96);
    out[65] = char(3);
    word(66, lineBytes);
    word(68, 1);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        for (const int shift : {16, 8, 0}) {
            QByteArray plane(lineBytes, '\0');
            for (int x = 0; x < width; ++x)
                plane[x] = char(line[x] >> shift & 0xFF);
            // Runs end with their plane, and at 63 bytes, the most that six bits hold: 100 equal
            // bytes become runs of 63 and 37.
            for (int x = 0; x < lineBytes;) {
                int count = 1;
                while (x + count < lineBytes && count < 63 && plane[x + count] == plane[x])
                    ++count;
                PutRun(out, plane[x], count);
                x += count;
            }
        }
    }
    return out;
}

} // namespace morvane
