#pragma once

#include "sqltext/extract/extract_imp.h"

namespace morvane {

/// Writes data for SQL Anywhere, as statements and as the lines that LOAD TABLE reads.
class TASAExtractImp : public TExtractImp {
public:
    using TExtractImp::TExtractImp;

    QString GetBatchTerminator() const override { return {}; }
    QString GetStatementTerminator() const override { return QStringLiteral(";"); }
    QString GetBulkSeparator() const override { return QStringLiteral(","); }

protected:
    QStringView EscapeChar(char16_t character) const override;
    void FormatBytes(QString& out, QByteArrayView bytes) const override;
    void FormatBoolean(QString& out, bool value) const override { out += value ? u'1' : u'0'; }

    QChar GetBulkQuoteChar() const override { return u'\''; }
    /// An empty field without quotes; with them it would be the empty text.
    QString GetBulkNull() const override { return {}; }
    QString GetBulkLongNull() const override { return {}; }
    void FormatBulkString(QString& out, QStringView text) const override;
    void FormatBulkText(QString& out, QStringView text) const override { FormatBulkString(out, text); }
    void FormatBulkBlob(QString& out, QByteArrayView bytes) const override { FormatBytes(out, bytes); }
};

} // namespace morvane
