/*
 * Adapts the shared data writer to InterBase and Firebird by overriding the literals and the
 * upsert that differ.
 */
#pragma once

#include "sqltext/extract/extract_imp.h"

namespace morvane {

/// Writes data for InterBase and Firebird.
class TIbFbExtractImp : public TExtractImp {
public:
    using TExtractImp::TExtractImp;

    QString GetBeginTransactionText() const override { return {}; }
    // UPDATE OR INSERT came with Firebird 2.1.
    bool SupportsUpsert() const override { return IsServerAtLeast(2, 1); }

protected:
    void FormatBytes(QString& out, QByteArrayView bytes) const override;
    void FormatBoolean(QString& out, bool value) const override;
    // Firebird keeps time in steps of 1/10000 s.
    int FractionDigits() const override { return 4; }
    void FormatUpsert(QString& out, const TExtractSource& source, QStringView table) const override;
};

} // namespace morvane
