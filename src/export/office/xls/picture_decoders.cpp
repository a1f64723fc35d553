/*
 * Decodes BMP, icon, GIF and JPEG files into 24-bit pixels, with the bottom row first. Each
 * decoder works out the size and where colors stand, then gives Paint a function that returns the
 * color at a position. Paint checks the size before it allocates. Numbers are read through
 * NumberAt, which throws outside the given bytes, so a BMP, icon or GIF that ends too early raises
 * EConvertError.
 */
#include "export/office/xls/picture_decoders.h"

#include "platform/errors.h"

#include <QtEndian>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace morvane {
namespace {

// At three bytes each, this many pixels take about 201 million bytes.
constexpr qint64 kMostPixels = 1 << 26;

[[noreturn]] void FailDamaged() {
    throw EConvertError("The file is damaged, or of a variant that is not supported");
}

/// A little-endian number of `size` bytes.
quint32 NumberAt(QByteArrayView file, qint64 offset, int size = 1) {
    if (offset < 0 || offset + size > file.size())
        FailDamaged();
    quint32 number = 0;
    // Goes from the last byte to the first, so the bytes 34 12 give 0x1234.
    while (size-- > 0)
        number = number << 8 | quint8(file[offset + size]);
    return number;
}

qint64 RowSize(qint64 width, int bits) {
    // Rows are padded to four bytes: 5 pixels of 24 bits fill 15 bytes and take 16.
    return (width * bits + 31) / 32 * 4;
}

/// `colorAt` gives 0xRRGGBB, and counts rows from the top.
template <class TColorAt>
TxlsGraphic Paint(qint64 width, qint64 height, const TColorAt& colorAt) {
    if (width <= 0 || height <= 0 || std::max(width, height) > 0xFFFF || width * height > kMostPixels)
        FailDamaged();
    TxlsGraphic picture{{}, QByteArray(RowSize(width, 24) * height, '\0'), int(width), int(height)};
    for (qint64 y = 0; y < height; ++y) {
        // Row 0 is the top one and goes to the end of the buffer. Within a pixel blue comes first,
        // and the padding keeps its zeros.
        char* out = picture.Pixels.data() + (height - 1 - y) * RowSize(width, 24);
        for (qint64 x = 0; x < width; ++x) {
            const quint32 color = colorAt(x, y);
            for (const int shift : {0, 8, 16})
                *out++ = char(color >> shift);
        }
    }
    return picture;
}

/// An icon's bitmap counts its mask into its height, and has its pixels right after its palette.
TxlsGraphic DecodeDib(QByteArrayView file, qint64 header, std::optional<qint64> pixelsOfBitmap) {
    const qint64 width = qint32(NumberAt(file, header + 4, 4));
    // A negative height means that the rows are stored from the top; the sign is kept for finding
    // them below.
    const qint64 height = qint32(NumberAt(file, header + 8, 4)) / (pixelsOfBitmap ? 1 : 2);
    const int bits = int(NumberAt(file, header + 14, 2));
    const quint32 compression = NumberAt(file, header + 16, 4);
    if (!QList{1, 4, 8, 24, 32}.contains(bits) || (compression != 0 && !(compression == 3 && bits == 32)))
        FailDamaged();
    const qint64 palette = header + NumberAt(file, header, 4);
    const qint64 declaredColors = NumberAt(file, header + 32, 4);
    // Without a declared count, a palette has a color for each possible index: 16 of them, or 64
    // bytes, at 4 bits.
    const qint64 pixels =
        pixelsOfBitmap.value_or(palette + 4 * (declaredColors > 0 || bits > 8 ? declaredColors : 1 << bits));
    return Paint(width, std::abs(height), [&](qint64 x, qint64 y) {
        const qint64 offset = pixels + (height < 0 ? y : height - 1 - y) * RowSize(width, bits) + x * bits / 8;
        if (bits > 8)
            return NumberAt(file, offset, 3);
        // The leftmost pixel has the highest bits. At 4 bits, x = 3 reads byte 1 of the row and
        // shifts by 0, which gives the low half.
        const quint32 index = NumberAt(file, offset) >> (8 - bits - x * bits % 8) & ((1 << bits) - 1);
        return NumberAt(file, palette + 4 * index, 3);
    });
}

/// Joins the sub-blocks at `position`, and moves past them.
QByteArray GifBlocks(QByteArrayView file, qint64& position) {
    QByteArray data;
    while (const qint64 size = NumberAt(file, position++)) {
        // Read only for its check: the block and the size byte behind it must lie within the file
        // before the block is sliced.
        NumberAt(file, position + size);
        data.append(file.sliced(position, size));
        position += size;
    }
    return data;
}

QByteArray ExpandLzw(const QByteArray& data, int rootBits, qint64 count) {
    constexpr int kMostBits = 12;
    if (rootBits < 2 || rootBits > 8 || count > kMostPixels)
        FailDamaged();
    // The code after clear marks the end, and the table's strings start at clear + 2. An end code
    // that comes before enough pixels fails the range check below.
    const int clear = 1 << rootBits;
    // Every string of the table already stands somewhere in the output.
    std::vector<std::pair<qsizetype, qsizetype>> table;
    std::pair<qsizetype, qsizetype> previous{0, 0};
    QByteArray out;
    // A code is cut out of three bytes, so a read that starts at the last byte needs two more.
    const QByteArray padded = data + QByteArray(2, '\0');
    for (qint64 bit = 0; out.size() < count;) {
        const size_t nextCode = size_t(clear) + 2 + table.size();
        // Codes widen as the table grows: with 2 root bits the first have 3 bits, and once the
        // next free code is 8 they have 4.
        const int width = std::min(int(std::bit_width(nextCode)), kMostBits);
        const int code = int(NumberAt(padded, bit / 8, 3) >> bit % 8 & ((1 << width) - 1));
        bit += width;
        if (code == clear) {
            table.clear();
            previous = {0, 0};
            continue;
        }
        // The new string is the previous one plus the first pixel of the one about to be written,
        // which will stand right behind it. It must be added before the lookup, because the code
        // just read may already mean it.
        if (previous.second > 0 && nextCode < 1 << kMostBits)
            table.emplace_back(previous.first, previous.second + 1);
        if (code > clear && size_t(code - clear - 2) >= table.size())
            FailDamaged();
        const auto [start, length] =
            code < clear ? std::pair<qsizetype, qsizetype>(-1, 1) : table[size_t(code - clear - 2)];
        previous = {out.size(), length};
        // Copied pixel by pixel, as the source may overlap the end: after a single A, the string
        // {0, 2} reads the A that it has just written, and gives AA.
        for (qsizetype i = 0; i < length; ++i)
            out += start < 0 ? char(code) : out.at(start + i);
    }
    return out;
}

/// Where an interlaced picture stores its row: every eighth comes first, then those between.
qint64 InterlacedRow(qint64 y, qint64 height) {
    if (y % 8 == 0)
        return y / 8;
    const int step = y % 2 != 0 ? 2 : y % 4 != 0 ? 4 : 8;
    // The first term counts the rows of the earlier passes. At a height of 8, rows 0, 4, 2, 6, 1,
    // 3, 5, 7 are stored in this order: row 6 has step 4 and gives 2 + 1 = 3.
    return (height + step - 1) / step + y / step;
}

struct TJpegErrors : jpeg_error_mgr {
    std::jmp_buf escape;
};

/// The library reports failure by a long jump, so nothing here may need a destructor.
bool ReadJpeg(const QByteArray& file, jpeg_decompress_struct& jpeg, TJpegErrors& errors, QByteArray& rgb) {
    // Must come before the first library call. A failure returns here a second time, with a value
    // other than 0.
    if (setjmp(errors.escape) != 0)
        return false;
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, reinterpret_cast<const uchar*>(file.constData()), size_t(file.size()));
    jpeg_read_header(&jpeg, TRUE);
    // Tested before decompression starts and the pixels are allocated.
    if (qint64(jpeg.image_width) * jpeg.image_height > kMostPixels)
        return false;
    // Must be set between reading the header and starting; it makes a grayscale picture give three
    // bytes per pixel too.
    jpeg.out_color_space = JCS_RGB;
    jpeg_start_decompress(&jpeg);
    rgb.resize(qsizetype(3) * jpeg.output_width * jpeg.output_height);
    while (jpeg.output_scanline < jpeg.output_height) {
        auto* row = reinterpret_cast<JSAMPROW>(rgb.data() + qsizetype(3) * jpeg.output_width * jpeg.output_scanline);
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    return true;
}

quint32 RgbAt(QByteArrayView bytes, qint64 offset) {
    // The bytes FF 80 00 are read as 0x0080FF, swapped to 0xFF800000 and shifted to 0xFF8000.
    return qbswap(NumberAt(bytes, offset, 3)) >> 8;
}

} // namespace

