#pragma once

#include <QString>

#include <vector>

namespace morvane {

enum class TTokenKind {
    EndOfText,
    ReservedWord,
    Word,
    WhiteSpace,
    LineComment,
    BlockComment,
    Number,
    QuotedString,
    QuotedIdentifier,
    Break,
    CompositeOperation,
};

/// One token of the grammar tokenizer.
struct TToken {
    TTokenKind Kind = TTokenKind::EndOfText;
    QString Text;
    /// Byte offsets into the UTF-16 text, two to a character. End lies just after the token.
    qsizetype Start = 0;
    qsizetype End = 0;

    bool IsSignificant() const {
        return Kind != TTokenKind::WhiteSpace && Kind != TTokenKind::LineComment && Kind != TTokenKind::BlockComment;
    }
    /// Whether the token may stand for a name or a bare literal.
    bool IsText() const { return Kind == TTokenKind::Word || Kind == TTokenKind::Number; }
    bool Is(QStringView text) const { return Text.compare(text, Qt::CaseInsensitive) == 0; }
};

/// The tokens of one text, closed by an end-of-text token.
using TCompositeToken = std::vector<TToken>;

/// Walks the significant tokens of a text: whitespace and comments are passed over.
class TTokenIterator {
public:
    explicit TTokenIterator(const TCompositeToken& tokens);
    explicit TTokenIterator(TCompositeToken&&) = delete;

    void First();
    void Next();
    /// True only beyond the end-of-text token.
    bool AtEnd() const { return position_ >= std::ssize(*tokens_); }
    const TToken& GetCurrent() const;

    int GetPosition() const { return position_; }
    void SetPosition(int position);
    int FurthestPosition() const { return furthest_; }

private:
    void MoveToSignificant(int position);

    const TCompositeToken* tokens_;
    int position_ = 0;
    int furthest_ = 0;
};

} // namespace morvane
