/// Streams the XML of one part of a zipped document, in UTF-8.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class QIODevice;

namespace morvane {

struct TXmlAttribute {
    TXmlAttribute(const char* name, QString value) : Name(name), Value(std::move(value)) {}
    TXmlAttribute(const char* name, qint64 value) : Name(name), Value(QString::number(value)) {}

    const char* Name;
    QString Value;
};

using TXmlAttributes = std::vector<TXmlAttribute>;

/// Texts and attribute values are escaped here. It indents nothing; CR LF follows the end of an element.
class TOfficeXml {
public:
    /// Without a stream the XML is collected, for Take.
    explicit TOfficeXml(QIODevice* stream = nullptr) : stream_(stream) {}

    TOfficeXml& Declaration(bool standalone);
    TOfficeXml& Start(const char* name, const TXmlAttributes& attributes = {});
    /// An element without content becomes an empty one.
    TOfficeXml& End(bool lineEnd = true);
    /// With its text, or empty.
    TOfficeXml& Element(const char* name, const TXmlAttributes& attributes = {}, QStringView text = {});
    TOfficeXml& Leaf(const char* name, const QString& text) { return Element(name, {}, text); }

    // For rows, whose markup is prepared once.
    TOfficeXml& Raw(QByteArrayView markup);
    TOfficeXml& Number(qint64 number);
    /// Room for up to `count` bytes of markup that the caller writes itself, then hands back to Commit with the end
    /// of what it wrote. Nothing else may come between.
    char* Room(qsizetype count) {
        if (startTagOpen_)
            CloseStartTag();
        if (buffer_.size() - used_ < count)
            Grow(count);
        return buffer_.data() + used_;
    }
    void Commit(const char* end) { used_ = end - buffer_.constData(); }
    /// Characters that XML cannot hold become U+FFFD.
    TOfficeXml& Text(QStringView text);

    /// Hands what has gathered to the stream, once it is worth a write or when forced.
    void Flush(bool force = false);
    /// What has gathered, with its elements left open.
    QByteArray Take();
    /// Ends the open elements, and gives what has gathered.
    QByteArray Finish();

private:
    void CloseStartTag();
    void Grow(qsizetype count);
    void AppendEscaped(QStringView text, bool inAttribute);

    QIODevice* stream_;
    /// The first `used_` bytes hold the XML; the rest is room.
    QByteArray buffer_;
    qsizetype used_ = 0;
    std::vector<const char*> open_;
    bool startTagOpen_ = false;
};

} // namespace morvane
