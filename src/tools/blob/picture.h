/// Tells the format of a picture's bytes, and reads those that Qt's image readers know. A Windows metafile is named
/// but not drawn: nothing here draws one.
#pragma once

#include <QByteArray>
#include <QImage>

namespace morvane {

class TNvPicture {
public:
    /// An empty buffer, or bytes of no known format, give the empty state.
    void LoadFromBytes(const QByteArray& bytes);
    void Clear();

    bool IsEmpty() const { return format_ == kEmpty; }
    /// "GIF", "PNG", "JPEG", "Bitmap", "Icon", "Metafile" or "Empty".
    QString GetFormatName() const;
    /// "gif", "png", "jpg", "bmp", "ico", "wmf"; empty for the empty state.
    QString GetDefaultExt() const;
    /// The save dialog's entry of the format: "JPEG images (*.jpg, *.jpeg)|*.jpg;*.jpeg".
    QString GetFilter() const;
    /// The picture; a null image for a metafile and for the empty state.
    const QImage& GetImage() const { return image_; }

private:
    enum TFormat { kGif, kPng, kJpeg, kBitmap, kIcon, kMetafile, kEmpty };
    TFormat format_ = kEmpty;
    QImage image_;
};

} // namespace morvane
