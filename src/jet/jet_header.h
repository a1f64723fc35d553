/// The first page of a Jet 4 file, and the disguise of account identifiers that follows from it.
#pragma once

#include <QByteArray>

namespace morvane {

enum class TJetAccount : quint16 { Users = 0x0102, Engine = 0x0302, Creator = 0x0402, Admin = 0x0103 };

/// Of a database without a password, created at that serial date.
QByteArray JetHeaderPage(double created);

/// The account as the system tables of that database spell it.
QByteArray JetAccountId(TJetAccount account, double created);

} // namespace morvane
