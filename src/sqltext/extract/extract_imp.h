#pragma once

#include "core/storage/storage_item.h"
#include "sqltext/extract/extract_source.h"

#include <functional>
#include <memory>
#include <optional>

namespace morvane {

class TNvVersion;

struct TUpdateForm {
    /// False leaves out the table and the WHERE part, as inside a MERGE.
    bool Full = true;
    bool OneLine = true;
    /// Says whether a column that is no key is set; without a filter all are.
    std::function<bool(const TExtractSource&, int column)> Filter = {};
};

/// Knows how one SQL dialect writes data: literals, quoted names, statements, and the values of bulk-load files.
/// This class writes a neutral dialect. A writer keeps no state between calls, and whatever takes `out` appends to it,
/// so that a million rows go through one buffer.
class TExtractImp {
public:
    /// Both arguments are copied. Without a server version the forms of the oldest server are written.
    explicit TExtractImp(const TNvVersion* serverVersion = nullptr, const TPropertySuite* options = nullptr);
    virtual ~TExtractImp() = default;

    // Names
    virtual QChar GetOpenQuote() const { return u'"'; }
    virtual QChar GetCloseQuote() const { return GetOpenQuote(); }
    /// Quotes each part of a dotted name. A part that is quoted already stays one part, and is not quoted twice.
    QString QuoteIdentifier(const QString& name) const;
    /// Quotes a single name whole, whatever dots and quotes it holds.
    QString QuoteColumnName(QStringView name) const;

    // Statements, without terminator
    /// The literal of a value in a column of that type.
    void FormatValue(QString& out, const TValue& value, TFieldType type) const;
    void FormatValue(QString& out, const TExtractSource& source, int column) const;
    /// The literals of the current row, joined by ", ".
    void FormatValueList(QString& out, const TExtractSource& source) const;
    /// "ID = 5" or "ID IS NULL".
    void FormatKeyCondition(QString& out, const TExtractSource& source, int column) const;
    void BuildInsert(QString& out, const TExtractSource& source, QStringView table, bool withInto = true,
                     QStringView verb = u"INSERT") const;
    /// "INSERT INTO table (columns) VALUES (": what BuildInsert writes before the values, the same for every row.
    QString GetInsertHead(const TExtractSource& source, QStringView table) const;
    /// What BuildInsert writes after its head: the row's literals and the closing parenthesis.
    void FormatInsertValues(QString& out, const TExtractSource& source) const;
    /// Appends nothing when there is no column to set.
    void BuildUpdate(QString& out, const TExtractSource& source, QStringView table, const TUpdateForm& form = {}) const;
    /// Appends nothing unless the dialect has an upsert.
    void GetUpsertStatement(QString& out, const TExtractSource& source, QStringView table) const;

    virtual QString GetMultiInsertHead(const QString& table, const QString& columnList) const;
    virtual void FormatMultiInsertRow(QString& out, const TExtractSource& source, QStringView table) const;
    virtual QString GetMultiInsertSeparator() const { return QStringLiteral(","); }
    virtual QString GetMultiInsertTail() const { return {}; }

    virtual QString GetBatchTerminator() const { return QStringLiteral(";"); }
    virtual QString GetStatementTerminator() const { return GetBatchTerminator(); }
    /// Empty for a dialect whose transactions begin by themselves.
    virtual QString GetBeginTransactionText() const { return QStringLiteral("BEGIN TRANSACTION"); }
    static QString GetCommitText() { return QStringLiteral("COMMIT"); }

    virtual bool SupportsUpsert() const { return false; }
    /// Whether a bulk load can replace existing rows.
    virtual bool BulkLoadCanUpdate() const { return SupportsUpsert(); }
    /// Whether an import needs the columns of its target tables loaded beforehand.
    virtual bool NeedsFieldMetadata() const { return false; }

