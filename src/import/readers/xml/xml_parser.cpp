/*
 * Feeds a document to libxml2's push parser chunk by chunk, either to build a whole tree or to
 * queue events that a caller pulls. For pulling, the callbacks fill the queue while a chunk is
 * parsed, and Advance hands the events out one at a time, parsing another chunk when they run out.
 * Each chunk replaces the events, attributes and text of the one before, so positions in them hold
 * for that chunk only. Depth, error and end of document carry over from chunk to chunk.
 */
#include "import/readers/xml/xml_parser.h"

#include "import/readers/source_file.h"
#include "platform/errors.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

namespace morvane {

namespace {

// Entities multiply text, and no honest chunk of a document grows to this.
constexpr size_t kMaxBytesPerChunk = 64 << 20;
constexpr int kFieldsPerAttribute = 5; // local name, prefix, namespace, start and end of the value

std::string_view View(const xmlChar* text) {
    // libxml2 gives a null prefix for a name without one, and a view must not be made from a null
    // pointer.
    return text ? reinterpret_cast<const char*>(text) : std::string_view();
}

std::string_view View(const xmlChar* begin, const xmlChar* end) {
    return {reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin)};
}

// An entity that is never declared cannot be fetched, and using it is an error.
void DeclareInternalEntity(void* context, const xmlChar* name, int type, const xmlChar* publicId,
                           const xmlChar* systemId, xmlChar* content) {
    // xmlSAX2EntityDecl expects the parser context as its first argument, which holds because
    // CreateContext sets no user data of its own.
    if (type == XML_INTERNAL_GENERAL_ENTITY)
        xmlSAX2EntityDecl(context, name, type, publicId, systemId, content);
}

void IgnoreMessage(void*, const char*, ...) {}

// Starts from libxml2's standard handlers, which build a tree. ParseXmlDocument uses them as they
// are set here, while TXmlPullParser puts its own in place of those for elements and text, so that
// these do not pile up in a tree.
xmlSAXHandler SafeHandler() {
    xmlSAXHandler handler{};
    xmlSAXVersion(&handler, 2);
    handler.entityDecl = DeclareInternalEntity;
    handler.externalSubset = nullptr;
    handler.resolveEntity = nullptr;
    handler.comment = nullptr;
    handler.processingInstruction = nullptr;
    return handler;
}

std::unique_ptr<xmlParserCtxt, TXmlDeleter> CreateContext(xmlSAXHandler handler) {
    [[maybe_unused]] static const bool initialized = (xmlInitParser(), true);
    // libxml2 keeps these functions per thread when built with threads, so setting them once
    // beside xmlInitParser would cover only the first thread.
    xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
    xmlSetStructuredErrorFunc(nullptr, [](void*, xmlErrorPtr) {});
    std::unique_ptr<xmlParserCtxt, TXmlDeleter> context(
        xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr));
    if (!context)
        throw std::bad_alloc();
    // NOENT puts an entity's text where the entity is used; otherwise a tree would hold references
    // instead of the text.
    xmlCtxtUseOptions(context.get(), XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    return context;
}

/// Parses a chunk, or ends the document on an empty one. Gives the reason if the document is not well-formed.
QString Feed(xmlParserCtxt& context, const QByteArray& chunk) {
    xmlParseChunk(&context, chunk.constData(), static_cast<int>(chunk.size()), chunk.isEmpty());
    // Bytes outside the encoding halt the parser without making the document ill-formed, and an entity that might
    // have been declared in a DTD that we do not load would silently be left out.
    if (context.wellFormed && !context.disableSAX && context.errNo != XML_WAR_UNDECLARED_ENTITY)
        return {};
    const xmlError* error = xmlCtxtGetLastError(&context);
    // There is no error to fetch when the parser stopped without recording one.
    if (!error || !error->message)
        return QStringLiteral("Invalid XML: the text does not match its encoding");
    // libxml2 ends its messages with a line break, which simplified() removes.
    return QStringLiteral("Invalid XML in line %1: %2")
        .arg(error->line)
        .arg(QString::fromUtf8(error->message).simplified());
}

} // namespace

TByteChunks FileChunks(const QString& fileName) {
    // A std::function must be copyable, so the open file is shared, and copies of the function
    // read on from one common position.
    return [file = std::make_shared<TSourceFile>(fileName)] { return file->ReadChunk(); };
}

void TXmlDeleter::operator()(xmlDoc* document) const {
    xmlFreeDoc(document);
}

void TXmlDeleter::operator()(xmlParserCtxt* context) const {
    // xmlFreeParserCtxt does not free the tree. The pointer may be null here, as after
    // ParseXmlDocument has taken the tree, and xmlFreeDoc accepts that.
    xmlFreeDoc(context->myDoc);
    xmlFreeParserCtxt(context);
}

TXmlDocument ParseXmlDocument(const TByteChunks& chunks) {
    const auto context = CreateContext(SafeHandler());
    for (bool finished = false; !finished;) {
        const QByteArray chunk = chunks();
        // The empty chunk is fed as well, since only the end of the document shows that an element
        // was left open.
        finished = chunk.isEmpty();
        if (const QString error = Feed(*context, chunk); !error.isEmpty())
            throw EError(error);
    }
    // Taken out of the context, whose deleter would otherwise free the tree that is being
    // returned.
    return TXmlDocument(std::exchange(context->myDoc, nullptr));
}

std::string TXmlName::Qualified() const {
    return Prefix.empty() ? std::string(Local) : std::string(Prefix).append(":").append(Local);
}

/// Turns libxml2's calls into the parser's queue of events.
struct TXmlCallbacks {
    using TKind = TXmlPullParser::TKind;

