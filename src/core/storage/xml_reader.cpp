#include "core/storage/xml_storage.h"

#include "core/text/lines.h"
#include "platform/text/code_page.h"

#include <QRegularExpression>

#include <optional>
#include <vector>

namespace morvane {
namespace {

/// Far beyond any real template; it keeps a hostile file from overflowing the stack.
constexpr size_t kMaxDepth = 1000;

QString DecodeDocument(const QByteArray& bytes) {
    if (const TByteOrderMark mark = DetectByteOrderMark(bytes); mark.Length > 0)
        return DecodeText(bytes.sliced(mark.Length), mark.CodePage);
    static const QRegularExpression declaration(R"(^\s*<\?xml\b(?:[^>]*\bencoding\s*=\s*["']([^"']*))?)",
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(256)));
    // Files of earlier versions have no declaration and are ANSI; one that another program wrote in UTF-8, the
    // default of XML, seldom has one either. ANSI text with letters beyond ASCII is hardly ever valid UTF-8.
    if (!match.hasMatch())
        return DecodeText(bytes, bytes.isValidUtf8() ? kCodePageUtf8 : kCodePageAnsi);
    const QString encoding = match.captured(1);
    if (encoding.isEmpty())
        return DecodeText(bytes, kCodePageUtf8);
    // A page that the declaration names is the file's; a name that no page answers to is read as ANSI. A wide page
    // declared in bytes that spell the declaration as ASCII can only mean UTF-8.
    const int codePage = CodePageOfCharset(encoding);
    if (codePage == 0)
        return DecodeText(bytes, kCodePageAnsi);
    return DecodeText(bytes, IsUnicodeCodePage(codePage) ? kCodePageUtf8 : codePage);
}

std::optional<char32_t> ReferencedCharacter(QStringView name) {
    static constexpr std::pair<QStringView, char32_t> kEntities[] = {
        {u"amp", U'&'}, {u"lt", U'<'}, {u"gt", U'>'}, {u"quot", U'"'}, {u"apos", U'\''}};
    for (const auto& [entity, character] : kEntities) {
        if (name == entity)
            return character;
    }
    if (!name.startsWith(u'#'))
        return std::nullopt;
    bool valid = false;
    const bool hexadecimal = name.startsWith(u"#x", Qt::CaseInsensitive);
    const uint code = hexadecimal ? name.sliced(2).toUInt(&valid, 16) : name.sliced(1).toUInt(&valid);
    return valid && code <= QChar::LastValidCodePoint ? std::optional<char32_t>(code) : std::nullopt;
}

/// An ampersand that begins no known reference stays as it is.
QString ResolveReferences(QStringView text) {
    constexpr qsizetype kLongestReference = 12;
    QString result;
    result.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        const qsizetype length = text[index] == u'&' ? text.mid(index + 1, kLongestReference).indexOf(u';') : -1;
        if (const auto code = length > 0 ? ReferencedCharacter(text.sliced(index + 1, length)) : std::nullopt) {
            result += QStringView(QChar::fromUcs4(*code));
            index += length + 1;
        } else {
            result += text[index];
        }
    }
    return result;
}

/// Builds the tree of a document. It is as forgiving as existing templates need: attributes may repeat, control
/// characters may stand anywhere, and end tags are not compared with start tags.
class TXMLRestorer {
public:
    explicit TXMLRestorer(QStringView document) : rest_(document) {}

    TStorageItem Read() {
        while (!rest_.isEmpty())
            ReadNode();
        if (!root_ || !open_.empty())
            throw EInvalidXML();
        return std::move(*root_);
    }

private:
    void ReadNode() {
        if (Skip(u"<!--"))
            ReadThrough(u"-->");
        else if (Skip(u"<![CDATA["))
            SetValue(ReadThrough(u"]]>").toString());
        else if (Skip(u"<?"))
            ReadThrough(u"?>");
        else if (Skip(u"<!"))
            SkipDeclaration();
        else if (Skip(u"</"))
            ReadEndTag();
        else if (Skip(u"<"))
            ReadStartTag();
        else
            ReadText();
    }

    void SkipDeclaration() {
        ReadWhile([](QChar character) { return character != u'[' && character != u'>'; });
        if (Skip(u"["))
            ReadThrough(u"]");
        ReadThrough(u">");
    }

    void ReadStartTag() {
        TStorageItem& item = NewItem(ReadName());
        for (SkipBlanks(); !Skip(u"/>"); SkipBlanks()) {
            if (Skip(u">")) {
                open_.push_back(&item);
                return;
            }
            ReadAttribute(item);
        }
    }

    TStorageItem& NewItem(const QString& name) {
        if (open_.size() >= kMaxDepth)
            throw EInvalidXML();
        if (!root_)
            return root_.emplace(name);
        return (open_.empty() ? *root_ : *open_.back()).AddChild(name);
    }

    void ReadAttribute(TStorageItem& item) {
        const QString name = ReadName();
        SkipBlanks();
        if (!Skip(u"="))
            return;
        SkipBlanks();
        const QStringView quote = rest_.startsWith(u'\'') ? u"'" : u"\"";
        if (!Skip(quote))
            throw EInvalidXML();
        QString value = ReadThrough(quote).toString();
        value.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
        item.Properties().Add(name, ResolveReferences(value));
    }

    void ReadEndTag() {
        ReadThrough(u">");
        if (!open_.empty())
            open_.pop_back();
    }

    void ReadText() {
        const QString text = TrimLineBreaks(ReadWhile([](QChar character) { return character != u'<'; }));
        if (!text.isEmpty())
            SetValue(ResolveReferences(text));
    }

    // Stray text after the root is ignored: as the root's value it would wipe out the whole tree.
    void SetValue(const QString& value) {
        if (!open_.empty())
            open_.back()->SetValue(value);
    }

    QString ReadName() {
        const QStringView name =
            ReadWhile([](QChar character) { return character > u' ' && !QStringView(u"/>=").contains(character); });
        if (name.isEmpty())
            throw EInvalidXML();
        return ResolveReferences(name);
    }

    void SkipBlanks() {
        ReadWhile([](QChar character) { return character <= u' '; });
    }

    bool Skip(QStringView prefix) {
        const bool found = rest_.startsWith(prefix);
        if (found)
            Take(prefix.size());
        return found;
    }

    /// The text before the terminator, which is passed too.
    QStringView ReadThrough(QStringView terminator) {
        const qsizetype length = rest_.indexOf(terminator);
        if (length < 0)
            throw EInvalidXML();
        return Take(length + terminator.size()).first(length);
    }

    QStringView ReadWhile(bool (*belongs)(QChar)) {
        return Take(std::find_if_not(rest_.begin(), rest_.end(), belongs) - rest_.begin());
    }

    QStringView Take(qsizetype length) { return std::exchange(rest_, rest_.sliced(length)).first(length); }

    QStringView rest_;
    std::optional<TStorageItem> root_;
    std::vector<TStorageItem*> open_;
};

} // namespace

TStorageItem StorageFromXML(const QByteArray& xml) {
    return TXMLRestorer(DecodeDocument(xml)).Read();
}

} // namespace morvane