    // Bulk-load files
    void FormatBulkValue(QString& out, const TExtractSource& source, int column) const;
    virtual QString GetBulkSeparator() const { return QStringLiteral(";"); }
    /// Whether each character of the column's bulk value stands for one byte, which goes into the file unencoded.
    virtual bool IsBulkByteColumn(const TExtractColumnDef&) const { return false; }
    /// Whether each value of the column goes into a file of its own, which the data file names.
    virtual bool IsBlobFileColumn(const TExtractColumnDef&) const { return false; }

protected:
    // Literals
    virtual void QuoteString(QString& out, QStringView text) const;
    /// What stands for a character in a string literal; empty for the character itself. It is asked only for control
    /// characters, the double quote and the backslash.
    virtual QStringView EscapeChar(char16_t) const { return {}; }
    /// The values of ftString, and of every type without a form of its own.
    virtual void FormatAnsiString(QString& out, QStringView text) const { QuoteString(out, text); }
    virtual void FormatWideString(QString& out, QStringView text) const { QuoteString(out, text); }
    virtual void FormatTextBlob(QString& out, QStringView text) const { FormatAnsiString(out, text); }
    virtual void FormatBytes(QString& out, QByteArrayView bytes) const;
    virtual void FormatBoolean(QString& out, bool value) const;
    virtual void FormatDate(QString& out, const TDate& date) const;
    virtual void FormatTime(QString& out, const TTime& time) const;
    virtual void FormatTimestamp(QString& out, const TTimestamp& timestamp) const;
    /// How many digits of a second's fraction the target takes.
    virtual int FractionDigits() const { return 6; }
    virtual void FormatUpsert(QString&, const TExtractSource&, QStringView /*table*/) const {}
    /// The key conditions, each in parentheses, with " AND" and `separator` between them.
    void FormatKeyConditions(QString& out, const TExtractSource& source, QStringView separator) const;

    // Bulk values
    virtual QChar GetBulkQuoteChar() const { return u'"'; }
    virtual QString GetBulkNull() const { return QStringLiteral("\"\""); }
    /// NULL in a BLOB or long-text column.
    virtual QString GetBulkLongNull() const { return QStringLiteral("\"\""); }
    /// A text of limited length.
    virtual void FormatBulkString(QString& out, QStringView text) const;
    /// A long text.
    virtual void FormatBulkText(QString& out, QStringView) const { out += GetBulkLongNull(); }
    /// Bytes of any length.
    virtual void FormatBulkBlob(QString& out, QByteArrayView) const { out += GetBulkLongNull(); }
    virtual void FormatBulkBoolean(QString& out, bool value) const { FormatBoolean(out, value); }

    bool HasServerVersion() const { return serverVersion_.has_value(); }
    bool IsServerAtLeast(int major, int minor) const;
    const TPropertySuite& Options() const { return options_; }

private:
    void AppendInsertHead(QString& out, const TExtractSource& source, QStringView table, bool withInto,
                          QStringView verb) const;
    /// `typeKind` is what ValueKindOf gives `type`.
    void FormatValue(QString& out, const TValue& value, TFieldType type, TValueKind typeKind) const;
    void FormatText(QString& out, const TValue& value, TFieldType type) const;
    /// A number, date or time, without quotes.
    void FormatBare(QString& out, const TValue& value, TValueKind kind) const;
    void FormatAssignments(QString& out, const TExtractSource& source, const TUpdateForm& form,
                           QStringView separator) const;

    std::optional<int> serverVersion_;
    TPropertySuite options_;
};

/// Makes the writer of one dialect.
using TExtractImpClass = std::function<std::unique_ptr<TExtractImp>(const TNvVersion*, const TPropertySuite*)>;

template <class TWriter>
std::unique_ptr<TExtractImp> MakeExtractImp(const TNvVersion* serverVersion, const TPropertySuite* options) {
    return std::make_unique<TWriter>(serverVersion, options);
}

} // namespace morvane
