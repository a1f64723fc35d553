#include "core/text/regular_expression.h"

#include "core/text/strings.h"

namespace morvane {
namespace {

QString Substitute(QStringView replacement, const QRegularExpressionMatch& match) {
    QString result;
    for (qsizetype index = 0; index < replacement.size(); ++index) {
        if (replacement[index] == u'$' && index + 1 < replacement.size() && IsDigitChar(replacement[index + 1]))
            result += match.captured(replacement[++index].digitValue());
        else
            result += replacement[index];
    }
    return result;
}

} // namespace

TRegularExpression::TRegularExpression(const QString& pattern) : expression_(pattern) {
    SetOptions(TRegExOptions(reGreedy) | reSingleLine | reRussianRanges);
}

void TRegularExpression::SetOptions(TRegExOptions options) {
    options_ = options;
    QRegularExpression::PatternOptions engine;
    engine.setFlag(QRegularExpression::CaseInsensitiveOption, options.testFlag(reIgnoreCase));
    engine.setFlag(QRegularExpression::InvertedGreedinessOption, !options.testFlag(reGreedy));
    engine.setFlag(QRegularExpression::DotMatchesEverythingOption, options.testFlag(reSingleLine));
    engine.setFlag(QRegularExpression::MultilineOption, options.testFlag(reMultiLine));
    expression_.setPatternOptions(engine);
}

void TRegularExpression::Compile() const {
    if (expression_.pattern().isEmpty())
        throw ERegularExpressionError("The regular expression is empty");
    if (!expression_.isValid())
        throw ERegularExpressionError("Invalid regular expression: " + expression_.errorString());
}

bool TRegularExpression::Exec(const QString& text) {
    Compile();
    matches_ = expression_.globalMatch(text);
    return TakeNextMatch();
}

bool TRegularExpression::ExecNext() {
    if (!match_.hasMatch())
        throw ERegularExpressionError("There is no match to search on from");
    return TakeNextMatch();
}

QStringList TRegularExpression::Split(const QString& text) const {
    Compile();
    return text.split(expression_);
}

QString TRegularExpression::Replace(const QString& text, const QString& replacement, bool useSubstitution) const {
    Compile();
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : expression_.globalMatch(text)) {
        result += text.sliced(copied, match.capturedStart() - copied);
        result += useSubstitution ? Substitute(replacement, match) : replacement;
        copied = match.capturedEnd();
    }
    return result + text.sliced(copied);
}

bool TRegularExpression::TakeNextMatch() {
    match_ = matches_.hasNext() ? matches_.next() : QRegularExpressionMatch();
    return match_.hasMatch();
}

} // namespace morvane
