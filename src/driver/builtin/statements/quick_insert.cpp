#include "driver/builtin/statements/quick_insert.h"

#include "driver/builtin/sql/literals.h"
#include "driver/builtin/statements/row_inserter.h"

#include <QScopeGuard>

#include <cctype>

namespace morvane::builtin {
namespace {

/// Reads the literals of one row, as the lexer would cut them; stops at anything else, which the lexer then sees.
class TRowScanner {
public:
    explicit TRowScanner(QStringView sql) : begin_(sql.utf16()), at_(begin_), end_(at_ + sql.size()) {}

    /// Where the next token starts.
    qsizetype NextOffset() {
        SkipSpaces();
        return at_ - begin_;
    }

    /// The word is in capitals. Only ASCII letters match it; what else might, the lexer judges.
    bool AcceptWord(QStringView word) {
        if (end_ - at_ < word.size() ||
            !std::equal(word.begin(), word.end(), at_,
                        [](QChar upper, char16_t c) { return char16_t(c & ~0x20) == upper.unicode(); }) ||
            (end_ - at_ > word.size() && IsSqlWordCharacter(at_[word.size()])))
            return false;
        at_ += word.size();
        return true;
    }

    bool AcceptExactly(QStringView text) {
        if (end_ - at_ < text.size() || QStringView(at_, text.size()) != text)
            return false;
        at_ += text.size();
        return true;
    }

    bool AcceptSymbol(char16_t symbol) {
        SkipSpaces();
        if (at_ == end_ || *at_ != symbol)
            return false;
        ++at_;
        return true;
    }

    /// Needs a blank, as a comment would be no blank here.
    bool SkipBlank() {
        if (at_ == end_ || !IsSqlSpace(*at_))
            return false;
        SkipSpaces();
        return true;
    }

    /// A string, number, binary or NULL; false for anything else.
    bool ReadLiteral(TCell& cell, std::string& buffer) {
        SkipSpaces();
        const bool negated = at_ != end_ && *at_ == '-';
        if (negated) {
            ++at_;
            SkipSpaces();
        }
        const char16_t* start = at_;
        const char16_t c = Peek(), next = Peek(1);
        if (c == '\'')
            return !negated && Quoted() &&
                   (cell = LiteralCell({TToken::tkString, 0, Since(start)}, false, buffer), true);
        if (c == '0' && (next | 0x20) == 'x') {
            at_ += 2;
            while (at_ != end_ && IsSqlWordCharacter(*at_))
                ++at_;
            // What spells no bytes is left to the lexer and its error.
            const bool isHexadecimal =
                std::all_of(start + 2, at_, [](char16_t d) { return d < 0x80 && std::isxdigit(d); });
            return !negated && isHexadecimal &&
                   (cell = LiteralCell({TToken::tkBinary, 0, Since(start)}, false, buffer), true);
        }
        if (IsSqlDigit(c) || (c == '.' && IsSqlDigit(next)))
            return Number() && (cell = LiteralCell({TToken::tkNumber, 0, Since(start)}, negated, buffer), true);
        return !negated && AcceptWord(u"NULL") && (cell = {}, true);
    }

    bool AtEnd() {
        SkipSpaces();
        return at_ == end_;
    }

private:
    char16_t Peek(int ahead = 0) const { return ahead < end_ - at_ ? at_[ahead] : 0; }
    QStringView Since(const char16_t* start) const { return QStringView(start, at_); }

    void SkipSpaces() {
        while (at_ != end_ && IsSqlSpace(*at_))
            ++at_;
    }

    /// A doubled quote stands for itself; an unclosed string is left to the lexer, which names the fault.
    bool Quoted() {
        do {
            at_ = std::find(at_ + 1, end_, u'\'');
            if (at_ == end_)
                return false;
        } while (++at_ != end_ && *at_ == '\'');
        return true;
    }

    bool Number() {
        at_ = EndOfNumber(at_, end_);
        // A number runs into no word, as "1abc" would be two tokens.
        return at_ == end_ || !IsSqlWordCharacter(*at_);
    }

