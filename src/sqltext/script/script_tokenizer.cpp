/*
 * Turns a character stream into tokens with a look-ahead buffer and a table of scan functions.
 * NextToken() repeats ReadToken() until it gets a token that the options do not skip. ReadToken()
 * tries the delimiters first, then lets the state of the first character measure the token, and
 * only then takes it from the buffer. Characters once taken cannot be looked at again, so the last
 * one, and whether the line is blank so far, are remembered for testing later delimiters.
 */
#include "sqltext/script/script_tokenizer.h"

#include "core/io/char_stream.h"
#include "sqltext/script/token_states.h"

#include <algorithm>

namespace morvane {

namespace {

/// Whether a letter next to this character is part of a longer name, such as "GOTO", "t.go" or ":go".
bool ExtendsName(char16_t c) {
    return token_states::IsSybaseWordCharacter(c) || c == u'.' || c == u':' || QChar::isLetterOrNumber(c) ||
           QChar::isSurrogate(c);
}

bool IsNumber(TZTokenType type) {
    return type == TZTokenType::Float || type == TZTokenType::Integer || type == TZTokenType::HexNumber;
}

// The size test keeps a lone quote from counting as both ends: "'" stays as it is, while "''"
// gives an empty text.
QString WithoutEnds(const QString& text, QChar open, QChar close) {
    return text.size() > 1 && text.front() == open && text.back() == close ? text.sliced(1, text.size() - 2) : text;
}

bool IsDoublingQuote(QChar quote) {
    return quote == u'\'' || quote == u'"';
}

} // namespace

bool TLookAhead::Fill(qsizetype index) {
    constexpr qsizetype kBlockSize = 4096;
    // Drops the characters already taken, which ends the life of the views that Take() gave out.
    // Index 0 on an empty buffer then reads up to 4097 characters.
    buffer_.remove(0, std::exchange(start_, 0));
    for (; buffer_.size() <= index + kBlockSize && !stream_.Eof(); stream_.Next())
        buffer_ += stream_.Current();
    return index < buffer_.size();
}

bool TLookAhead::HasText(qsizetype index, QStringView text, Qt::CaseSensitivity sensitivity) {
    // Asking for the last character brings the whole range into the buffer, so the slice stays
    // inside it.
    return Has(index + text.size() - 1) &&
           QStringView(buffer_).sliced(start_ + index, text.size()).compare(text, sensitivity) == 0;
}

// The length must be at least 1, as back() needs a character. Only start_ moves, so the view holds
// until Fill() changes the buffer.
QStringView TLookAhead::Take(qsizetype length) {
    const QStringView text = QStringView(buffer_).sliced(start_, length);
    start_ += length;
    offset_ += length;
    previous_ = text.back().unicode();
    return text;
}

TNvTokenizer::TNvTokenizer(TWideCharStream& stream, int options) : input_(stream), options_(options) {
    // The order matters, as a later entry replaces an earlier one: this call fills the whole
    // table, and those below overwrite parts of it.
    SetState(0, 255, token_states::Symbol);
    SetState(0, u' ', token_states::WhiteSpace);
    SetWordState(token_states::Word);
    SetState(u"0123456789-.", token_states::Number);
    SetState(u"\"'", token_states::Quote);
    SetState(u"/", token_states::SlashComment);
}

void TNvTokenizer::SetState(char16_t first, char16_t last, TState state) {
    std::fill(states_.begin() + first, states_.begin() + last + 1, state);
}

void TNvTokenizer::SetState(QStringView characters, TState state) {
    for (const QChar c : characters)
        states_.at(c.unicode()) = state;
}

void TNvTokenizer::SetWordState(TState state) {
    SetState(u'a', u'z', state);
    SetState(u'A', u'Z', state);
    // Slot 255 also serves the characters above it, see Scan(), so these begin a word too.
    SetState(192, 255, state);
}

void TNvTokenizer::AddDelimiter(const QString& text) {
    // DelimiterAt() reads the first and the last character of each delimiter, so an empty one must
    // stay out of the list.
    if (!text.isEmpty())
        delimiters_.append(text);
}

TZToken TNvTokenizer::NextToken() {
    while (!IsEof()) {
        TZToken token = ReadToken();
        if (IsSkipped(token))
            continue;
        // Skipped tokens leave this unchanged. With comments skipped and white space unified, the
        // blanks on both sides of a comment therefore give one token.
        previousType_ = token.Type;
        ApplyOptions(token);
        return token;
    }
    return {.Type = options_ & toSkipEndOfInput ? TZTokenType::Unknown : TZTokenType::EndOfInput};
}

TZToken TNvTokenizer::ReadToken() {
    const qint64 start = input_.Offset();
    if (const QString* delimiter = charMode_ ? nullptr : DelimiterAt(0)) {
        input_.Take(delimiter->size());
        // A delimiter uses up its line: in "; GO" the word does not stand alone.
        lineBlank_ = false;
        return {*delimiter, TZTokenType::Delimiter, start, input_.Offset() - 1};
    }
    const TScan scan = Scan();
    QString text = input_.Take(scan.Length).toString();
    NoteLine(text);
    // The added quote is not in the stream, so the end comes from the offset and not from the
    // text: an open "'ab" at offset 0 gives "'ab'" with End 2.
    if (scan.MissingQuote)
        text += scan.MissingQuote;
    return {std::move(text), scan.Type, start, input_.Offset() - 1};
}

TNvTokenizer::TScan TNvTokenizer::Scan() {
    if (charMode_)
        return ScanCharacters();
    return states_[std::min<size_t>(input_[0], states_.size() - 1)](input_);
}

TNvTokenizer::TScan TNvTokenizer::ScanCharacters() {
    // Starts at 1, so that a token is never empty even when a delimiter begins at its first
    // character.
    qsizetype length = 1;
    while (input_.Has(length) && !((input_[length] == u'\r' || input_[length] == u'\n') && DelimiterAt(length)))
        ++length;
    return {TZTokenType::Unknown, length};
}

// Tries the delimiters in the order in which they were added; the first that fits wins. A
// neighbour is tested only beside an end that is a letter, so "GO" is refused in "GOTO", while ";"
// needs no space around it.
const QString* TNvTokenizer::DelimiterAt(qsizetype index) {
    for (const QString& delimiter : std::as_const(delimiters_)) {
        if (!input_.HasText(index, delimiter, Qt::CaseInsensitive))
            continue;
        const bool continuesName =
            delimiter.front().isLetter() && ExtendsName(index > 0 ? input_[index - 1] : input_.Previous());
        const bool beginsName = delimiter.back().isLetter() && ExtendsName(input_[index + delimiter.size()]);
        if (continuesName || beginsName)
            continue;
        if (!delimiter.front().isLetter() || StandsAlone(index, delimiter.size()))
            return &delimiter;
    }
    return nullptr;
}

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

} // namespace

