/*
 * Finds the rows that a path selects and hands the values of each to a handler as pairs of name
 * and text. A plain path of element names is followed while the file streams by, so that only one
 * chunk of it is held; any other XPath is evaluated by libxml2 on a tree of the whole document.
 * When no path is given, the start of the file decides which steps to follow. Either way ReadRow
 * gives one row per call until it answers false, and Rewind goes back to the first.
 */
#include "import/readers/xml/xml_rows.h"

#include "import/readers/xml/xml_parser.h"
#include "platform/errors.h"

#include <QRegularExpression>

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace morvane {

namespace {

using TPathSteps = std::vector<std::string>;

constexpr const char* kAnyName = "*";

class TStreamedRows : public IXmlRows {
public:
    TStreamedRows(QString fileName, TPathSteps steps, TXMLDataLocation location)
        : fileName_(std::move(fileName)), steps_(std::move(steps)), location_(location) {
        TStreamedRows::Rewind();
    }

    bool ReadRow(const TValueHandler& handler) override {
        if (!FindRow())
            return false;
        if (location_ == tlAttributes) {
            for (size_t index = 0; index < parser_->AttributeCount(); ++index)
                handler(parser_->AttributeName(index).Qualified(), parser_->AttributeValue(index));
            return true;
        }
        for (const int depth = parser_->Depth(); parser_->NextChild(depth);) {
            // Copied before AppendText, which moves the parser to the element's end, an event that
            // carries no name.
            const std::string name = parser_->Name().Qualified();
            text_.clear();
            parser_->AppendText(text_);
            handler(name, text_);
        }
        return true;
    }

    // The parser only goes forward, so the file is opened again. The matched steps belong to
    // elements open in the old parser and start over with it.
    void Rewind() override {
        parser_ = std::make_unique<TXmlPullParser>(FileChunks(fileName_));
        matchedSteps_ = 0;
    }

private:
    // Follows the path by counting. For /a/b/c, the root a makes the count 1. An x below it has
    // one ancestor and does not match, so the count stays 1, and a c inside x, with two ancestors,
    // is passed over because 1 is less than 2. Inside a b the count is 2, and c makes it 3, which
    // is a row.
    bool FindRow() {
        while (parser_->NextElement()) {
            const size_t ancestors = parser_->Depth() - 1;
            // Elements that have ended no longer count: after a row at /a/b, the next element
            // below the root has one ancestor, and 2 falls back to 1.
            matchedSteps_ = std::min(matchedSteps_, ancestors);
            if (matchedSteps_ < ancestors || ancestors >= steps_.size())
                continue;
            const std::string& step = steps_[ancestors];
            if ((step == kAnyName || step == parser_->Name().Qualified()) && ++matchedSteps_ == steps_.size())
                return true;
        }
        return false;
    }

    QString fileName_;
    TPathSteps steps_;
    TXMLDataLocation location_;
    std::unique_ptr<TXmlPullParser> parser_;
    size_t matchedSteps_ = 0; // how many of the open elements, from the root down, follow the path
    std::string text_;
};

// Serves the paths that cannot be followed while streaming, at the cost of keeping the whole
// document in memory.
class TSelectedRows : public IXmlRows {
public:
    TSelectedRows(const QString& fileName, const QString& xpath, TXMLDataLocation location)
        : document_(ParseXmlDocument(FileChunks(fileName))), location_(location) {
        Select(xpath);
    }

    bool ReadRow(const TValueHandler& handler) override {
        if (next_ == rows_.size())
            return false;
        const xmlNode* row = rows_[next_++];
        if (location_ == tlAttributes) {
            for (const xmlAttr* attribute = row->properties; attribute; attribute = attribute->next)
                Report(*attribute, handler);
            return true;
        }
        for (const xmlNode* child = row->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE)
                Report(*child, handler);
        }
        return true;
    }

    void Rewind() override { next_ = 0; }

private:
    static const char* Chars(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

    template <typename TNode>
    static void Report(const TNode& node, const TValueHandler& handler) {
        // An xmlAttr begins with the same members as an xmlNode, so this call takes both. It
        // allocates the text, which must live until the handler returns and be freed with xmlFree.
        const std::unique_ptr<xmlChar, xmlFreeFunc> text(xmlNodeGetContent(reinterpret_cast<const xmlNode*>(&node)),
                                                         xmlFree);
        handler(TXmlName{Chars(node.ns ? node.ns->prefix : nullptr), Chars(node.name)}.Qualified(), Chars(text.get()));
    }

    void Select(const QString& xpath) {
        const std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(
            xmlXPathNewContext(document_.get()), xmlXPathFreeContext);
        // A relative path starts at the document, so a/b selects the same elements as /a/b.
        context->node = reinterpret_cast<xmlNode*>(document_.get());
        // XPath does not see the document's prefixes by itself, so those declared on the root
        // element are registered. The root is not null here, since ParseXmlDocument throws on a
        // document without one.
        for (const xmlNs* space = xmlDocGetRootElement(document_.get())->nsDef; space; space = space->next) {
            if (space->prefix)
                xmlXPathRegisterNs(context.get(), space->prefix, space->href);
        }
        const std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
            xmlXPathEval(reinterpret_cast<const xmlChar*>(xpath.toUtf8().constData()), context.get()),
            xmlXPathFreeObject);
        // An XPath that does not parse gives null, and one like count(//a) gives a number; both
        // count as 0 here and throw below. A node set that is empty does not throw and simply
        // gives no rows.
        const int count = result && result->type == XPATH_NODESET ? xmlXPathNodeSetGetLength(result->nodesetval) : 0;
        for (int index = 0; index < count; ++index) {
            if (const xmlNode* node = result->nodesetval->nodeTab[index]; node->type == XML_ELEMENT_NODE)
                rows_.push_back(node);
        }
        // Attributes or texts alone would give no row at all, and the import would seem to have succeeded.
        if (!result || result->type != XPATH_NODESET || (count > 0 && rows_.empty()))
            throw EError(QStringLiteral("\"%1\" is not an XPath that selects elements").arg(xpath));
    }

    TXmlDocument document_;
    TXMLDataLocation location_;
    // Pointers into the tree of `document_`, good as long as it lives.
    std::vector<const xmlNode*> rows_;
    size_t next_ = 0;
};

// A root DATAPACKET with a child ROWDATA has its rows one level further down. In any other
// document each child of the root is a row.
TPathSteps DefaultSteps(const QString& fileName) {
    TXmlPullParser parser(FileChunks(fileName));
    if (parser.NextElement() && parser.Is("DATAPACKET")) {
        while (parser.NextChild(1)) {
            if (parser.Is("ROWDATA"))
                return {kAnyName, "ROWDATA", "ROW"};
        }
    }
    return {kAnyName, kAnyName};
}

bool IsPlainPath(const QString& xpath) {
    static const QRegularExpression kPlain(QStringLiteral(R"(^(/(\*|(\w[\w.-]*:)?[^\W\d][\w.-]*))+$)"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return kPlain.match(xpath).hasMatch();
}

} // namespace

std::unique_ptr<IXmlRows> OpenXmlRows(const QString& fileName, const QString& xpath, TXMLDataLocation location) {
    const QString path = xpath.trimmed();
    // As an XPath, a lone slash would select the document itself, which is not an element, so it
    // counts as no path.
    if (path.isEmpty() || path == u"/")
        return std::make_unique<TStreamedRows>(fileName, DefaultSteps(fileName), location);
    if (!IsPlainPath(path))
        return std::make_unique<TSelectedRows>(fileName, path, location);
    TPathSteps steps;
    // The part before the leading slash is empty and is skipped: /a/b gives the steps a and b.
    for (const QString& step : path.split(u'/', Qt::SkipEmptyParts))
        steps.push_back(step.toStdString());
    return std::make_unique<TStreamedRows>(fileName, std::move(steps), location);
}

} // namespace morvane
