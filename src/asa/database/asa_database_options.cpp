#include "asa/database/asa_database_options.h"

#include "asa/sql/asa_literals.h"
#include "core/text/strings.h"
#include "metadata/connection/eng_query.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

constexpr char kFipsAlgorithm[] = "AES_FIPS";

QString OnOrOff(bool on) {
    return on ? "ON" : "OFF";
}

/// Nothing for an empty value.
QString LiteralClause(const QString& words, const QString& value) {
    return value.isEmpty() ? QString() : words + ' ' + QuoteASAString(value);
}

QString EncryptionClause(const TASADatabaseOptions& options) {
    if (options.EncryptionType == TASAEncryptionType::Off)
        return {};
    if (options.EncryptionType == TASAEncryptionType::Simple)
        return "ENCRYPTED ALGORITHM 'SIMPLE'";
    if (options.EncryptionKey.isEmpty())
        throw EError("Strong encryption needs an encryption key");
    return Format("ENCRYPTED %sKEY %s ALGORITHM '%s'",
                  options.EncryptionScope == TASAEncryptionScope::Tables ? "TABLE " : "",
                  QuoteASAString(options.EncryptionKey),
                  options.EncryptionAlgorithm == TASAEncryptionAlgorithm::AESFips ? kFipsAlgorithm : "AES");
}

} // namespace

void TASADatabaseOptions::LoadFromQuery(const TEngQuery& row) {
    const auto reads = [&](const char* column, const QString& value) {
        return SameText(row.FieldByNameAsString(column), value);
    };
    DefaultTablespace = row.FieldByNameAsString("default_table_space");
    DatabaseFile = row.FieldByNameAsString("database_file");
    TransactionLog = row.FieldByNameAsString("log_name");
    LogMirror = row.FieldByNameAsString("log_mirror_name");
    CharSet = row.FieldByNameAsString("char_set");
    Collation = row.FieldByNameAsString("collation");
    NCharCollation = row.FieldByNameAsString("nchar_collation");
    BlankPadding = reads("blank_padding", "On");
    CaseRespect = reads("case_sensitive", "On");
    Checksum = reads("check_sum", "On");
    Accent = reads("accent_sensitive", "On")       ? TASAAccent::Respect
             : reads("accent_sensitive", "FRENCH") ? TASAAccent::French
                                                   : TASAAccent::Ignore;

    const bool fips = reads("encryption_type", kFipsAlgorithm);
    EncryptionAlgorithm = fips ? TASAEncryptionAlgorithm::AESFips : TASAEncryptionAlgorithm::AES;
    EncryptionType = fips || reads("encryption_type", "AES") ? TASAEncryptionType::Strong
                     : reads("encryption_type", "Simple")    ? TASAEncryptionType::Simple
                                                             : TASAEncryptionType::Off;
    EncryptionScope =
        reads("encryption_scope", "DATABASE") ? TASAEncryptionScope::Database : TASAEncryptionScope::Tables;

    const QString pageSize = row.FieldByNameAsString("page_size");
    PageSize = (GetPageSizeNames().contains(pageSize) ? pageSize : GetPageSizeNames().first()).toInt();
}

QString TASADatabaseOptions::GetCreateStatement(const QString& fileName) const {
    const QString unit = GetSizeUnitNames().at(static_cast<int>(SizeUnit)).toUpper();
    const QStringList lines{
        "CREATE DATABASE " + QuoteASAString(fileName),
        SameText(NCharCollation, u"UCA") ? "ACCENT " + GetAccentNames().at(static_cast<int>(Accent)) : QString(),
        ASECompatible ? "ASE COMPATIBLE" : "",
        "BLANK PADDING " + OnOrOff(BlankPadding),
        CaseRespect ? "CASE RESPECT" : "CASE IGNORE",
        "CHECKSUM " + OnOrOff(Checksum),
        LiteralClause("COLLATION", Collation),
        SameText(Collation, u"UCA") ? LiteralClause("ENCODING", CharSet) : QString(),
        LiteralClause("NCHAR COLLATION", NCharCollation),
        Format("PAGE SIZE %d", PageSize),
        DatabaseSize > 0 ? Format("DATABASE SIZE %d %s", DatabaseSize, unit) : QString(),
        LiteralClause("DBA USER", DBAUser),
        DBAUser.isEmpty() ? QString() : LiteralClause("DBA PASSWORD", DBAPassword),
        EncryptionClause(*this),
        LiteralClause("TRANSACTION LOG ON", TransactionLog),
        LiteralClause("MIRROR", LogMirror),
    };
    return JoinStrings(lines, "\r\n  ");
}

} // namespace morvane
