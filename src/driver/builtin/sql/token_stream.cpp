/*
 * Moves a cursor over the tokens of one text and reads phrases, names, literals and raw stretches
 * of SQL from it. Match compares a phrase with the tokens ahead, and the testing, accepting and
 * expecting methods build on it. Peek clamps its index to the last token, so looking ahead cannot
 * run off the list, and Take refuses to step past the end. Tokens point into the stream's own copy
 * of the text, which lets TextFrom and Line work from their positions.
 */
#include "driver/builtin/sql/token_stream.h"

#include "driver/builtin/errors.h"
#include "driver/builtin/sql/literals.h"

#include <QSet>

namespace morvane::builtin {
namespace {

// Counted in UTF-16 units, after the quotes are removed.
constexpr qsizetype kLongestName = 128;

/// The words that would be misread as a name where a clause may follow.
bool IsReserved(QStringView word) {
    static const QStringList kWords =
        QString(
            "ADD ALL ALTER AND AS ASC BEGIN BETWEEN BY CASE CAST CHECK COMMIT CONSTRAINT CREATE CROSS CURRENT DEFAULT "
            "DELETE DESC DISTINCT DROP ELSE END ENDIF ESCAPE EXCEPT EXISTS FOR FOREIGN FROM FULL GRANT GROUP HAVING "
            "IF IN INNER INSERT INTERSECT INTO IS JOIN KEY LEFT LIKE NATURAL NOT NULL ON OR ORDER OUTER PRIMARY "
            "REFERENCES RIGHT ROLLBACK SELECT SET TABLE THEN TO TOP UNION UNIQUE UPDATE USER USING VALUES WHEN "
            "WHERE WITH")
            .split(' ');
    static const QSet<QString> kSet(kWords.begin(), kWords.end());
    return kSet.contains(word.toString().toUpper());
}

// Folds ASCII letters of the token but not of the phrase, so a phrase must be written in upper
// case to match.
bool Spells(const TToken& token, std::string_view word) {
    const auto same = [](char16_t c, char upper) { return (c >= 'a' && c <= 'z' ? c - 32 : c) == upper; };
    // Quoted tokens keep their quotes, so they never match.
    return std::equal(token.Text.utf16(), token.Text.utf16() + token.Text.size(), word.begin(), word.end(), same);
}

} // namespace

// A doubled closing quote inside a quoted name stands for one, so "a""b" spells a"b.
QString NameOf(const TToken& token) {
    if (token.Kind != TToken::tkQuotedName)
        return token.Text.toString();
    const QChar quote = token.Text.back();
    return token.Text.sliced(1).chopped(1).toString().replace(QString(2, quote), quote);
}

const TToken& TTokenStream::Take() {
    if (AtEnd())
        FailSyntax();
    return tokens_[position_++];
}

// The view runs from the first token's start to the last one's end, so blanks and comments between
// them are included. It is valid no longer than the stream.
QStringView TTokenStream::TextFrom(size_t start) const {
    return start < position_ ? QStringView(tokens_[start].Text.begin(), tokens_[position_ - 1].Text.end())
                             : QStringView();
}

// Cuts one word off the phrase per token: "OUTER JOIN" compares OUTER, drops six characters,
// compares JOIN and returns 2. Words must be separated by exactly one blank, or an empty word
// would be compared.
size_t TTokenStream::Match(std::string_view phrase, size_t ahead) const {
    for (size_t count = 0;; ++count) {
        const size_t length = std::find(phrase.begin(), phrase.end(), ' ') - phrase.begin();
        if (!Spells(Peek(ahead + count), phrase.substr(0, length)))
            return 0;
        if (length == phrase.size())
            return count + 1;
        phrase.remove_prefix(length + 1);
    }
}

bool TTokenStream::IsAny(std::initializer_list<std::string_view> phrases) const {
    return std::ranges::any_of(phrases, [this](std::string_view phrase) { return Is(phrase); });
}

bool TTokenStream::Accept(std::string_view phrase) {
    const size_t count = Match(phrase, 0);
    position_ += count;
    return count > 0;
}

// The first phrase that matches wins, so a longer phrase must stand before its own beginning, as
// "ALTER OWNER TO" before "ALTER". The search stops at that match, so no second phrase is taken.
int TTokenStream::AcceptOneOf(std::initializer_list<std::string_view> phrases) {
    const auto taken = std::ranges::find_if(phrases, [this](std::string_view phrase) { return Accept(phrase); });
    return taken == phrases.end() ? -1 : int(taken - phrases.begin());
}

int TTokenStream::ExpectOneOf(std::initializer_list<std::string_view> phrases) {
    const int index = AcceptOneOf(phrases);
    if (index < 0)
        FailSyntax();
    return index;
}

void TTokenStream::Expect(std::string_view phrase) {
    if (!Accept(phrase))
        FailSyntax();
}

void TTokenStream::ExpectStatementEnd() const {
    if (!AtStatementEnd())
        FailSyntax();
}

void TTokenStream::FailSyntax() const {
    Fail(kErrorSyntax, "Syntax error near '%s' on line %d", AtEnd() ? u"(end of line)" : Peek().Text.left(40), Line());
}

qsizetype TTokenStream::Line() const {
    return QStringView(sql_.constData(), Peek().Text.begin()).count('\n') + 1;
}

bool TTokenStream::IsName(size_t ahead) const {
    const TToken& token = Peek(ahead);
    return token.Kind == TToken::tkQuotedName || (token.Kind == TToken::tkWord && !IsReserved(token.Text));
}

QString TTokenStream::Name() {
    QString name = NameOf(Peek());
    // The checks come before Take, so that the error shows the offending token and its line. The
    // length and null character tests apply to the unquoted name.
    if (!IsName() || name.isEmpty() || name.size() > kLongestName || name.contains(QChar(0)))
        FailSyntax();
    Take();
    return name;
}

// Stops after `most` names and leaves a further point for the caller to deal with.
QStringList TTokenStream::DottedName(int most) {
    QStringList names{Name()};
    while (names.size() < most && Accept("."))
        names.append(Name());
    return names;
}

TOwnedName TTokenStream::OwnedName() {
    const QStringList names = DottedName(2);
    return {names.size() == 2 ? names.front() : QString(), names.back()};
}

QStringList TTokenStream::Names() {
    QStringList names;
    do
        names.append(Name());
    while (Accept(","));
    return names;
}

QStringList TTokenStream::NamesInParentheses() {
    Expect("(");
    QStringList names = Names();
    Expect(")");
    return names;
}

QString TTokenStream::String() {
    if (Peek().Kind != TToken::tkString)
        FailSyntax();
    return LiteralValue(Take()).ToText();
}

QString TTokenStream::NameOrString() {
    return Peek().Kind == TToken::tkString ? String() : Name();
}

QString TTokenStream::Password() {
    const TToken& token = Take();
    // An unquoted password such as a-b is several tokens, and its first one alone would pass as a
    // different password. FailSyntax is not used here because it quotes the text.
    if (!AtStatementEnd() && !Is(","))
        Fail(kErrorSyntax, "Syntax error in a password: put it in quotes");
    return token.Kind == TToken::tkString ? LiteralValue(token).ToText() : NameOf(token);
}

qint64 TTokenStream::Integer() {
    // The sign goes to LiteralValue along with the digits, because the digits of the smallest
    // 64-bit integer overflow when read as a positive number.
    const bool negated = AcceptOneOf({"+", "-"}) == 1;
    const TValue number = Peek().Kind == TToken::tkNumber ? LiteralValue(Peek(), negated) : TValue();
    if (number.Kind() != TValueKind::Integer)
        FailSyntax();
    Take();
    return number.ToInteger();
}

// Depth rises and falls with the parentheses, so "(a (b) c)" is taken whole. A closing one at the
// start fails here, and an unclosed one fails in Take at the end of the text.
void TTokenStream::Skip() {
    int depth = 0;
    do {
        depth += Is("(") ? 1 : Is(")") ? -1 : 0;
        if (depth < 0)
            FailSyntax();
        Take();
    } while (depth > 0);
}

QString TTokenStream::TextInParentheses() {
    if (!Is("("))
        FailSyntax();
    const size_t start = position_;
    Skip();
    // TextFrom ends at the last token taken, so the cursor steps back over the closing parenthesis
    // for a moment. For "()" the start then equals the cursor, and the text is empty.
    --position_;
    QString text = TextFrom(start + 1).toString();
    ++position_;
    return text;
}

QString TTokenStream::TextUntil(std::initializer_list<std::string_view> phrases) {
    const size_t start = position_;
    do
        Skip();
    while (!AtStatementEnd() && !IsAny(phrases));
    return TextFrom(start).toString();
}

} // namespace morvane::builtin