TxlsGraphic DecodeBmp(const QByteArray& file) {
    // The info header follows a file header of 14 bytes, which holds the position of the pixels at
    // 10.
    return DecodeDib(file, 14, NumberAt(file, 10, 4));
}

TxlsGraphic DecodeIcon(const QByteArray& file) {
    // The directory's first entry starts at 6 and holds its picture's position at 18, so further
    // pictures are not looked at.
    return DecodeDib(file, NumberAt(file, 18, 4), {});
}

TxlsGraphic DecodeGif(const QByteArray& file) {
    qint64 position = 13, palette = 0;
    const auto takePalette = [&](quint32 flags) {
        // The low three bits give the number of colors: 7 means 256, or 768 bytes. The palette
        // starts where position stood, and position moves past it.
        if (flags & 0x80)
            palette = std::exchange(position, position + 3 * (2 << (flags & 7)));
    };
    takePalette(NumberAt(file, 10));
    while (NumberAt(file, position) == '!')
        GifBlocks(file, position += 2);
    if (!file.startsWith("GIF") || NumberAt(file, position) != ',')
        FailDamaged();

    const qint64 width = NumberAt(file, position + 5, 2), height = NumberAt(file, position + 7, 2);
    const quint32 flags = NumberAt(file, position + 9);
    position += 10;
    // A palette of the picture's own replaces the common one.
    takePalette(flags);
    const int rootBits = int(NumberAt(file, position++));
    const QByteArray indexes = ExpandLzw(GifBlocks(file, position), rootBits, width * height);
    return Paint(width, height, [&](qint64 x, qint64 y) {
        return RgbAt(file, palette + 3 * NumberAt(indexes, (flags & 0x40 ? InterlacedRow(y, height) : y) * width + x));
    });
}

TxlsGraphic DecodeJpeg(const QByteArray& file) {
    TJpegErrors errors;
    jpeg_decompress_struct jpeg{};
    jpeg.err = jpeg_std_error(&errors);
    // The library's own handler would end the process.
    errors.error_exit = [](j_common_ptr state) { std::longjmp(static_cast<TJpegErrors*>(state->err)->escape, 1); };
    errors.output_message = [](j_common_ptr) {};
    // The guard runs on failure too, even when creation itself failed, because the zeroed struct
    // then shows that there is nothing to free.
    const auto cleanUp = qScopeGuard([&] { jpeg_destroy_decompress(&jpeg); });
    QByteArray rgb;
    if (!ReadJpeg(file, jpeg, errors, rgb))
        FailDamaged();
    return Paint(jpeg.output_width, jpeg.output_height,
                 [&](qint64 x, qint64 y) { return RgbAt(rgb, 3 * (y * jpeg.output_width + x)); });
}

} // namespace morvane
