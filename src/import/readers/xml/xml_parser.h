#pragma once

// libxml2 set up for untrusted documents: no network, no external entities, no messages on the console.

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlParserCtxt;

namespace morvane {

/// Gives the next bytes of a document; none at its end.
using TByteChunks = std::function<QByteArray()>;

/// The bytes of a file, which is opened at once.
TByteChunks FileChunks(const QString& fileName);

struct TXmlDeleter {
    void operator()(_xmlDoc* document) const;
    void operator()(_xmlParserCtxt* context) const;
};

using TXmlDocument = std::unique_ptr<_xmlDoc, TXmlDeleter>;

/// Reads a whole document into memory.
TXmlDocument ParseXmlDocument(const TByteChunks& chunks);

/// The name of an element or attribute, in UTF-8.
struct TXmlName {
    std::string_view Prefix;
    std::string_view Local;

    /// The name as the document spells it.
    std::string Qualified() const;
};

/// Walks the elements of a document of any size, holding one chunk of it at a time.
/// Names stay good for the parser's life, attribute values until it moves on.
class TXmlPullParser {
public:
    explicit TXmlPullParser(TByteChunks chunks);
    TXmlPullParser(const TXmlPullParser&) = delete;
    TXmlPullParser& operator=(const TXmlPullParser&) = delete;

    /// Moves to the start of the next element at any depth; false at the end of the document.
    bool NextElement();
    /// Moves to the next child of the element at `depth`; false once that element has ended.
    bool NextChild(int depth);
    /// Appends all the text inside the current element, and moves to its end.
    void AppendText(std::string& text);

    /// The depth of the current element; the root's is 1.
    int Depth() const { return depth_; }
    const TXmlName& Name() const { return events_[current_].Name; }
    bool Is(std::string_view localName) const { return Name().Local == localName; }

    size_t AttributeCount() const { return events_[current_].Size; }
    const TXmlName& AttributeName(size_t index) const;
    std::string_view AttributeValue(size_t index) const;
    /// The value of the attribute with that local name; empty when there is none.
    std::string_view Attribute(std::string_view localName) const;

private:
    enum class TKind { Start, End, Text };

    /// `Start` and `Size` are a range of `attributes_` for an element, and of `text_` for a text or an attribute.
    struct TEvent {
        TKind Kind = TKind::Text;
        TXmlName Name;
        size_t Start = 0;
        size_t Size = 0;
    };

    friend struct TXmlCallbacks;

    bool Advance();
    void ParseChunk();
    TEvent StoreText(std::string_view text);

    TByteChunks chunks_;
    std::unique_ptr<_xmlParserCtxt, TXmlDeleter> context_;
    std::vector<TEvent> events_;
    std::vector<TEvent> attributes_;
    std::string text_;
    size_t current_ = 0;
    int depth_ = 0;
    bool finished_ = false;
    QString error_;
};

inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace morvane
