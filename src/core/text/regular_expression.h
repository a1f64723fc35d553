#pragma once

#include "platform/errors.h"

#include <QRegularExpression>

namespace morvane {

class ERegularExpressionError : public EError {
public:
    using EError::EError;
};

enum TRegExOption { reIgnoreCase = 1, reGreedy = 2, reSingleLine = 4, reRussianRanges = 8, reMultiLine = 16 };
using TRegExOptions = QFlags<TRegExOption>;

/// A regular expression that remembers its last match. By default it is greedy and "." matches line breaks too.
/// An invalid pattern raises when it is first used.
class TRegularExpression {
public:
    explicit TRegularExpression(const QString& pattern = {});

    QString GetExpression() const { return expression_.pattern(); }
    void SetExpression(const QString& pattern) { expression_.setPattern(pattern); }
    TRegExOptions GetOptions() const { return options_; }
    void SetOptions(TRegExOptions options);
    void IncludeOption(TRegExOption option) { SetOptions(options_ | option); }
    void ExcludeOption(TRegExOption option) { SetOptions(TRegExOptions(options_).setFlag(option, false)); }
    void Compile() const;

    bool Exec(const QString& text);
    /// Searches on after the last match.
    bool ExecNext();

    /// The highest group that took part in the last match; -1 without a match.
    int SubExprMatchCount() const { return match_.lastCapturedIndex(); }
    /// Group 0 is the whole match. One that took no part gives the empty text, or -1.
    QString Match(int group) const { return match_.captured(group); }
    qsizetype MatchPos(int group) const { return match_.capturedStart(group); }
    qsizetype MatchLen(int group) const { return MatchPos(group) < 0 ? -1 : match_.capturedLength(group); }

    /// The pieces between the matches.
    QStringList Split(const QString& text) const;
    /// Replaces every match. With substitution, "$0" to "$9" stand for the groups.
    QString Replace(const QString& text, const QString& replacement, bool useSubstitution = false) const;

private:
    bool TakeNextMatch();

    QRegularExpression expression_;
    TRegExOptions options_;
    QRegularExpressionMatchIterator matches_;
    QRegularExpressionMatch match_;
};

inline TRegularExpression CreateRegularExpression(const QString& pattern) {
    return TRegularExpression(pattern);
}

} // namespace morvane
