// LOAD TABLE ... USING CLIENT FILE.

#include "driver/builtin/sql/literals.h"
#include "driver/builtin/statements/batch.h"
#include "driver/builtin/statements/row_inserter.h"
#include "driver/builtin/statements/statement.h"
#include "driver/builtin/types/cast.h"
#include "platform/files/file.h"

namespace morvane::builtin {
namespace {

/// Reads rows of fields separated by commas. A field may stand in single quotes; an empty one that does not is NULL.
class TLoadFileReader {
public:
    TLoadFileReader(const QString& path, const TColumnList& columns)
        : file_(OpenInputFile(path)), columns_(columns), fields_(columns.size()), cells_(columns.size()) {
        // Drops a UTF-8 byte order mark, which would otherwise become part of the first field.
        if (Fill() && rest_.starts_with("\xEF\xBB\xBF"))
            rest_.remove_prefix(3);
    }

    bool AtEnd() { return !Fill(); }

    // Reads one value per column. The cells rest on fields_, which the next row overwrites, so a
    // row must be inserted before another is read.
    TCells ReadRow() {
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (i > 0 && !Take(','))
                Fail(kErrorValueCount, "The row has %d values in place of %d", i, columns_.size());
            cells_[i] = ReadField(fields_[i], columns_[i]->Type);
        }
        // A row may end in LF, CR LF, a lone CR or the end of the file. With two columns, "1,2,3"
        // stops at the second comma, which is none of these, and fails.
        const bool hadReturn = Take('\r');
        if (!Take('\n') && !hadReturn && !AtEnd())
            Fail(kErrorValueCount, "The row does not end after its %d values", columns_.size());
        return cells_;
    }

private:
    static constexpr size_t kBlockBytes = 1 << 18;

    /// False at the end of the file.
    bool Fill() {
        // Reads again only once the block is used up, because rest_ points into block_ and the
        // read overwrites it.
        if (rest_.empty())
            rest_ = {block_.data(), size_t(ReadBytes(*file_, block_.data(), qint64(block_.size())))};
        return !rest_.empty();
    }

    // Refills first, so a pair such as CR LF or a doubled quote is recognized even where a block
    // ends between its two characters.
    bool Take(char c) {
        if (!Fill() || rest_.front() != c)
            return false;
        rest_.remove_prefix(1);
        return true;
    }

    template <class TPredicate>
    void AppendUntil(std::string& field, TPredicate isEnd) {
        // A field cut by the end of a block goes on in the next one. The character that ends it
        // stays unread for the caller; at the end of the file the field keeps what it has.
        while (Fill()) {
            const size_t length = std::ranges::find_if(rest_, isEnd) - rest_.begin();
            field.append(rest_.data(), length);
            rest_.remove_prefix(length);
            if (!rest_.empty())
                return;
        }
    }

    // The opening quote is already taken. A doubled quote stands for one: in 'it''s' the first
    // pass appends "it", the second quote makes the loop add a quote, and the next pass appends
    // "s". Commas and line ends inside the quotes belong to the value.
    void ReadQuoted(std::string& field) {
        for (;; field += '\'') {
            AppendUntil(field, [](char c) { return c == '\''; });
            if (!Take('\''))
                Fail(kErrorSyntax, "A closing quote is missing");
            if (!Take('\''))
                return;
        }
    }

    TCell ReadField(std::string& field, const TSqlType& type) {
        field.clear();
        while (Take(' ')) {
        }
        if (Take('\'')) {
            ReadQuoted(field);
        } else {
            AppendUntil(field, [](char c) { return c == ',' || c == '\n' || c == '\r'; });
            // Cuts trailing spaces: for "ab  " the last other character is at 1, so erasing starts
            // at 2. Where there are only spaces the search gives npos, and npos + 1 wraps to 0,
            // which clears the field and makes it NULL.
            field.erase(field.find_last_not_of(' ') + 1);
            if (field.empty())
                return {};
        }
        // A binary field that is not hexadecimal is read like text, with its escapes resolved.
        if (type.Kind() == TTypeKind::Binary && ResolveHexadecimal(field))
            return TCell::OfBytes(field);
        ResolveEscapes(field);
        return TCell::OfText(field);
    }

