/*
 * Answers questions about one statement from its text and from the action words, object kind and
 * name that are stored in it. IsDDL(), IsDML() and GetExecutionKind() rest on GetActionCaption(),
 * so they find nothing until an object kind is set, while IsSelect() reads the text alone. The
 * index, the statement before and the script text are asked of the parser.
 */
#include "sqltext/script/meta_statement.h"

#include "core/sql/sql_names.h"
#include "sqltext/script/statement_parser.h"

namespace morvane {

QString TMetaStatement::GetFlatText() const {
    QString flat;
    flat.reserve(text_.size());
    for (const QChar c : text_) {
        // A control character adds a blank only when none stands before it, so "SELECT\r\n1"
        // becomes "SELECT 1". Blanks of the text itself are all kept.
        if (c >= u' ')
            flat += c;
        else if (!flat.endsWith(u' '))
            flat += u' ';
    }
    return flat.trimmed();
}

void TMetaStatement::SetPositions(qint64 start, qint64 end) {
    startPosition_ = start;
    endPosition_ = end;
}

int TMetaStatement::GetIndex() const {
    return parser_ ? parser_->IndexOf(this) : -1;
}

TMetaStatement* TMetaStatement::GetPrevious() const {
    const int index = GetIndex();
    // An index above 0 also proves that there is a parser, as GetIndex() gives -1 without one.
    return index > 0 ? parser_->GetStatement(index - 1) : nullptr;
}

QString TMetaStatement::GetScriptText() const {
    return parser_ ? parser_->GetText() : QString();
}

QString TMetaStatement::GetActionCaption() const {
    if (objectKind_ == sokUnknown)
        return {};
    const QString words = actionText_.compare(u"INSERT", Qt::CaseInsensitive) == 0 ? "INSERT INTO" : actionText_;
    return words.left(1).toUpper() + words.mid(1).toLower();
}

void TMetaStatement::SetObjectName(const QString& name) {
    objectName_ = name;
    // Must come after the line above, since GetUnquotedName() reads objectName_.
    names_ = {GetUnquotedName()};
}

QString TMetaStatement::GetUnquotedName() const {
    return UnquoteQualifiedName(objectName_, GetOpenQuote(), GetCloseQuote());
}

bool TMetaStatement::IsSelect() const {
    return GetFlatText().startsWith(u"SELECT ", Qt::CaseInsensitive);
}

bool TMetaStatement::IsDML() const {
    static const QStringList kActions = {"INSERT INTO", "UPDATE", "DELETE FROM"};
    return kActions.contains(GetActionCaption(), Qt::CaseInsensitive);
}

bool TMetaStatement::IsDDL() const {
    static const QStringList kActions = {"CREATE", "ALTER", "RECREATE", "DROP"};
    return kActions.contains(GetActionCaption(), Qt::CaseInsensitive);
}

TExecutionKind TMetaStatement::GetExecutionKind() const {
    return CanExecute() && (IsDDL() || IsDML()) ? ekExecuteOnly : ekMayReturnRows;
}

} // namespace morvane
