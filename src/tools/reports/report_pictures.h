/// The pictures of reports: one process-wide cache, so that every page shares one copy of each.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace morvane {

/// A picture as read, in the format it came in.
class TReportGraphic {
public:
    /// Raises "Cannot detect image format" for bytes that no reader knows.
    explicit TReportGraphic(QByteArray bytes);

    const QByteArray& Bytes() const { return bytes_; }
    /// The file extension of the detected format.
    const QString& Extension() const { return extension_; }
    const QImage& Image() const { return image_; }
    /// Writes the bytes as they came.
    void SaveToFile(const QString& path) const;

private:
    QByteArray bytes_;
    QString extension_;
    QImage image_;
};

struct TGraphicResource {
    std::unique_ptr<TReportGraphic> Picture;
    QString Name;
    quint8 Source;
};

class TCommonGraphicList {
public:
    const TReportGraphic* FindPicture(const QString& name, quint8 source) const;
    const TReportGraphic* Add(const QString& name, quint8 source, std::unique_ptr<TReportGraphic> picture);
    int Count() const { return int(items_.size()); }

private:
    std::vector<TGraphicResource> items_;
};

/// The one cache of the process; it is never emptied.
TCommonGraphicList& CommonGraphics();

/// The program's own pictures "YES", "NO", "PREV", "CHAPTER" and "NEXT", as GIF; raises for any other name.
QByteArray ReportResource(const QString& name);

} // namespace morvane