bool TNvTokenizer::StandsAlone(qsizetype index, qsizetype length) {
    qsizetype before = index - 1;
    while (before >= 0 && IsBlank(input_[before]))
        --before;
    // Below 0, all that could be looked at was blank, and lineBlank_ answers for the characters
    // already taken.
    if (before >= 0 ? !IsLineBreak(input_[before]) : !lineBlank_)
        return false;
    // After the delimiter, blanks may lead to the end, a line break or the start of a comment: "GO
    // -- done" passes, "GO x" does not.
    const qsizetype after = input_.Skip(index + length, IsBlank);
    if (!input_.Has(after) || IsLineBreak(input_[after]))
        return true;
    const char16_t next = input_[after + 1];
    return (input_[after] == u'-' && next == u'-') || (input_[after] == u'/' && next == u'*');
}

void TNvTokenizer::NoteLine(QStringView text) {
    const qsizetype lastBreak = std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r'));
    const QStringView rest = text.mid(lastBreak + 1);
    const bool restBlank = std::all_of(rest.begin(), rest.end(), [](QChar c) { return IsBlank(c.unicode()); });
    // A line break starts afresh; without one, a line that holds something stays not blank. After
    // "x", a token " " leaves this false, and "\n  " makes it true.
    lineBlank_ = (lastBreak >= 0 || lineBlank_) && restBlank;
}

bool TNvTokenizer::IsSkipped(const TZToken& token) const {
    if (token.Type == TZTokenType::Comment)
        return options_ & toSkipComments;
    if (token.Type == TZTokenType::WhiteSpace)
        return options_ & toSkipWhiteSpace || (options_ & toUnifyWhiteSpace && previousType_ == token.Type);
    return false;
}

void TNvTokenizer::ApplyOptions(TZToken& token) const {
    if (options_ & toDecodeStrings && token.Type == TZTokenType::Quoted)
        token.Text = DecodeString(token.Text, token.Text.at(0));
    else if (options_ & toUnifyWhiteSpace && token.Type == TZTokenType::WhiteSpace)
        token.Text = QStringLiteral(" ");
    else if (options_ & toUnifyNumbers && IsNumber(token.Type))
        token.Type = TZTokenType::Number;
}

QString TNvTokenizer::EncodeString(const QString& text, QChar quote) const {
    return quote + text + quote;
}

QString TNvTokenizer::DecodeString(const QString& text, QChar quote) const {
    return WithoutEnds(text, quote, quote);
}

TSybaseNvTokenizer::TSybaseNvTokenizer(TWideCharStream& stream, int options) : TNvTokenizer(stream, options) {
    // Starts at "!" to keep the white space of the base class, and comes first because the calls
    // below overwrite parts of this range.
    SetState(u'!', 255, token_states::SybaseSymbol);
    SetWordState(token_states::SybaseWord);
    SetState(u"_$@#", token_states::SybaseWord);
    SetState(u"0123456789.", token_states::SybaseNumber);
    SetState(u"\"'[]", token_states::SybaseQuote);
    SetState(u"/-", token_states::SybaseComment);
}

QString TSybaseNvTokenizer::EncodeString(const QString& text, QChar quote) const {
    if (IsDoublingQuote(quote))
        return TNvTokenizer::EncodeString(text, quote);
    return quote == u'[' ? QString(u'[' + text + u']') : text;
}

QString TSybaseNvTokenizer::DecodeString(const QString& text, QChar quote) const {
    if (IsDoublingQuote(quote))
        return WithoutEnds(text, quote, quote).replace(QString(2, quote), quote);
    return quote == u'[' ? WithoutEnds(text, u'[', u']') : text;
}

} // namespace morvane
