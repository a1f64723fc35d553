/*
 * Works out completion entries and parameter hints by reading backwards from the caret and looking
 * the names up in the database's metadata. For completion, the word being typed is dropped, and a
 * dot before it decides between listing everything and resolving the qualifier as a schema, a
 * table or an alias. Fields and parameters that are not loaded yet are fetched on the way, so a
 * request can change the metadata objects. When an entry is accepted, its kind decides whether its
 * case is adjusted or its name is quoted.
 */
#include "editor/sql/sql_completion.h"

#include "core/localization/localizer.h"
#include "core/sql/sql_completion.h"
#include "core/sql/sql_names.h"
#include "core/text/strings.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/saved_query.h"
#include "metadata/routines/routine.h"
#include "metadata/tables/field_container.h"
#include "platform/text/format.h"
#include "settings/editor_model/dialect.h"
#include "settings/editor_model/editor_settings.h"

namespace morvane {
namespace {

using enum TCompletionKind;

/// Takes the word off the end of the text. A quoted name may hold delimiters; the equals sign, the double quote and
/// the square brackets are none.
QString TakeLastWord(QStringView& text) {
    // With "SELECT a.na" the scan stops after the dot, returns "na" and leaves "SELECT a." in the
    // caller's view. Text that ends in a delimiter gives an empty word and stays as it is. The
    // scan runs only when OpeningQuotePos reports no position.
    constexpr QStringView kDelimiters = u".:;,+-<>/*%^()|&~@#$\\{}!?' \t\n\r";
    qsizetype start = OpeningQuotePos(text);
    if (start < 0) {
        for (start = text.size(); start > 0 && !kDelimiters.contains(text[start - 1]);)
            --start;
    }
    const QString word = text.sliced(start).toString();
    text.truncate(start);
    return word;
}

// Removes one dot at most, so that calls can alternate with TakeLastWord to walk back through a
// qualified name.
bool TakeDot(QStringView& text) {
    const bool found = text.endsWith(u'.');
    text.chop(found ? 1 : 0);
    return found;
}

void AddWords(TCompletionList& list, TCompletionKind kind, const QStringList& words, const QString& description) {
    for (const QString& word : words)
        list.Items.append({kind, word, description});
}

// Visits only the container's own enabled objects and does not descend into them, so the contents
// of schemas need a call for each schema. Saved queries are left out.
void ForEachObjectIn(const TMetaObject& container, const std::function<void(const TMetaObject&)>& visit) {
    for (const TMetaObjectList* objects : container.GetChildMetaLists()) {
        if (dynamic_cast<const TMetaQueries*>(objects))
            continue;
        for (const TMetaObject* object : objects->GetOwnItems()) {
            if (object->IsEnabled())
                visit(*object);
        }
    }
}

// A dot may stand inside a name, so the name is quoted part by part here, where the parts are still known.
void AddObject(TCompletionList& list, const TMetaObject& object, const TMetaDatabase& database,
               const QString& schema = {}) {
    // The caption shows the plain name, while Text carries the quoted one. For an object "a.b" in
    // schema "hr" the caption is "hr.a.b", from which the parts could no longer be recovered.
    const QString name = object.GetName();
    const QString quoted = database.QuoteNamePart(name);
    list.Items.append({Object,
                       schema.isEmpty() ? name : schema + u'.' + name,
                       object.GetDescriptionText(acClassCaption),
                       {},
                       schema.isEmpty() ? quoted : database.QuoteNamePart(schema) + u'.' + quoted});
}

void AddDatabaseObjects(TCompletionList& list, const TMetaDatabase& database) {
    ForEachObjectIn(database, [&](const TMetaObject& object) { AddObject(list, object, database); });
    if (!database.QualifyByNameSpace())
        return;
    for (const TMetaNameSpace* schema : database.GetNameSpaces()->Items()) {
        // Objects of the default schema are listed twice, as "hr.emp" and as "emp", so that either
        // spelling can be completed.
        const bool isDefault = SameText(schema->GetName(), database.GetDefaultSchemaName());
        ForEachObjectIn(*schema, [&](const TMetaObject& object) {
            AddObject(list, object, database, schema->GetName());
            if (isDefault)
                AddObject(list, object, database);
        });
    }
}

// Without a dialect the words are missing, and without a database the objects are; neither keeps
// the other from being listed.
TCompletionList ListEverything(const TMetaDatabase* database) {
    TCompletionList list = {"All database objects and SQL keywords"};
    if (const TDBACoreClassManager* dialect = FindDialect()) {
        AddWords(list, Keyword, dialect->GetReservedWords(), LookupLangString("langKeyword", "Keyword"));
        AddWords(list, Function, dialect->GetFunctionNames(), LookupLangString("langFunction", "Function"));
        AddWords(list, DataType, dialect->GetDataTypeNames(), LookupLangString("langType", "Type"));
    }
    if (database)
        AddDatabaseObjects(list, *database);
    return list;
}

TCompletionList ListObjects(const TMetaNameSpace& schema, const TMetaDatabase& database) {
    TCompletionList list = {Format("Objects of schema %s", schema.GetDisplayName())};
    // No schema is passed on, because it already stands before the dot in the text.
    ForEachObjectIn(schema, [&](const TMetaObject& object) { AddObject(list, object, database); });
    return list;
}

TCompletionList ListFields(TMetaFieldContainer* table) {
    if (!table)
        return {};
    // Loads the fields the first time they are asked for; later requests find them loaded.
    if (!table->GetFields()->IsLoaded())
        table->RefreshFields(rfDetails);
    TCompletionList list = {Format("Fields of table %s", table->GetDisplayName())};
    for (const TMetaField* field : table->GetFields()->Items())
        list.Items.append(
            {Field, field->GetName(), field->GetDescriptionText(acClassCaption), field->GetDataTypeText()});
    return list;
}

/// One part of a name as typed, as the catalog holds it: a quote written twice inside the quotes is one.
QString NamePart(const TMetaDatabase& database, const QString& typed) {
    // Takes the first character of each quote string, so neither may be empty.
    return UnquoteIdentifier(typed, database.GetIdentifierQuoteOpen().front(),
                             database.GetIdentifierQuoteClose().front());
}

TMetaNameSpace* FindSchema(const TMetaDatabase& database, const QString& name) {
    return database.QualifyByNameSpace() ? database.GetNameSpaces()->FindObject(NamePart(database, name)) : nullptr;
}

/// A name without a schema may belong to any.
TMetaFieldContainer* FindTableOrView(const TMetaDatabase& database, const QString& name) {
    if (name.isEmpty())
        return nullptr;
    // The database gets the name as typed, whereas the schemas are searched for the unquoted name.
    // When several schemas have a match, the first in list order wins.
    if (TMetaFieldContainer* found = database.AsFieldContainer(name))
        return found;
    for (const TMetaNameSpace* schema : database.GetNameSpaces()->Items()) {
        if (TMetaFieldContainer* found = schema->FindTableOrView(NamePart(database, name)))
            return found;
    }
    return nullptr;
}

TMetaFieldContainer* FindByAlias(const TMetaDatabase& database, const QString& alias, const QString& text,
                                 qsizetype caret) {
    const QString quotes = database.GetIdentifierQuoteOpen() + database.GetIdentifierQuoteClose();
    return FindTableOrView(database, FindTableByAlias(text, alias, caret, quotes, database.GetWordDelimiters()));
}

} // namespace

TCompletionList BuildCompletionList(const QString& text, qsizetype caret, TMetaDatabase* database,
                                    const TQualifierHandler& onQualifier) {
    QStringView before = QStringView(text).first(caret);
    // The word being typed is discarded, so the list is the same whatever its letters are; only
    // what stands before it counts.
    TakeLastWord(before);
    if (!database || !TakeDot(before))
        return ListEverything(database);

    const QString qualifier = TakeLastWord(before);
    TCompletionList list;
    if (onQualifier)
        onQualifier(qualifier, list);
    // Items from the handler take precedence over the metadata. A dot with no word before it gives
    // an empty list rather than everything.
    if (!list.Items.isEmpty() || qualifier.isEmpty())
        return list;
    // For "hr.emp.na" the qualifier is "emp" and the word before it "hr", so the fields of emp in
    // hr are listed. An unknown schema ends in an empty list; aliases are not tried for a two-part
    // name.
    if (TakeDot(before)) {
        const TMetaNameSpace* schema = FindSchema(*database, TakeLastWord(before));
        return ListFields(schema ? schema->FindTableOrView(NamePart(*database, qualifier)) : nullptr);
    }
    // A schema hides a table of the same name, and a table in turn hides an alias.
    if (const TMetaNameSpace* schema = FindSchema(*database, qualifier))
        return ListObjects(*schema, *database);
    TMetaFieldContainer* table = FindTableOrView(*database, qualifier);
    return ListFields(table ? table : FindByAlias(*database, qualifier, text, caret));
}

QString AdjustAcceptedWord(const TCodeCompletionItem& item, const TMetaDatabase* database) {
    // Comes before the test of Text, so keywords and types are inserted from their caption even if
    // Text is set.
    if (item.Kind == Keyword || item.Kind == DataType)
        return GetEditorOptions().CodeInsight()->ApplyCodeCase(item.Caption);
    if (!item.Text.isEmpty())
        return item.Text;
    if (!database || item.Kind == Function)
        return item.Caption;
    // A field name is quoted as one part, so a dot inside it does not split it.
    return item.Kind == Field ? database->QuoteNamePart(item.Caption) : database->QuoteIdentifier(item.Caption);
}

TParameterHint BuildParameterHint(const QString& text, qsizetype caret, TMetaDatabase& database) {
    const std::optional<TCallContext> call = FindCallContext(text, caret, database.GetIdentifierQuoteOpen().front(),
                                                             database.GetIdentifierQuoteClose().front());
    if (!call)
        return {};
    // For "hr.raise" the dot is at 2, which gives the name "raise" and the qualifier "hr". Without
    // a dot the index is -1: mid(0) keeps the whole name, and the maximum turns the length into 0,
    // since left() with a negative length would return the whole name as qualifier.
    const qsizetype dot = call->Name.indexOf(u'.');
    TMetaObject* object = database.FindObject(call->Name.mid(dot + 1), call->Name.left(std::max<qsizetype>(dot, 0)));
    // Also null when no object was found, so one test covers unknown names and objects that take
    // no parameters.
    auto* routine = dynamic_cast<IParameterContainer*>(object);
    if (!routine)
        return {};
    if (!routine->GetParameters()->IsLoaded())
        routine->RefreshParameters(rfDetails);

    TParameterHint hint = {.Description = object->GetComment(), .CurrentParam = call->ArgIndex};
    for (const TMetaParameter* parameter : routine->GetParameters()->Items())
        hint.Parameters.append(
            {parameter->GetName(), parameter->GetDataTypeText(), parameter->GetScope()->GetValueText()});
    // Other routines keep an empty result type.
    if (const auto* function = dynamic_cast<const TMetaFunction*>(object))
        hint.ResultType = function->GetReturnTypeText();
    return hint;
}

} // namespace morvane