    std::unique_ptr<QFile> file_;
    const TColumnList& columns_;
    std::string block_ = std::string(kBlockBytes, 0);
    std::string_view rest_;
    std::vector<std::string> fields_;
    std::vector<TCell> cells_;
};

/// Answers whether DEFAULTS is on.
bool ReadLoadOptions(TTokenStream& tokens) {
    bool useDefaults = false;
    // Options may come in any order, and the last DEFAULTS counts. The hyphen is dropped before
    // comparing, so 'UTF-8' and 'UTF8' both pass; a valid ENCODING matches no failing branch and
    // the loop goes on.
    while (!tokens.AtStatementEnd()) {
        if (tokens.Accept("DEFAULTS")) {
            useDefaults = tokens.ExpectOneOf({"ON", "OFF"}) == 0;
        } else if (!tokens.Accept("ENCODING")) {
            FailUnsupported(Format("the LOAD TABLE option '%s'", tokens.Peek().Text.left(40)));
        } else if (const QString encoding = tokens.String(); !SameName(QString(encoding).remove('-'), u"UTF8")) {
            FailUnsupported(Format("loading files in the encoding '%s'", encoding));
        }
    }
    return useDefaults;
}

qint64 LoadFile(TSession& session, TRowInserter& inserter, const QString& path) {
    // Declared outside the try so that the handler can name the row: when the third row fails, two
    // are counted and the message says row 3.
    qint64 count = 0;
    try {
        TLoadFileReader reader(path, inserter.Columns());
        inserter.Begin();
        for (; !reader.AtEnd(); ++count) {
            session.Database().CheckCancel();
            inserter.Insert(reader.ReadRow());
        }
        inserter.Finish();
    } catch (const EFileError& error) {
        throw EDriverError(error.Message(), kErrorFileAccess);
    } catch (const EDriverError& error) {
        Fail(error.NativeCode(), "%s, in row %d of the loaded file", error.Message(), count + 1);
    }
    return count;
}

void LoadTable(TStatement& statement) {
    TTokenStream& tokens = statement.Tokens;
    const TTablePointer table = statement.TableToChange("insertauth");
    const TColumnList columns = ColumnsToFill(*table, tokens.Is("(") ? tokens.NamesInParentheses() : QStringList());
    if (tokens.IsAny({"FROM", "USING FILE", "USING VALUE"}))
        FailUnsupported("LOAD TABLE from anything but a client file");
    tokens.Expect("USING CLIENT FILE");
    const QString path = tokens.String();
    // ReadLoadOptions takes the rest of the statement, so a faulty option fails before the
    // inserter is made.
    TRowInserter inserter(statement.Session, table, columns, ReadLoadOptions(tokens));
    // Checked before LoadFile opens the file.
    if (statement.Session.ConnectionProperty("allow_read_client_file") != TValue("On"))
        Fail(kErrorPermission, "Permission denied: the option allow_read_client_file is off");
    // A row that fails undoes the rows of the file loaded before it.
    statement.Session.Atomically(
        [&] { statement.Outcome.RowsAffected += LoadFile(statement.Session, inserter, path); });
}

/// Prepares the insert of a load, unless its table and columns are those of the last one and the catalog is unchanged.
TRowInserter& Loader(TSession& session, const QString& table, const QStringList& columns) {
    // The names are joined as a statement would spell them, then parsed as one; the same text
    // serves as the key of the kept loader.
    const QString head = table + " (" + columns.join(", ") + ")";
    if (session.Loader && session.LoadHead == head && session.LoadGeneration == session.Catalog().Generation())
        return *session.Loader;
    TTokenStream tokens(head);
    TBatchOutcome outcome;
    TStatement statement{session, session.Catalog(), tokens, {}, outcome, 0};
    const TTablePointer target = statement.TableToChange("insertauth");
    auto loader = std::make_shared<TRowInserter>(session, target, ColumnsToFill(*target, tokens.NamesInParentheses()));
    tokens.ExpectStatementEnd();
    // Replaced only after the head has parsed to its end, so a failure keeps the former loader.
    // The new stamp makes LoadRows disregard values cast for an earlier one.
    session.Loader = std::move(loader);
    session.LoaderStamp = NextInserterStamp();
    session.LoadHead = head;
    session.LoadGeneration = session.Catalog().Generation();
    return *session.Loader;
}

} // namespace

std::unique_ptr<TRowCaster> LoadCaster(TSession& session, const QString& table, const QStringList& columns) {
    std::unique_ptr<TRowCaster> caster;
    session.Run(TEffect::None, [&] {
        // make_unique takes the stamp by reference, so the caster is built with the value that
        // Loader has just set, not the one before it.
        caster = std::make_unique<TColumnCaster>(Loader(session, table, columns), session.LoaderStamp);
    });
    return caster;
}

void LoadRows(TSession& session, const QString& table, const QStringList& columns, std::span<const TRow> rows,
              std::span<const TCastRow> cast) {
    session.Database().ClearCancel();
    session.Run(TEffect::Rows, [&] {
        TRowInserter& inserter = Loader(session, table, columns);
        const auto isCast = [&](size_t row) {
            // A row without cast values, or with those of another loader, falls back to its plain
            // values.
            return row < cast.size() && cast[row].Stamp == session.LoaderStamp && !cast[row].Values.empty();
        };
        // Whole groups of rows cast ahead go at once; the others, and a group of which a row fails, one by one.
        const auto startsGroup = [&](size_t row) {
            const size_t size = inserter.GroupSize();
            // A size of 0 means no groups. With ten rows and groups of four, groups can start at
            // rows 0 and 4, and the last two rows go singly.
            if (size == 0 || rows.size() - row < size)
                return false;
            for (size_t next = row; next < row + size; ++next)
                if (!isCast(next))
                    return false;
            return true;
        };
        session.Atomically([&] {
            inserter.Begin();
            for (size_t row = 0, groupEnd = 0; row < rows.size(); ++row) {
                session.Database().CheckCancel();
                // groupEnd is the row after the last group stored: a group of four at row 0 sets
                // it to 4, and rows 1 to 3 are skipped. A refused group leaves it alone, so its
                // first row is inserted singly below and a faulty row gets its number into the
                // message.
                if (row >= groupEnd && startsGroup(row) &&
                    inserter.InsertGroup(cast.subspan(row, inserter.GroupSize())))
                    groupEnd = row + inserter.GroupSize();
                if (row < groupEnd)
                    continue;
                try {
                    if (isCast(row))
                        inserter.Insert(std::span<const TCastValue>(cast[row].Values));
                    else
                        inserter.Insert(std::span<const TValue>(rows[row]));
                } catch (const EDriverError& error) {
                    Fail(error.NativeCode(), "%s, in row %d of the loaded rows", error.Message(), row + 1);
                }
            }
            // Inside Atomically, so that a failure while finishing also undoes the rows.
            inserter.Finish();
        });
    });
}

std::span<const TStatementKind> LoadStatements() {
    static constexpr TStatementKind kKinds[] = {
        {"LOAD TABLE", TEffect::Rows, LoadTable},
        {"LOAD INTO TABLE", TEffect::Rows, LoadTable},
    };
    return kKinds;
}

} // namespace morvane::builtin
