/// Holds a picture of any format that a BLOB may keep, and knows which format it was.
#pragma once

#include "core/formats/file_types.h"
#include "platform/errors.h"

#include <QImage>

class QIODevice;

namespace morvane {

class ELoadPicureFromStreamError : public EError {
public:
    using EError::EError;
};

class TNvPicture {
public:
    enum TFormat { pfEmpty, pfGIF, pfPNG, pfJPEG, pfBitmap, pfIcon, pfMetafile };

    /// An empty stream empties the picture. Otherwise the formats are tried in the order of TFormat, each from the
    /// stream's start; when none reads it, the picture is empty and ELoadPicureFromStreamError raised.
    void LoadFromStream(QIODevice& stream);
    void LoadFromBytes(const QByteArray& bytes);

    /// An empty image in the empty state.
    const QImage& GetGraphic() const { return image_; }
    TFormat Format() const { return format_; }
    bool IsEmpty() const { return format_ == pfEmpty; }
    /// "GIF", "PNG", "JPEG", "Bitmap", "Icon", "Metafile" or "Empty".
    QString GetFormatName() const;
    /// Without a dot; empty in the empty state.
    QString GetDefaultExt() const;
    /// The entry of a file dialog for the format; "All files" in the empty state.
    TFileDialogFilterItem GetFilter() const;

private:
    QImage image_;
    TFormat format_ = pfEmpty;
};

} // namespace morvane
