/*
 * Builds the rows that the property frames of the SQL Anywhere kinds add to the common ones. A
 * typical row pairs a getter, which reads the edited object when called, with a setter that writes
 * straight back to it, so the object must outlive its rows. Where the object can refuse a change,
 * as with the file name of a dbspace, the same test both disables the row and guards its setter.
 * The sequence frame also checks the typed texts against one another, and the function frame
 * brings size and precision back in step after an edit of the return type.
 */
#include "object_editors/asa/asa_small_frames.h"

#include "asa/database/asa_dbspace.h"
#include "asa/database/asa_message.h"
#include "asa/database/asa_variable.h"
#include "asa/remote/asa_remote_login.h"
#include "asa/remote/asa_remote_server.h"
#include "asa/remote/asa_remote_table.h"
#include "asa/routines/asa_routine.h"
#include "asa/security/asa_login_mapping.h"
#include "asa/tables/asa_view.h"
#include "core/localization/localizer.h"
#include "metadata/database/database.h"
#include "metadata/properties/data_type.h"
#include "metadata/schema/generator.h"
#include "metadata/security/user.h"
#include "platform/text/format.h"
#include "widgets/property_grid.h"

namespace morvane {
namespace {

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

/// A text row over a getter and a setter of the object; the setter runs only while the row takes input.
template <class TOwner, class TValue, class TArgument>
TPropertyRow MemberRow(const QString& name, const QString& caption, TOwner& object, TValue (TOwner::*get)() const,
                       void (TOwner::*set)(TArgument), std::function<bool()> enabled = {}) {
    // Both lambdas hold the object by reference, while the setter keeps its own copy of the test.
    // That copy must be made here, before the test is moved into the row below.
    TPropertyRow row{name, caption, TRowKind::Text, [&object, get] { return QVariant::fromValue((object.*get)()); },
                     [&object, set, enabled](const QVariant& value) {
                         // An empty test means that the row takes input at any time. The decay
                         // turns an argument type such as const QString& into QString, which a
                         // QVariant can be converted to.
                         if (!enabled || enabled())
                             (object.*set)(value.value<std::decay_t<TArgument>>());
                     }};
    // A getter that returns bool turns the row into a check box. The choice is made at compile
    // time from the getter's type, so callers don't name a kind.
    if constexpr (std::is_same_v<std::decay_t<TValue>, bool>)
        row.Kind = TRowKind::Check;
    row.Enabled = std::move(enabled);
    return row;
}

/// A 64-bit number in a text row: a spin box cannot hold one. A text that is no number keeps the value.
TPropertyRow NumberRow(const QString& name, const QString& caption, TMetaGenerator& sequence,
                       qint64 (TMetaGenerator::*get)() const, void (TMetaGenerator::*set)(qint64)) {
    return {name, caption, TRowKind::Text, [&sequence, get] { return QString::number((sequence.*get)()); },
            [&sequence, set](const QVariant& text) {
                bool ok = false;
                // The conversion also fails for an empty text and for a number beyond 64 bits, and
                // the sequence then keeps what it had. The row can thus show a text that the
                // sequence does not hold, which is why GetRefusal reads the grid.
                const qint64 value = text.toString().trimmed().toLongLong(&ok);
                if (ok)
                    (sequence.*set)(value);
            }};
}

/// The captions of a sequence's rows, which its refusals name too.
QString GeneratorCaption(const char* row) {
    // The table holds keys and default texts rather than finished captions, so the lookup runs
    // anew on each call. The row must be one of those listed, because any other name yields a pair
    // of null pointers.
    static const QHash<QString, std::pair<const char*, const char*>> captions{
        {"vrValue", {"langValue", "Value"}},
        {"vrIncrement", {"langIncrementBy", "Increment by"}},
        {"vrMinValue", {"langMinimumValue", "Minimum value"}},
        {"vrMaxValue", {"langMaximumValue", "Maximum value"}},
        {"vrCacheSize", {"langCacheSize", "Cache size"}},
    };
    const auto [key, caption] = captions.value(row);
    return Lang(key, caption);
}

// Takes the row by value, so a caller can build it in place and pass the result straight on to the
// list. Whatever setter or test the row came with is replaced.
TPropertyRow ReadOnly(TPropertyRow row) {
    row.Set = {};
    row.Enabled = [] { return false; };
    return row;
}

} // namespace

void AddViewRows(TASAView& view, std::vector<TPropertyRow>& rows) {
    // The cast to the base class is needed for template deduction: the member pointers belong to
    // TMetaView, and a TASAView argument would give TOwner two different types.
    rows.push_back(MemberRow("vrWithCheckOption", Lang("langWithCheckOption", "With check option"),
                             static_cast<TMetaView&>(view), &TMetaView::GetCheckOption, &TMetaView::SetCheckOption,
                             [&view] { return view.CanChangeCheckOption(); }));
}

void AddMViewRows(TASAMView& view, std::vector<TPropertyRow>& rows) {
    rows.push_back(MemberRow("vrUseInOptimiztion", Lang("langUseInOptimiztion", "Use in optimiztion"), view,
                             &TASAMView::GetUseInOptimization, &TASAMView::SetUseInOptimization));
    // A view that is still being created gets no row for the refresh time. An existing view
    // without such a time shows an empty text.
    if (!view.IsNew()) {
        rows.push_back(ReadOnly(
            {"vrLastTimeRefreshed", Lang("langLastTimeRefreshed", "Last time refreshed"), TRowKind::Text,
             [&view] { return view.GetLastRefreshed() ? TValue(*view.GetLastRefreshed()).ToText() : QString(); }}));
    }
}

void AddTablespaceRows(TASATablespace& dbspace, std::vector<TPropertyRow>& rows) {
    rows.push_back({"vrFileName", Lang("langFileName", "FileName"), TRowKind::Text,
                    [&dbspace] { return dbspace.GetFileName(); },
                    [&dbspace](const QVariant& name) {
                        // The test runs again at the moment of writing, so a value that arrives
                        // while the file name is fixed is dropped.
                        if (dbspace.CanChangeFileName())
                            dbspace.SetFileName(name.toString().trimmed());
                    }});
    // This must directly follow the push_back, since it changes whichever row is last.
    rows.back().Enabled = [&dbspace] { return dbspace.CanChangeFileName(); };
}

void AddLoginMappingRows(TASALoginMapping& mapping, std::vector<TPropertyRow>& rows) {
    // The names are gathered once, when the rows are built. Without a database or its user list
    // the choice is empty, but a name can still be typed because the row is an editable choice.
    QStringList users;
    if (const TMetaDatabase* database = mapping.GetDatabase(); database && database->GetUsers())
        users = database->GetUsers()->GetNames();
    rows.push_back({"vrMappedToUserName", Lang("langMappedToUserName", "Mapped to user name"), TRowKind::EditableChoice,
                    [&mapping] { return mapping.GetMappedUser(); },
                    [&mapping](const QVariant& user) { mapping.SetMappedUser(user.toString().trimmed()); }, users});
    // The row's value is a position in the list of type names and is cast directly to
    // TASALoginType, so the names must stay in the order of the enumerators.
    rows.push_back({"vrLoginMappingType", Lang("langLoginMappingType", "Login mapping type"), TRowKind::Choice,
                    [&mapping] { return int(mapping.GetMappingType()); },
                    [&mapping](const QVariant& index) {
                        if (mapping.CanChangeMappingType())
                            mapping.SetMappingType(TASALoginType(index.toInt()));
                    },
                    TASALoginMapping::GetMappingTypeNames()});
    rows.back().Enabled = [&mapping] { return mapping.CanChangeMappingType(); };
}

void TfrmASALoginMappingProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    // The inherited rows have to be there first, because the user row among them is then exchanged
    // for a picker.
    TfrmASAObjectRows::AddAdditionalRows(rows);
    // For an object of another class no user row was added, and the search ends without a match.
    // Otherwise the row is overwritten in place, which keeps its position, name, caption, getter
    // and setter while changing how the user is chosen.
    const auto user = std::ranges::find(rows, QString("vrMappedToUserName"), &TPropertyRow::Name);
    if (user == rows.end())
        return;
    *user = ObjectPickerRow(user->Name, user->Caption, user->Get, user->Set, {TMetaUser::StaticClass()},
                            [](const TNvObject& object) { return object.GetName(); });
}