    template <typename TStep>
    static void Record(void* context, TStep step) {
        // Without user data, libxml2 hands its own context to the callbacks, and `_private` leads
        // from there to the parser.
        auto* parserContext = static_cast<xmlParserCtxt*>(context);
        auto& parser = *static_cast<TXmlPullParser*>(parserContext->_private);
        // Events count beside the text, since many empty elements take memory without adding any
        // text.
        const size_t eventBytes = (parser.events_.size() + parser.attributes_.size()) * sizeof(TXmlPullParser::TEvent);
        if (parser.text_.size() + eventBytes <= kMaxBytesPerChunk) {
            step(parser);
        } else {
            parser.error_ = QStringLiteral("Invalid XML: its entities expand to too much text");
            xmlStopParser(parserContext);
        }
    }

    static void Start(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*, int,
                      const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
        Record(context, [&](TXmlPullParser& parser) {
            // The range begins at the present end of `attributes_`, so the event must be made
            // before the loop adds to it.
            parser.events_.push_back({TKind::Start,
                                      {View(prefix), View(localName)},
                                      parser.attributes_.size(),
                                      static_cast<size_t>(attributeCount)});
            for (int index = 0; index < attributeCount; ++index, attributes += kFieldsPerAttribute) {
                // The value is copied because libxml2's buffer is good only during the callback.
                // The names stay views, as they lie in the dictionary that the context keeps.
                parser.attributes_.push_back(parser.StoreText(View(attributes[3], attributes[4])));
                parser.attributes_.back().Name = {View(attributes[1]), View(attributes[0])};
            }
        });
    }

    static void End(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
        Record(context, [](TXmlPullParser& parser) { parser.events_.push_back({.Kind = TKind::End}); });
    }

    static void Text(void* context, const xmlChar* text, int size) {
        Record(context,
               [&](TXmlPullParser& parser) { parser.events_.push_back(parser.StoreText(View(text, text + size))); });
    }
};

TXmlPullParser::TXmlPullParser(TByteChunks chunks) : chunks_(std::move(chunks)) {
    xmlSAXHandler handler = SafeHandler();
    handler.startElementNs = TXmlCallbacks::Start;
    handler.endElementNs = TXmlCallbacks::End;
    // White space and CDATA sections come through callbacks of their own, but are part of an
    // element's text.
    handler.characters = handler.ignorableWhitespace = handler.cdataBlock = TXmlCallbacks::Text;
    handler.reference = nullptr;
    context_ = CreateContext(handler);
    // The callbacks reach the parser by this address, so it must not be copied or moved.
    context_->_private = this;
}

bool TXmlPullParser::NextElement() {
    while (Advance()) {
        if (events_[current_].Kind == TKind::Start)
            return true;
    }
    return false;
}

// With `depth` 2, a start that brings `depth_` to 3 is a child, and one that brings it to 4 is
// passed over. The end of the element itself brings it to 1, which stops the loop, and further
// calls then answer false without moving.
bool TXmlPullParser::NextChild(int depth) {
    while (depth_ >= depth && Advance()) {
        if (events_[current_].Kind == TKind::Start && depth_ == depth + 1)
            return true;
    }
    return false;
}

// Must be called at the start of an element. Text of nested elements joins in document order: x, a
// child holding y, then z gives xyz.
void TXmlPullParser::AppendText(std::string& text) {
    for (const int depth = depth_; depth_ >= depth && Advance();) {
        if (const TEvent& event = events_[current_]; event.Kind == TKind::Text)
            text.append(text_, event.Start, event.Size);
    }
}

// Good only while the start of an element is current, with `index` below AttributeCount(): in a
// text event `Start` is a place in `text_`.
const TXmlName& TXmlPullParser::AttributeName(size_t index) const {
    return attributes_[events_[current_].Start + index].Name;
}

std::string_view TXmlPullParser::AttributeValue(size_t index) const {
    const TEvent& attribute = attributes_[events_[current_].Start + index];
    return std::string_view(text_).substr(attribute.Start, attribute.Size);
}

// The prefix is not compared, so the first attribute with the local name wins. A missing attribute
// and an empty one look the same.
std::string_view TXmlPullParser::Attribute(std::string_view localName) const {
    for (size_t index = 0; index < AttributeCount(); ++index) {
        if (AttributeName(index).Local == localName)
            return AttributeValue(index);
    }
    return {};
}

bool TXmlPullParser::Advance() {
    // This may step past the last event, but ParseChunk sets the index back to 0, so the first
    // event of a new chunk is not skipped.
    ++current_;
    // A loop, because a chunk that ends inside a long tag may complete no event.
    while (current_ >= events_.size()) {
        // What stands before a fault is handed out first, so the outcome does not depend on the size of a chunk.
        if (!error_.isEmpty())
            throw EError(error_);
        if (finished_)
            return false;
        ParseChunk();
    }
    // At an end event the depth is already that of the parent.
    if (events_[current_].Kind != TKind::Text)
        depth_ += events_[current_].Kind == TKind::Start ? 1 : -1;
    return true;
}

void TXmlPullParser::ParseChunk() {
    events_.clear();
    attributes_.clear();
    text_.clear();
    current_ = 0;
    const QByteArray chunk = chunks_();
    finished_ = chunk.isEmpty();
    const QString error = Feed(*context_, chunk);
    // Record may have set an error while Feed ran; it names the real cause and must not be
    // overwritten.
    if (error_.isEmpty())
        error_ = error;
}

// Gives an offset and not a view, since `text_` may move as it grows. Four bytes added to ten give
// Start 10 and Size 4.
TXmlPullParser::TEvent TXmlPullParser::StoreText(std::string_view text) {
    text_.append(text);
    return {.Start = text_.size() - text.size(), .Size = text.size()};
}

} // namespace morvane
