/*
 * Loads a picture from memory or from a file and packs it as a blip for the drawings or as a
 * sheet's background. The extension of the file, not its content, picks the decoder. PNG is
 * missing from the decoders: LoadBlip stores such a file whole before it gets to Decode, and
 * AddBackground passes over it.
 */
#include "export/office/xls/xls_pictures.h"

#include "export/office/xls/picture_decoders.h"
#include "platform/files/file.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

/// Empty for a file that is not there.
QString KindOf(const TxlsGraphic& graphic) {
    const QFileInfo file(graphic.FileName);
    return file.isFile() ? file.suffix().toLower() : QString();
}

std::optional<TxlsGraphic> Decode(const TxlsGraphic& graphic) {
    static const QMap<QString, TxlsGraphic (*)(const QByteArray&)> decoders{{"bmp", DecodeBmp},   {"qbmp", DecodeBmp},
                                                                            {"gif", DecodeGif},   {"ico", DecodeIcon},
                                                                            {"jpeg", DecodeJpeg}, {"jpg", DecodeJpeg}};
    // Pixels in memory win over a file name.
    if (!graphic.Pixels.isEmpty())
        return graphic;
    const QString kind = KindOf(graphic);
    // Conversion errors are raised again with the file's name; other exceptions pass through
    // unchanged.
    try {
        if (kind == u"wmf" || kind == u"emf")
            throw EConvertError("Metafiles are not supported");
        return decoders.contains(kind) ? std::optional(decoders.value(kind)(ReadWholeFile(graphic.FileName)))
                                       : std::nullopt;
    } catch (const EConvertError& error) {
        throw ExlsFileError(Format("Cannot read picture \"%s\". %s", graphic.FileName, error.Message()));
    }
}

} // namespace

std::optional<TxlsBlip> LoadBlip(const TxlsGraphic& graphic) {
    const QString kind = graphic.Pixels.isEmpty() ? KindOf(graphic) : QString();
    if (kind == u"png") {
        const QByteArray file = ReadWholeFile(graphic.FileName);
        // Width and height stand at offsets 16 and 20, four bytes each, so 24 bytes must be there
        // before they are read.
        if (file.size() < 24 || !file.startsWith("\x89PNG"))
            throw ExlsFileError(Format("Cannot read picture \"%s\"", graphic.FileName));
        const auto side = [&](int offset) { return int(qFromBigEndian<quint32>(file.constData() + offset) & 0xFFFF); };
        return TxlsBlip{TxlsBlip::Png, file, {side(16), side(20)}};
    }
    const std::optional<TxlsGraphic> picture = Decode(graphic);
    if (!picture)
        return {};
    const QSize size(picture->Width, picture->Height);
    // The JPEG was decoded for its size and to find damage; the file itself is stored, still
    // compressed.
    if (kind.startsWith(u"jp"))
        return TxlsBlip{TxlsBlip::Jpeg, ReadWholeFile(graphic.FileName), size};
    return TxlsBlip{TxlsBlip::Dib,
                    TByteBuilder().U32(40, size.width(), size.height()).U16(1, 24).Zeros(24).Raw(picture->Pixels),
                    size};
}

void AddBackground(TBiffRecords& out, const TxlsGraphic& graphic) {
    constexpr int kHeaderSize = 12;
    if (const std::optional<TxlsGraphic> picture = Decode(graphic)) {
        TByteBuilder data;
        // The length counts the 12 header bytes from its second field on. A picture of 2 by 2 has
        // rows of 6 bytes padded to 8, so it gives 16 + 12 = 28.
        data.U16(9, 1)
            .U32(picture->Pixels.size() + kHeaderSize, kHeaderSize)
            .U16(picture->Width, picture->Height, 1, 24);
        out.Add(TBiff::Bitmap, data.Raw(picture->Pixels));
    }
}

} // namespace morvane