// The user is trimmed before the test, as the row's setter does, so a name made only of spaces
// counts as missing.
bool TfrmASALoginMappingProperties::IsValid() const {
    return TfrmObjectProperties::IsValid() && !Grid().Value("vrMappedToUserName").toString().trimmed().isEmpty();
}

void AddMessageRows(TASAMessage& message, std::vector<TPropertyRow>& rows) {
    // The name of the message serves as its UID and can only be read here; the text below stays
    // editable.
    rows.push_back(ReadOnly({"vrMessageUid", Lang("langMesageUID", "Mesage UID"), TRowKind::Text,
                             [&message] { return message.GetName(); }}));
    rows.push_back(MemberRow("vrMessageText", Lang("langMessageText", "Message text"), message,
                             &TASAMessage::GetMessageText, &TASAMessage::SetMessageText));
}

void AddRemoteServerRows(TASARemoteServer& server, std::vector<TPropertyRow>& rows) {
    // The rows below share this test by copy. It asks the server on each call, so the answer
    // follows the server's current state.
    const auto whileNew = [&server] { return server.CanChangeSettings(); };
    const QStringList classes = TASARemoteServer::GetServerClassNames();
    // A class that is not in the list gives the index -1, which is shown as entry 0; reading it
    // does not change the server. The explicit int lets the literal 0 and Qt's index type be
    // compared as one type.
    rows.push_back({"vrRemoteServerType", Lang("langRemoteServerType", "Remote server type"), TRowKind::Choice,
                    [&server, classes] { return std::max<int>(0, classes.indexOf(server.GetServerClass(), 0)); },
                    [&server, classes](const QVariant& index) {
                        if (server.CanChangeSettings())
                            server.SetServerClass(classes.value(index.toInt()));
                    },
                    classes});
    rows.back().Enabled = whileNew;
    rows.push_back(MemberRow("vrConnectionInformation", Lang("langConnectionInformation", "Connection information"),
                             server, &TASARemoteServer::GetConnectionInfo, &TASARemoteServer::SetConnectionInfo,
                             whileNew));
    rows.push_back(MemberRow("vrReadonly", Lang("langReadonly", "Readonly"), server, &TASARemoteServer::IsReadOnly,
                             &TASARemoteServer::SetReadOnly, whileNew));
}

