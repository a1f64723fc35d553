#pragma once

#include <QStringList>

#include <array>

namespace morvane {

class TWideCharStream;

enum class TZTokenType {
    Unknown = 0,
    EndOfInput = 1,
    Float = 2,
    Integer = 3,
    HexNumber = 4,
    Number = 5,
    Symbol = 6,
    Quoted = 7,
    Word = 9,
    WhiteSpace = 11,
    Comment = 12,
    Delimiter = 14,
};

struct TZToken {
    QString Text;
    TZTokenType Type = TZTokenType::Unknown;
    /// Offsets from 0 of the first and the last character in the stream.
    qint64 Start = -1;
    qint64 End = -1;
};

enum TTokenizerOption {
    toSkipWhiteSpace = 2,
    toSkipComments = 4,
    /// The end of input gives an empty token of unknown type.
    toSkipEndOfInput = 8,
    toUnifyWhiteSpace = 16,
    toUnifyNumbers = 32,
    toDecodeStrings = 64,
};

/// The characters of a stream from the start of the next token on. It holds little more than it was asked to show.
class TLookAhead {
public:
    explicit TLookAhead(TWideCharStream& stream) : stream_(stream) {}

    bool Has(qsizetype index) { return start_ + index < buffer_.size() || Fill(index); }
    /// Character 0 beyond the end.
    char16_t operator[](qsizetype index) { return Has(index) ? buffer_.at(start_ + index).unicode() : u'\0'; }
    bool HasText(qsizetype index, QStringView text, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
    /// The index of the first character from `index` on that does not belong.
    template <class TPredicate>
    qsizetype Skip(qsizetype index, TPredicate belongs) {
        while (Has(index) && belongs((*this)[index]))
            ++index;
        return index;
    }

    /// Consumes characters that have been looked at. The view lasts until the next look.
    QStringView Take(qsizetype length);
    qint64 Offset() const { return offset_; }
    /// The last character consumed; 0 at the start.
    char16_t Previous() const { return previous_; }

private:
    bool Fill(qsizetype index);

    TWideCharStream& stream_;
    QString buffer_;
    qsizetype start_ = 0;
    qint64 offset_ = 0;
    char16_t previous_ = u'\0';
};

/// Cuts a character stream into tokens, by a table of states indexed by a token's first character. Unlike the grammar
/// tokenizer it loses no character, and needs no more memory than the longest token. It never fails.
class TNvTokenizer {
public:
    /// `options` is a sum of TTokenizerOption.
    explicit TNvTokenizer(TWideCharStream& stream, int options = 0);
    virtual ~TNvTokenizer() = default;

    /// Matched in any letter case. A delimiter made of letters counts only on a line of its own, where blanks or a
    /// comment may stand beside it: as a word among others it may be a name (a table aliased GO).
    void AddDelimiter(const QString& text);
    const QStringList& GetDelimiters() const { return delimiters_; }
    /// In character mode a token is everything up to a delimiter that begins with a line break.
    void SetCharMode(bool charMode) { charMode_ = charMode; }

    bool IsEof() { return !input_.Has(0); }
    TZToken NextToken();

    virtual QString EncodeString(const QString& text, QChar quote) const;
    virtual QString DecodeString(const QString& text, QChar quote) const;

    /// What a state found at the start of the input.
    struct TScan {
        TZTokenType Type;
        qsizetype Length;
        /// The quote that closes a text which the input leaves open.
        char16_t MissingQuote = u'\0';
    };
    using TState = TScan (*)(TLookAhead&);

protected:
    void SetState(char16_t first, char16_t last, TState state);
    void SetState(QStringView characters, TState state);
    /// Letters, of which characters above 255 count as one each.
    void SetWordState(TState state);

private:
    TZToken ReadToken();
    TScan Scan();
    TScan ScanCharacters();
    const QString* DelimiterAt(qsizetype index);
    bool StandsAlone(qsizetype index, qsizetype length);
    void NoteLine(QStringView text);
    bool IsSkipped(const TZToken& token) const;
    void ApplyOptions(TZToken& token) const;

    TLookAhead input_;
    int options_;
    std::array<TState, 256> states_{};
    QStringList delimiters_;
    bool charMode_ = false;
    TZTokenType previousType_ = TZTokenType::Unknown;
    /// Nothing but blanks stands between the last line break (or the start) and the next token.
    bool lineBlank_ = true;
};

/// The tokenizer of SQL Anywhere and its relatives: doubled quotes, bracketed names, "--" comments, "@" and "#" names.
class TSybaseNvTokenizer : public TNvTokenizer {
public:
    explicit TSybaseNvTokenizer(TWideCharStream& stream, int options = 0);

    QString EncodeString(const QString& text, QChar quote) const override;
    QString DecodeString(const QString& text, QChar quote) const override;
};

} // namespace morvane
