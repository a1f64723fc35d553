/*
 * Gives the SQL Server spellings that the shared code of TExtractImp asks for while it builds
 * statements: names in square brackets, literals of its own for texts, bytes and times, and an
 * upsert.
 */
#pragma once

#include "sqltext/extract/extract_imp.h"

namespace morvane {

/// Writes data for SQL Server.
class TMsExtractImp : public TExtractImp {
public:
    using TExtractImp::TExtractImp;

    QChar GetOpenQuote() const override { return u'['; }
    QChar GetCloseQuote() const override { return u']'; }
    // GO is read by client tools and not by the server, and they know it only on a line of its
    // own, hence the leading line break.
    QString GetBatchTerminator() const override { return QStringLiteral("\r\nGO"); }
    QString GetStatementTerminator() const override { return QStringLiteral(";"); }
    bool SupportsUpsert() const override { return true; }
    bool NeedsFieldMetadata() const override { return true; }

protected:
    void QuoteString(QString& out, QStringView text) const override;
    void FormatAnsiString(QString& out, QStringView text) const override;
    void FormatWideString(QString& out, QStringView text) const override;
    void FormatBytes(QString& out, QByteArrayView bytes) const override;
    void FormatDate(QString& out, const TDate& date) const override;
    void FormatTime(QString& out, const TTime& time) const override;
    void FormatTimestamp(QString& out, const TTimestamp& timestamp) const override;
    int FractionDigits() const override { return 3; }
    void FormatUpsert(QString& out, const TExtractSource& source, QStringView table) const override;
};

} // namespace morvane