void AddRemoteTableRows(TASARemoteTable& table, std::vector<TPropertyRow>& rows) {
    rows.push_back(MemberRow("vrLocationString", Lang("langLocationString", "Location string"), table,
                             &TASARemoteTable::GetLocation, &TASARemoteTable::SetLocation));
}

void AddRemoteLoginRows(TASARemoteLogin& login, std::vector<TPropertyRow>& rows) {
    rows.push_back({"vrRemoteUserName", Lang("langRemoteUserName", "Remote user name"), TRowKind::Text,
                    [&login] { return login.GetRemoteUserName(); },
                    [&login](const QVariant& name) {
                        // Guarded like the file name of a dbspace: the name is written, without
                        // surrounding spaces, only while the login allows it.
                        if (login.CanChangeRemoteUser())
                            login.SetRemoteUserName(name.toString().trimmed());
                    }});
    rows.back().Enabled = [&login] { return login.CanChangeRemoteUser(); };
}

void AddVariableRows(TASAVariable& variable, std::vector<TPropertyRow>& rows) {
    // The text is handed to TValue untrimmed, unlike the names in other rows, since spaces may be
    // part of a variable's value.
    rows.push_back({"vrValue", Lang("langValue", "Value"), TRowKind::Text,
                    [&variable] { return variable.GetValueText(); },
                    [&variable](const QVariant& text) { variable.SetValue(TValue(text.toString())); }});
}

