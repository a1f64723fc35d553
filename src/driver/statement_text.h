#pragma once

// The little that the driver layer reads in a statement before a database does.

#include <QStringList>

#include <functional>
#include <vector>

namespace morvane {

struct TMarkedStatement {
    /// The statement with a "?" in place of each named parameter.
    QString Text;
    /// The name behind each "?", in order; a name used twice is here twice.
    QStringList Names;
};

/// Finds the `:name` parameters outside literals, quoted identifiers and comments. `::` and `label:` are none.
TMarkedStatement MarkParameters(const QString& sql);

/// A statement whose long texts stand apart from the rest of it: written out whole, each goes into `Text` at its
/// place. A huge value is then shared with the statement rather than copied into it, and the text that a database is
/// sent needs to be written out only for one that reads no other form.
struct TSplicedStatement {
    struct TSplice {
        /// In `Text`, before what the splices before it add; in order.
        qsizetype Position;
        QString Text;
    };

    QString Text;
    std::vector<TSplice> Splices;

    QString Whole() const;
    /// Runs `run` on the statement written out whole. Meanwhile the texts stand only in that, and leave their splices;
    /// when `run` fails they are back.
    qint64 RunWhole(const std::function<qint64(const QString&)>& run);
};

/// The UTF-8 of a text without lone surrogates. It goes from the end in pieces, and gives back the room of each piece
/// of the text once it has been encoded, so that the text and its UTF-8 never stand in memory whole at once.
QByteArray EncodeGivingBack(QString text);

/// Replaces what follows IDENTIFIED BY, PASSWORD, KEY and PWD= by asterisks, so that the text may be logged.
QString MaskPasswords(const QString& sql);

} // namespace morvane
