/*
 * Adapts the shared writer to PostgreSQL, overriding its string, byte and boolean literals, the
 * upsert and the bulk values.
 */
#pragma once

#include "sqltext/extract/extract_imp.h"

namespace morvane {

/// Writes data for PostgreSQL.
class TPgExtractImp : public TExtractImp {
public:
    using TExtractImp::TExtractImp;

    // The upsert is a DO block, which the server knows from 9.0 on.
    bool SupportsUpsert() const override { return IsServerAtLeast(9, 0); }
    bool BulkLoadCanUpdate() const override { return false; }
    bool NeedsFieldMetadata() const override { return true; }

protected:
    void QuoteString(QString& out, QStringView text) const override;
    QStringView EscapeChar(char16_t c) const override;
    void FormatBytes(QString& out, QByteArrayView bytes) const override;
    void FormatBoolean(QString& out, bool value) const override;
    void FormatUpsert(QString& out, const TExtractSource& source, QStringView table) const override;

    // A null is written as nothing at all, while FormatBulkText gives an empty text two quotes,
    // which keeps the two apart.
    QString GetBulkNull() const override { return {}; }
    QString GetBulkLongNull() const override { return {}; }
    void FormatBulkText(QString& out, QStringView text) const override;
    void FormatBulkBlob(QString& out, QByteArrayView bytes) const override;
};

} // namespace morvane
