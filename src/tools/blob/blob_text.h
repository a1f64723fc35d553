/// A value's bytes as the Text page shows them, and the edited text as bytes again. Editing one character changes the
/// bytes of that character alone: line ends keep their kind, and a value that is no UTF-8 is read byte for character,
/// so that every byte comes back as it was.
#pragma once

#include <QByteArray>
#include <QString>

namespace morvane {

class TBlobText {
public:
    /// A value that the database holds as text is UTF-8; bytes are, when they read back as the same bytes.
    /// New lines of a value that has no line end get `newLine`.
    TBlobText(const QByteArray& bytes, bool text, const QString& newLine = "\r\n");

    /// The text with its own line ends.
    const QString& Text() const { return text_; }
    /// The bytes of a text edited from this one, whose line ends the editor may have made CR LF throughout.
    QByteArray Bytes(const QString& edited) const;
    /// The same as text: the value's own text where nothing was typed.
    QString Restored(const QString& edited) const;

private:
    QByteArray Encoded(const QString& text) const;

    QString text_;
    bool utf8_ = true;
    /// The first line end of the value, which new lines get too.
    QString lineEnd_;
};

} // namespace morvane