    const char16_t* begin_;
    const char16_t* at_;
    const char16_t* end_;
};

/// Whether a text means itself between the quotes of a literal, and comes back exactly from its UTF-8.
bool StandsAsItIs(const QString& text) {
    return !text.contains(u'\'') && !text.contains(u'\\') && QStringView(text).isValidUtf16();
}

using TSplices = std::span<TSplicedStatement::TSplice>;

/// Reads the literals of one row into `row`, and the places of the splices among them; false at anything else.
bool ReadRow(TRowScanner& scanner, TSplices splices, TLiteralRow& row, std::vector<size_t>& spliced) {
    for (size_t i = 0; i < row.Cells.size(); ++i) {
        if (i > 0 && !scanner.AcceptSymbol(','))
            return false;
        if (spliced.size() < splices.size() && scanner.NextOffset() + 1 == splices[spliced.size()].Position) {
            if (!scanner.AcceptExactly(u"''") || !StandsAsItIs(splices[spliced.size()].Text))
                return false;
            spliced.push_back(i);
        } else if (!scanner.ReadLiteral(row.Cells[i], row.Buffers[i])) {
            return false;
        }
    }
    return spliced.size() == splices.size() && scanner.AcceptSymbol(')') &&
           (scanner.AtEnd() || (scanner.AcceptSymbol(';') && scanner.AtEnd()));
}

/// Stores one row as one statement: cells of literals, or values cast ahead.
template <class TValues>
void InsertOne(TSession& session, TRowInserter& inserter, TValues values) {
    const auto insert = [&] {
        inserter.Begin();
        inserter.Insert(values);
        inserter.Finish();
    };
    // By reference, which a std::function holds without allocating.
    session.Run(TEffect::Rows, std::ref(insert));
}

/// Stores the row, with the splices' texts turned into UTF-8 in their room. If it fails, they come back.
void StoreRow(TSession& session, TRowInserter& inserter, TLiteralRow& row, TSplices splices,
              const std::vector<size_t>& spliced) {
    std::vector<QByteArray> utf8(splices.size());
    for (size_t j = 0; j < splices.size(); ++j) {
        utf8[j] = EncodeGivingBack(std::move(splices[j].Text));
        row.Cells[spliced[j]] = TCell::OfText(std::string_view(utf8[j].constData(), size_t(utf8[j].size())));
    }
    try {
        InsertOne(session, inserter, TCells(row.Cells));
    } catch (...) {
        for (size_t j = 0; j < splices.size(); ++j)
            splices[j].Text = QString::fromUtf8(std::exchange(utf8[j], {}));
        throw;
    }
}

bool IsPrepared(TSession& session) {
    return session.Inserter && session.InsertGeneration == session.Catalog().Generation();
}

bool RunRow(TSession& session, QStringView sql, TSplices splices, TBatchOutcome& outcome) {
    const std::shared_ptr<TRowInserter> inserter = session.Inserter;
    if (!IsPrepared(session))
        return false;
    TRowScanner scanner(sql);
    if (scanner.AtEnd() ||
        !(scanner.AcceptWord(u"INSERT") && scanner.SkipBlank() && scanner.AcceptExactly(session.InsertHead) &&
          scanner.SkipBlank() && scanner.AcceptWord(u"VALUES") && scanner.AcceptSymbol('(')))
        return false;

    const size_t width = inserter->Columns().size();
    // Taken, not borrowed: a function that the row sets off may run such an INSERT too.
    TLiteralRow row = std::exchange(session.LiteralRow, {});
    const auto keep = qScopeGuard([&] {
        constexpr size_t kLargestKept = 1 << 20;
        for (std::string& buffer : row.Buffers)
            if (buffer.capacity() > kLargestKept)
                std::string().swap(buffer);
        session.LiteralRow = std::move(row);
    });
    row.Buffers.resize(std::max(row.Buffers.size(), width));
    row.Cells.resize(width);
    std::vector<size_t> spliced;
    if (!ReadRow(scanner, splices, row, spliced))
        return false;

    session.Database().ClearCancel();
    session.Database().CheckCancel();
    StoreRow(session, *inserter, row, splices, spliced);
    ++outcome.RowsAffected;
    return true;
}

} // namespace

bool RunQuickInsert(TSession& session, QStringView sql, TBatchOutcome& outcome) {
    return RunRow(session, sql, {}, outcome);
}

bool RunQuickInsert(TSession& session, TSplicedStatement& statement, TBatchOutcome& outcome) {
    return RunRow(session, statement.Text, statement.Splices, outcome);
}

std::unique_ptr<TRowCaster> InsertCaster(TSession& session, const QString& sql) {
    if (!PrepareInsert(session, sql) || !session.Inserter)
        return nullptr;
    return std::make_unique<TColumnCaster>(*session.Inserter, session.InserterStamp, true);
}

bool RunCastInsert(TSession& session, const TCastRow& row, TBatchOutcome& outcome) {
    const std::shared_ptr<TRowInserter> inserter = session.Inserter;
    if (!IsPrepared(session) || row.Stamp != session.InserterStamp || row.Values.empty())
        return false;
    session.Database().ClearCancel();
    session.Database().CheckCancel();
    InsertOne(session, *inserter, std::span<const TCastValue>(row.Values));
    ++outcome.RowsAffected;
    return true;
}

} // namespace morvane::builtin
