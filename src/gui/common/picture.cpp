/*
 * Loads a picture from bytes, remembers which format it had, and derives names, extensions and
 * dialog filters from that format. Loading tries the rows of kFormats in turn until a reader
 * succeeds; the getters look up the same row again through FormatOf.
 */
#include "gui/common/picture.h"

#include "core/localization/localizer.h"

#include <QBuffer>
#include <QImageReader>

namespace morvane {
namespace {

struct TPictureFormat {
    TNvPicture::TFormat Format;
    const char* Name;
    /// As Qt's image readers name it; empty where Qt has no reader.
    const char* Reader;
    const char* Extension;
    const char* Caption;
    const char* Key;
};

// In the order in which a stream is tried.
constexpr TPictureFormat kFormats[] = {
    {TNvPicture::pfGIF, "GIF", "gif", "gif", "GIF images", "langGIFImages"},
    {TNvPicture::pfPNG, "PNG", "png", "png", "PNG images", "langPNGImages"},
    {TNvPicture::pfJPEG, "JPEG", "jpeg", "jpg", "JPEG images", "langJPEGImages"},
    {TNvPicture::pfBitmap, "Bitmap", "bmp", "bmp", "Bitmaps", "langBitmaps"},
    {TNvPicture::pfIcon, "Icon", "ico", "ico", "Icons", "langIcons"},
    {TNvPicture::pfMetafile, "Metafile", "", "wmf", "Windows metafiles", "langWindowsMetafiles"},
};

const TPictureFormat* FormatOf(TNvPicture::TFormat format) {
    for (const TPictureFormat& each : kFormats) {
        if (each.Format == format)
            return &each;
    }
    // Reached for pfEmpty, which has no row; the getters then answer with their defaults.
    return nullptr;
}

} // namespace

void TNvPicture::LoadFromStream(QIODevice& stream) {
    // Reads from the start, wherever the stream stood before.
    stream.seek(0);
    LoadFromBytes(stream.readAll());
}

void TNvPicture::LoadFromBytes(const QByteArray& bytes) {
    // Cleared before any attempt, so empty input or an exception leaves an empty picture, not the
    // previous one.
    image_ = {};
    format_ = pfEmpty;
    if (bytes.isEmpty())
        return;
    for (const TPictureFormat& each : kFormats) {
        // The metafile row has no reader and serves only the getters.
        if (!*each.Reader)
            continue;
        // Each attempt gets its own buffer, because a failed reader may have moved the position.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, each.Reader);
        // Without this a reader of one format would read another by its content, and the format would be wrong.
        reader.setDecideFormatFromContent(false);
        if (QImage image = reader.read(); !image.isNull()) {
            image_ = std::move(image);
            format_ = each.Format;
            return;
        }
    }
    throw ELoadPicureFromStreamError("Cannot detect image format");
}

QString TNvPicture::GetFormatName() const {
    const TPictureFormat* format = FormatOf(format_);
    return format ? format->Name : "Empty";
}

QString TNvPicture::GetDefaultExt() const {
    const TPictureFormat* format = FormatOf(format_);
    return format ? format->Extension : "";
}

TFileDialogFilterItem TNvPicture::GetFilter() const {
    const TPictureFormat* format = FormatOf(format_);
    if (!format)
        return {LookupLangString("langAllFiles", "All files"), "*", {"*"}};
    QStringList extensions{format->Extension};
    // JPEG files use two extensions, so the filter lists "jpg" and "jpeg", with "jpg" as the
    // default.
    if (format_ == pfJPEG)
        extensions << "jpeg";
    return {LookupLangString(format->Key, format->Caption), format->Extension, extensions};
}

} // namespace morvane
