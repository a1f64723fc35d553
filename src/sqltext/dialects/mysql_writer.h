/*
 * Sets what MySQL needs differently from the shared writer: backtick names, backslash escapes, and
 * its own forms for bulk values.
 */
#pragma once

#include "sqltext/extract/extract_imp.h"

namespace morvane {

/// Writes data for MySQL.
class TMyExtractImp : public TExtractImp {
public:
    using TExtractImp::TExtractImp;

    QChar GetOpenQuote() const override { return u'`'; }
    QString GetBeginTransactionText() const override { return QStringLiteral("BEGIN"); }
    bool SupportsUpsert() const override { return true; }
    // Only binary columns count as byte columns in a bulk file.
    bool IsBulkByteColumn(const TExtractColumnDef& column) const override { return column.IsBinary(); }

protected:
    QStringView EscapeChar(char16_t c) const override;
    void FormatTextBlob(QString& out, QStringView text) const override;
    void FormatBytes(QString& out, QByteArrayView bytes) const override;
    // Booleans are written as bit literals, b'1' and b'0'.
    void FormatBoolean(QString& out, bool value) const override;
    void FormatUpsert(QString& out, const TExtractSource& source, QStringView table) const override;

    // LOAD DATA reads \N as NULL while the backslash is its escape character.
    QString GetBulkNull() const override { return QStringLiteral("\\N"); }
    // Long columns use the same marker, so the two cannot drift apart.
    QString GetBulkLongNull() const override { return GetBulkNull(); }
    void FormatBulkText(QString& out, QStringView text) const override;
    void FormatBulkBlob(QString& out, QByteArrayView bytes) const override;
    void FormatBulkBoolean(QString& out, bool value) const override;
};

} // namespace morvane
