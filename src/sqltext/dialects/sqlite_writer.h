/*
 * Adapts the shared statement building to SQLite, where a date or time may be stored as text or as
 * a number. Three options, read once as the writer is built, pick a format for dates, times and
 * timestamps, and the matching Format overrides then act on it for every value.
 */
#pragma once

#include "sqltext/extract/extract_imp.h"

namespace morvane {

/// Writes data for SQLite.
class TSlExtractImp : public TExtractImp {
public:
    using TExtractImp::TExtractImp;

    bool SupportsUpsert() const override { return true; }

protected:
    QStringView EscapeChar(char16_t c) const override;
    void FormatBytes(QString& out, QByteArrayView bytes) const override;
    void FormatDate(QString& out, const TDate& date) const override;
    void FormatTime(QString& out, const TTime& time) const override;
    void FormatTimestamp(QString& out, const TTimestamp& timestamp) const override;
    void FormatUpsert(QString& out, const TExtractSource& source, QStringView table) const override;

private:
    /// SQLite has no date types; the writer's options say what stands for them.
    enum TStorageFormat { sfText, sfJulianDay, sfSeconds, sfMicroseconds };

    TStorageFormat ReadStorageFormat(const QString& option) const {
        return Options().ReadEnum(option, sfText, sfMicroseconds);
    }
    static void FormatAsNumber(QString& out, TStorageFormat format, const TTimestamp& moment, const TDate& epoch);

    // These initializers run after the base constructor, which stores the options that
    // ReadStorageFormat reads.
    TStorageFormat dateFormat_ = ReadStorageFormat("date_storage_format");
    TStorageFormat timeFormat_ = ReadStorageFormat("time_storage_format");
    TStorageFormat timestampFormat_ = ReadStorageFormat("datetime_storage_format");
};

} // namespace morvane
