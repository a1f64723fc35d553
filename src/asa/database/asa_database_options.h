#pragma once

#include <QStringList>

namespace morvane {

class TEngQuery;

enum class TASAAccent { Respect, Ignore, French };
enum class TASASizeUnit { Pages, Bytes, Kilobytes, Megabytes, Gigabytes };
enum class TASAEncryptionType { Off, Simple, Strong };
enum class TASAEncryptionAlgorithm { AES, AESFips };
enum class TASAEncryptionScope { Tables, Database };

/// The settings with which a database is, or was, created.
struct TASADatabaseOptions {
    /// The captions of each choice, in the order of its enumeration.
    static QStringList GetAccentNames() { return {"RESPECT", "IGNORE", "FRENCH"}; }
    static QStringList GetSizeUnitNames() { return {"Pages", "Bytes", "Kb", "Mb", "Gb"}; }
    static QStringList GetEncryptionTypeNames() { return {"Off", "Simple", "Strong"}; }
    static QStringList GetEncryptionAlgorithmNames() { return {"AES", "AES-FIPS"}; }
    static QStringList GetEncryptionScopeNames() { return {"Selected tables", "Whole Database"}; }
    static QStringList GetPageSizeNames() { return {"2048", "4096", "8192", "16384", "32768"}; }

    void LoadFromQuery(const TEngQuery& row);
    /// CREATE DATABASE, without a terminator. Raises for strong encryption without a key.
    QString GetCreateStatement(const QString& fileName) const;

    QString DefaultTablespace;
    QString DatabaseFile;
    QString TransactionLog;
    QString LogMirror;
    QString DBAUser;
    QString DBAPassword;
    QString Collation;
    QString NCharCollation;
    /// Shown only: it follows from the collation.
    QString CharSet;
    bool CaseRespect = false;
    bool Checksum = false;
    bool BlankPadding = false;
    bool ASECompatible = false;
    TASAAccent Accent = TASAAccent::Respect;
    /// In bytes.
    int PageSize = 2048;
    /// 0 leaves it to the server.
    int DatabaseSize = 0;
    TASASizeUnit SizeUnit = TASASizeUnit::Pages;
    TASAEncryptionType EncryptionType = TASAEncryptionType::Off;
    TASAEncryptionAlgorithm EncryptionAlgorithm = TASAEncryptionAlgorithm::AES;
    TASAEncryptionScope EncryptionScope = TASAEncryptionScope::Tables;
    /// The server never tells it back.
    QString EncryptionKey;
};

} // namespace morvane
