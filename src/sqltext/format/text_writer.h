#pragma once

#include <QString>

namespace morvane {

/// Builds the lines of a formatted statement.
class TTextWriter {
public:
    /// A limit of 0 lets lines grow as they will.
    explicit TTextWriter(int lineLimit) : lineLimit_(lineLimit) {}

    void NewLineIndent(int level);
    /// Whether a blank here would separate anything: the line has text, and does not end in a blank.
    bool NeedsSpace() const { return !lineIsBlank_ && !text_.endsWith(u' '); }
    void EnsureSpace();
    /// Whether the text would take the line over its limit, and would fit on a line of its own.
    bool Overflows(QStringView text) const;
    void Append(QStringView text);

    /// Every line ends in CR LF.
    QString Text() const { return text_ + "\r\n"; }

private:
    int lineLimit_;
    QString text_;
    qsizetype lineStart_ = 0;
    bool lineIsBlank_ = true;
};

} // namespace morvane
