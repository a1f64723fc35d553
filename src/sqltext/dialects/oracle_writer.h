/*
 * Sets Oracle's variants of the shared writer. Several rows go into one INSERT ALL, made of a
 * head, one INTO clause for each row and a closing SELECT.
 */
#pragma once

#include "sqltext/extract/extract_imp.h"

namespace morvane {

/// Writes data for Oracle.
class TOraExtractImp : public TExtractImp {
public:
    using TExtractImp::TExtractImp;

    QString GetMultiInsertHead(const QString&, const QString&) const override { return QStringLiteral("INSERT ALL"); }
    void FormatMultiInsertRow(QString& out, const TExtractSource& source, QStringView table) const override;
    // The INTO clauses follow one another without commas.
    QString GetMultiInsertSeparator() const override { return {}; }
    // INSERT ALL runs its INTO clauses once for each row of this query. DUAL has one row, so each
    // clause inserts once.
    QString GetMultiInsertTail() const override { return QStringLiteral("\r\nSELECT * FROM DUAL"); }
    // Oracle starts a transaction by itself with the first change of data.
    QString GetBeginTransactionText() const override { return {}; }

    bool SupportsUpsert() const override { return true; }
    bool BulkLoadCanUpdate() const override { return false; }
    bool NeedsFieldMetadata() const override { return true; }
    // Long text goes to blob files as well as binary data.
    bool IsBlobFileColumn(const TExtractColumnDef& column) const override {
        return column.IsBinary() || column.IsLongText();
    }

protected:
    void FormatBytes(QString& out, QByteArrayView bytes) const override;
    void FormatBoolean(QString& out, bool value) const override;
    void FormatDate(QString& out, const TDate& date) const override;
    void FormatTime(QString& out, const TTime& time) const override;
    void FormatTimestamp(QString& out, const TTimestamp& timestamp) const override;
    void FormatUpsert(QString& out, const TExtractSource& source, QStringView table) const override;

    QString GetBulkLongNull() const override { return QStringLiteral("\"NULL\""); }
};

} // namespace morvane
