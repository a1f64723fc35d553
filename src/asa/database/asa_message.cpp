/*
 * Loads user messages, proposes a number for a new one and writes its CREATE MESSAGE statement.
 * The number is held as the object's name, so it is parsed from text where it is compared and
 * checked for digits where it is written.
 */
#include "asa/database/asa_message.h"

#include "asa/sql/asa_literals.h"
#include "metadata/connection/eng_query.h"

namespace morvane {
namespace {

constexpr qint64 kFirstUserMessage = 20000;

} // namespace

const TKindFacts& TASAMessage::GetKindFacts() const {
    static const TKindFacts facts{
        .Display = &kMessageDisplay, .Keyword = "MESSAGE", .ListClass = TASAMessages::StaticClass};
    return facts;
}

void TASAMessage::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASAMessage*>(&source))
        text_ = other->text_;
}

void TASAMessage::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    // Text and user id come with the details only; a lighter refresh leaves both as they were.
    if (flags & rfDetails) {
        text_ = row.FieldByNameAsString("msg_text");
        userId_ = row.FieldByNameAsInteger("msg_uid");
    }
}

// Goes one past the highest number in use and leaves gaps alone: 20000 and 20005 give 20006. Names
// that are not numbers, and numbers below 20000, do not count.
void TASAMessage::AssignDefaultName() {
    // A name such as "Message01" is no number, which CREATE MESSAGE cannot take.
    qint64 number = kFirstUserMessage;
    if (const TNvObjectList* list = GetOwnerList())
        for (const TNvObject* each : list->Items()) {
            bool isNumber = false;
            const qint64 taken = each->GetName().toLongLong(&isNumber);
            if (each != this && isNumber && taken >= number)
                number = taken + 1;
        }
    SetName(QString::number(number));
}

QString TASAMessage::GetDisplayNameFor(int) const {
    // Statements address the message by its old name, whatever purpose is asked for. An empty name
    // passes the digit test and comes back unquoted.
    const QString name = GetOldName();
    return std::ranges::all_of(name, IsDigitChar) ? name : QuoteASAIdentifier(name);
}

QString TASAMessage::GenerateScript() const {
    return Terminated(Format("CREATE MESSAGE %s AS %s", GetDisplayNameFor(npPlain), QuoteASAString(text_)));
}

} // namespace morvane
