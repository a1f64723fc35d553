/*
 * Finds the format of a picture's bytes by trying Qt's readers in the order of kFormats and
 * keeping the first image that decodes; bytes that none of them reads are tested for a metafile's
 * opening bytes. The rows stand in the order of TFormat, so format_ is also the index for the
 * name, extension and filter. kEmpty lies past the last row, so the getters test for it first.
 */
#include "tools/blob/picture.h"

#include <QBuffer>
#include <QImageReader>

namespace morvane {
namespace {

// Reader is null for the metafile, and LoadFromBytes ends its loop before that row.
struct TPictureFormat {
    const char* Name;
    const char* Reader;
    const char* Extension;
    const char* Filter;
};

/// In the order in which the formats are tried.
constexpr TPictureFormat kFormats[] = {
    {"GIF", "gif", "gif", "GIF images (*.gif)|*.gif"},
    {"PNG", "png", "png", "PNG images (*.png)|*.png"},
    {"JPEG", "jpeg", "jpg", "JPEG images (*.jpg, *.jpeg)|*.jpg;*.jpeg"},
    {"Bitmap", "bmp", "bmp", "Bitmaps (*.bmp)|*.bmp"},
    {"Icon", "ico", "ico", "Icons (*.ico)|*.ico"},
    {"Metafile", nullptr, "wmf", "Windows metafiles (*.wmf)|*.wmf"},
};

/// A placeable metafile, a plain one, or an enhanced one.
bool IsMetafile(const QByteArray& bytes) {
    if (bytes.startsWith("\xD7\xCD\xC6\x9A"))
        return true;
    if (bytes.size() >= 44 && bytes.mid(40, 4) == " EMF")
        return true;
    // The length is given because the last byte is zero: a C string would end there, and three
    // bytes would be compared.
    return bytes.size() >= 18 &&
           (bytes.startsWith(QByteArray("\x01\x00\x09\x00", 4)) || bytes.startsWith(QByteArray("\x02\x00\x09\x00", 4)));
}

} // namespace

void TNvPicture::LoadFromBytes(const QByteArray& bytes) {
    Clear();
    if (bytes.isEmpty())
        return;
    for (int format = 0; format < kMetafile; ++format) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, kFormats[format].Reader);
        reader.setDecideFormatFromContent(false);
        if (!reader.canRead())
            continue;
        QImage image = reader.read();
        // Bytes can pass canRead and still fail to decode; the next format then gets its turn.
        if (image.isNull())
            continue;
        image_ = std::move(image);
        format_ = TFormat(format);
        return;
    }
    if (IsMetafile(bytes))
        format_ = kMetafile;
}

void TNvPicture::Clear() {
    format_ = kEmpty;
    image_ = {};
}

QString TNvPicture::GetFormatName() const {
    return IsEmpty() ? QString("Empty") : kFormats[format_].Name;
}

QString TNvPicture::GetDefaultExt() const {
    return IsEmpty() ? QString() : kFormats[format_].Extension;
}

QString TNvPicture::GetFilter() const {
    return IsEmpty() ? QString("All files (*)|*") : kFormats[format_].Filter;
}

} // namespace morvane