void AddGeneratorRows(TMetaGenerator& sequence, std::vector<TPropertyRow>& rows) {
    // Each number is stored by itself as soon as it parses, without regard to the others. Whether
    // start, minimum and maximum fit together is left to GetRefusal, so they can be changed in any
    // order.
    rows.push_back(NumberRow("vrValue", GeneratorCaption("vrValue"), sequence, &TMetaGenerator::GetStartValue,
                             &TMetaGenerator::SetStartValue));
    rows.push_back(NumberRow("vrIncrement", GeneratorCaption("vrIncrement"), sequence, &TMetaGenerator::GetIncrement,
                             &TMetaGenerator::SetIncrement));
    rows.push_back(NumberRow("vrMinValue", GeneratorCaption("vrMinValue"), sequence, &TMetaGenerator::GetMinValue,
                             &TMetaGenerator::SetMinValue));
    rows.push_back(NumberRow("vrMaxValue", GeneratorCaption("vrMaxValue"), sequence, &TMetaGenerator::GetMaxValue,
                             &TMetaGenerator::SetMaxValue));
    // An empty cache size means NO CACHE.
    rows.push_back({"vrCacheSize", GeneratorCaption("vrCacheSize"), TRowKind::Text,
                    [&sequence] { return sequence.GetNoCache() ? QString() : QString::number(sequence.GetCache()); },
                    [&sequence](const QVariant& text) {
                        bool ok = false;
                        const int cache = text.toString().trimmed().toInt(&ok);
                        // With "20" the cache becomes 20 and NO CACHE is switched off. With "0" or
                        // "abc" the stored size stays, yet NO CACHE is still switched off because
                        // the text is not empty. An empty text leaves the size alone and switches
                        // NO CACHE on.
                        if (ok && cache > 0)
                            sequence.SetCache(cache);
                        sequence.SetNoCache(text.toString().trimmed().isEmpty());
                    }});
    rows.push_back(MemberRow("vrCycle", Lang("langCycle", "Cycle"), sequence, &TMetaGenerator::GetCycle,
                             &TMetaGenerator::SetCycle));
}

// Works on the texts in the grid, not on the sequence, because the setters silently skip what they
// cannot parse and the sequence would still show its former numbers. The first failed rule decides
// the message; an empty result means that no rule failed.
QString TfrmASAGeneratorProperties::GetRefusal() const {
    const TPropertyGrid& grid = Grid();
    const auto number = [&grid](const char* row, qint64& value) {
        bool ok = false;
        value = grid.Value(row).toString().trimmed().toLongLong(&ok);
        return ok;
    };
    // A message text takes two arguments in this order: the caption of the row, then the text
    // typed there.
    const auto refusal = [&grid](const char* row, const char* key, const char* text) {
        return Format(Lang(key, text), GeneratorCaption(row), grid.Value(row).toString().trimmed());
    };
    qint64 start = 0;
    qint64 increment = 0;
    qint64 minimum = 0;
    qint64 maximum = 0;
    // The pointers let one loop fill the four variables. All of them must have parsed before the
    // comparisons below mean anything; an empty text is refused here too.
    for (const auto& [row, value] : {std::pair{"vrValue", &start}, std::pair{"vrIncrement", &increment},
                                     std::pair{"vrMinValue", &minimum}, std::pair{"vrMaxValue", &maximum}}) {
        if (!number(row, *value))
            return refusal(row, "langNotAWholeNumber", "%s: \"%s\" is not a whole number.");
    }
    // A negative increment passes, as only zero leaves a sequence standing still.
    if (increment == 0)
        return refusal("vrIncrement", "langIncrementZero", "%s: %s would never change the value.");
    // Equal limits are accepted. This has to come before the range test, which could not be met by
    // any start value if the limits were reversed.
    if (minimum > maximum)
        return refusal("vrMinValue", "langMinimumAboveMaximum", "%s: %s is above the maximum value.");
    // Both limits belong to the range: with 1 and 100, the start values 1 and 100 pass while 0 and
    // 101 are refused.
    if (start < minimum || start > maximum)
        return refusal("vrValue", "langStartOutOfRange", "%s: %s lies outside the minimum and maximum values.");
    // An empty cache size means NO CACHE; any other must be a count of values.
    if (const QString cache = grid.Value("vrCacheSize").toString().trimmed(); !cache.isEmpty()) {
        bool ok = false;
        // The size must fit an int as well, so "3000000000" is refused just like "0" or "2.5".
        if (const int count = cache.toInt(&ok); !ok || count <= 0)
            return refusal("vrCacheSize", "langCacheNotACount",
                           "%s: \"%s\" is not a number of values above 0; leave it empty for no cache.");
    }
    return {};
}

// Gives null when the edited object is not a function. AddAdditionalRows handles that case, while
// the methods that change the return type use the result directly and need a function.
TASAFunction* TfrmASAFunctionProperties::GetFunction() const {
    return dynamic_cast<TASAFunction*>(Object());
}

void TfrmASAFunctionProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    TASAFunction* function = GetFunction();
    if (!function)
        return;
    // The row lambdas keep this reference, so the function must hold on to the same return type
    // object for as long as the rows exist.
    TMetaDataType& type = *function->GetReturnType();
    // A newly chosen type is stored by RowEdited through SetReturnTypeName, which refreshes the
    // two rows below as well.
    rows.push_back(TypePickerRow(
        "vrReturnDataType", Lang("langReturnDataType", "Return data type"), [&type] { return type.GetName(); }, {},
        function->ClassType()));
    // The rule of parameters: a return value of a domain can take another domain or a type of the dialect.
    rows.back().Enabled = [&type] { return type.CanRename(); };
    TPropertyRow size{"vrReturnDataTypeSize", Lang("langSize", "Size"), TRowKind::Integer,
                      [&type] { return type.GetSize(); },
                      [&type](const QVariant& value) { type.SetSize(value.toInt()); }};
    size.Minimum = 0;
    // The test is asked of the current type, so the row opens or closes for input when the return
    // type changes. The precision row works the same way.
    size.Enabled = [&type] { return type.HasEditableSize(); };
    rows.push_back(std::move(size));
    TPropertyRow precision{"vrReturnDataTypePrecision", Lang("langPrecision", "Precision"), TRowKind::Integer,
                           [&type] { return type.GetScale(); },
                           [&type](const QVariant& value) { type.SetScale(value.toInt()); }};
    precision.Minimum = 0;
    precision.Enabled = [&type] { return type.HasEditableScale(); };
    rows.push_back(std::move(precision));
}

// Hands over the remembered precision, so that one cut down by a small size can come back when the
// size grows. The precision row is then rewritten from the type, which may have settled on another
// value.
void TfrmASAFunctionProperties::SetReturnSize(int size) {
    TMetaDataType& type = *GetFunction()->GetReturnType();
    ResizeKeepingScale(type, size, wantedScale_);
    Grid().SetValue("vrReturnDataTypePrecision", type.GetScale());
}

void TfrmASAFunctionProperties::SetReturnScale(int scale) {
    TMetaDataType& type = *GetFunction()->GetReturnType();
    // The typed precision is remembered before ResetSizes can change it. If 6 is typed and the
    // type settles on 4, the row is set to 4 while 6 remains the wanted value for a later change
    // of size.
    wantedScale_ = scale;
    type.SetScale(scale);
    type.ResetSizes();
    if (type.GetScale() != scale)
        Grid().SetValue("vrReturnDataTypePrecision", type.GetScale());
}

// Routes an edit to the method that also updates the dependent rows; the name of any other row
// falls through without effect.
void TfrmASAFunctionProperties::RowEdited(const QString& name) {
    if (name == u"vrReturnDataType")
        SetReturnTypeName(Grid().Value(name).toString());
    else if (name == u"vrReturnDataTypeSize")
        SetReturnSize(Grid().Value(name).toInt());
    else if (name == u"vrReturnDataTypePrecision")
        SetReturnScale(Grid().Value(name).toInt());
}

void TfrmASAFunctionProperties::SetReturnTypeName(const QString& name) {
    TMetaDataType& type = *GetFunction()->GetReturnType();
    // An empty name or the present one, in whatever case, ends here. Without this, picking the
    // same type again would reset its size and precision.
    if (name.trimmed().isEmpty() || name.trimmed().compare(type.GetName(), Qt::CaseInsensitive) == 0)
        return;
    // The type has to be set first, because the sizes are reset for the type that is then in
    // place.
    type.SetTypeText(name.trimmed());
    type.ResetSizes();
    // The remembered precision belonged to the former type and must not return when the new type
    // is resized.
    wantedScale_.reset();
    // Size and precision take input as the new type's rules say.
    Grid().SetValue("vrReturnDataTypeSize", type.GetSize());
    Grid().SetValue("vrReturnDataTypePrecision", type.GetScale());
}

} // namespace morvane
