/*
 * Shows the options with which a SQL Anywhere database is made, and takes edits while the database
 * is new. AttachObject copies the options into mediator_, and the rows that AddAdditionalRows
 * builds are bound by reference to that copy. After each edit RowEdited stores the grid into the
 * copy, from which UpdateControlStates derives what shows and what takes input. IsValid and
 * ApplyToObject ask the copy for a refusal. ApplyToObject alone writes the options back, in one
 * assignment, and leaves an existing database as it is.
 */
#include "object_editors/asa/asa_database_properties.h"

#include "asa/database/asa_collations.h"
#include "asa/database/asa_database.h"
#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "gui/frames/titles.h"
#include "gui/manager/behaviour_manager.h"
#include "gui/manager/form_manager.h"
#include "widgets/guard.h"
#include "widgets/property_grid.h"

namespace morvane {
namespace {

// The row writes through the reference it is given, so the option must live at least as long as
// the row. The items have to stand in the order of the enum's values, because a choice is stored
// as an index.
template <class TEnum>
TPropertyRow EnumRow(const QString& name, const QString& caption, TEnum& value, const QStringList& items) {
    return ChoiceRow(name, caption, value, items);
}

/// A collation row shows labels, and keeps codes. Its first, empty item leaves the choice to the server.
TPropertyRow CollationRow(const QString& name, const QString& caption, QString& code, const TCollationList& list) {
    // The empty item shifts the list by one: the first label of the list stands at index 1. A
    // label that is not found gives -1, which the getter raises to 0, the empty item. The list is
    // captured by reference and has to outlive the row; the labels are copied.
    const QStringList labels = QStringList{QString()} + list.Labels();
    return {name,
            caption,
            TRowKind::Choice,
            [&code, &list, labels] { return std::max<int>(0, labels.indexOf(list.LabelFromCode(code))); },
            [&code, &list, labels](const QVariant& index) {
                code = index.toInt() > 0 ? list.CodeFromLabel(labels.value(index.toInt())) : QString();
            },
            labels};
}

/// A choice that shows no item while the encryption type does not use it, so that none seems to apply.
TPropertyRow UsedOnlyWhen(TPropertyRow row, std::function<bool()> used) {
    // The original getter is moved into a capture of its own, so that the new one can call it
    // without calling itself.
    row.Get = [get = row.Get, used] { return used() ? get() : QVariant(-1); };
    // An index of -1 means that the row showed nothing, not that the user chose nothing. Ignoring
    // it keeps the earlier choice: with the type switched from Strong to Off and back, the
    // algorithm is the one chosen before.
    row.Set = [set = row.Set](const QVariant& index) {
        if (index.toInt() >= 0)
            set(index);
    };
    return row;
}

// The getter and setter stay those of a text row; the kind alone changes, so the value is stored
// as plain text in the working copy.
TPropertyRow PasswordRow(const QString& name, const QString& caption, QString& value) {
    TPropertyRow row = TextRow(name, caption, value);
    row.Kind = TRowKind::Password;
    return row;
}

/// The rows that stand only while the database is still to be created.
constexpr const char* kCreationOnlyRows[] = {
    "vcDBAUser",           "vrDBAUserName", "vrDBAPassword",   "vrDBAPasswordConfirm", "vrPreallocationSize",
    "vrPreallocationUnit", "vrEncKey",      "vrEncKeyConfirm", "vrASECompatible"};

} // namespace

// The first reason found is the one returned, so the order of the tests decides what the user
// reads. With strong encryption, a key without its confirmation is told that the entries differ,
// while a confirmation without a key is told that a key is needed.
QString TASADatabaseMediator::GetRefusal() const {
    // The stored key is kept when both rows are empty. Text in the confirmation row alone means
    // that a new key was begun, and the old one no longer satisfies the test below.
    const bool keeps = KeyKept && Options.EncryptionKey.isEmpty() && KeyConfirmation.isEmpty();
    if (Options.EncryptionType == TASAEncryptionType::Strong && Options.EncryptionKey.isEmpty() && !keeps)
        return LookupLangString("langStrongEncryptionNeedsKey", "Strong encryption needs an encryption key.");
    if (Options.EncryptionType == TASAEncryptionType::Strong && !keeps && Options.EncryptionKey != KeyConfirmation)
        return LookupLangString("langEncryptionKeysDiffer", "The two entries of the encryption key differ.");
    // Without a user name the passwords are not compared: their rows are disabled then, and
    // ApplyToObject drops the password.
    if (!Options.DBAUser.isEmpty() && Options.DBAPassword != PasswordConfirmation)
        return LookupLangString("langDAVPasswordsDiffer", "The two entries of the DAV password differ.");
    return {};
}

// Null when the frame holds no object or one of another class; IsCreating and UpdateControlStates
// rely on that null.
TASADatabase* TfrmASADatabaseProperties::GetASADatabase() const {
    return dynamic_cast<TASADatabase*>(Object());
}

bool TfrmASADatabaseProperties::IsCreating() const {
    // A database that is only disconnected exists all the same: its file keeps the options it was made with.
    const TASADatabase* database = GetASADatabase();
    return database && database->IsNew();
}

// Fills the working copy before the base class attaches, so that rows loaded from then on read the
// options of this object and not those of the one before. KeyKept has to be taken before the key
// is emptied, or a stored key would count as missing. Assigning to mediator_ replaces its contents
// in place, so references that rows hold into it stay valid.
void TfrmASADatabaseProperties::AttachObject() {
    // Connecting reads a database's lists but not its own row, which holds these options; the first window that
    // shows them reads it.
    if (TASADatabase* database = GetASADatabase(); database->IsConnected() && !database->IsFullyLoaded())
        RunGuarded([database] { GetFormManager().GetBehaviourManager().RefreshObject(*database); });
    // The password that the object holds was typed twice when it was stored: its confirmation stands as well.
    mediator_ = {GetASADatabase()->Options, {}, GetASADatabase()->Options.DBAPassword};
    // A key is never shown again, not even the one that was typed before; left empty, the rows keep it.
    mediator_.KeyKept = !mediator_.Options.EncryptionKey.isEmpty();
    mediator_.Options.EncryptionKey.clear();
    TfrmObjectProperties::AttachObject();
}

// The names given here are the keys by which UpdateControlStates and kCreationOnlyRows find the
// rows, so a renamed row has to be renamed there too. The setters write to the working copy, not
// to the database.
void TfrmASADatabaseProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    TASADatabaseOptions& options = mediator_.Options;
    // A category gets a name of its own so that it can be hidden as a whole, as vcDBAUser is for
    // an existing database.
    const auto category = [](const QString& name, const QString& caption) {
        TPropertyRow row = CategoryRow(caption);
        row.Name = name;
        return row;
    };
    const auto lang = [](const char* key, const char* text) { return LookupLangString(key, text); };
    rows.push_back(TextRow("vrDatabaseFile", lang("langDatabaseFile", "Database file"), options.DatabaseFile));
    rows.push_back(category("vcTransactionLogFiles", lang("langTransactionLogFiles", "Transaction log files")));
    rows.push_back(TextRow("vrTransactionLog", lang("langTransactionLog", "Transaction log"), options.TransactionLog));
    rows.push_back(TextRow("vrMirrorTransactionLog", lang("langMirrorTransactionLog", "Mirror transaction log"),
                           options.LogMirror));
    rows.push_back(category("vcEncryption", lang("langEncryption", "Encryption")));
    rows.push_back(EnumRow("vrEncryptionType", lang("langEncryptionType", "Encryption type"), options.EncryptionType,
                           TASADatabaseOptions::GetEncryptionTypeNames()));
    // The algorithm applies to strong encryption, the target below to every type but Off. Under a
    // type that is neither, the target therefore shows its choice while the algorithm shows none.
    rows.push_back(
        UsedOnlyWhen(EnumRow("vrEncAlgorithm", lang("langAlgorithm", "Algorithm"), options.EncryptionAlgorithm,
                             TASADatabaseOptions::GetEncryptionAlgorithmNames()),
                     [&options] { return options.EncryptionType == TASAEncryptionType::Strong; }));
    rows.push_back(PasswordRow("vrEncKey", lang("langKey", "Key"), options.EncryptionKey));
    // The repeated entry is no option of the database. It lives beside the options in mediator_,
    // where GetRefusal compares the two.
    rows.push_back(PasswordRow("vrEncKeyConfirm", lang("langKeyAgain", "Key (again)"), mediator_.KeyConfirmation));
    rows.push_back(UsedOnlyWhen(EnumRow("vrEncriptionTarget", lang("langEncryptionTarget", "Encryption target"),
                                        options.EncryptionScope, TASADatabaseOptions::GetEncryptionScopeNames()),
                                [&options] { return options.EncryptionType != TASAEncryptionType::Off; }));
    rows.push_back(
        CheckRow("vrBlankPadding", lang("langIgnoreTrailingBlanks", "Ignore trailing blanks"), options.BlankPadding));
    rows.push_back(CheckRow("vrCaseSensitive", lang("langCaseSensitive", "Case sensitive"), options.CaseRespect));
    rows.push_back(CheckRow("vrASECompatible",
                            lang("langCreateASEViews", "Create SYSINDEXES and SYSCOLUMNS system views"),
                            options.ASECompatible));
    rows.push_back(CheckRow("vrChecksumEnabled", lang("langChecksumEnabled", "Checksum enabled"), options.Checksum));
    const QStringList pageSizes = TASADatabaseOptions::GetPageSizeNames();
    // The option is a number and the items are texts, so the getter looks up the number's decimal
    // text. A size that is not on the list gives -1 and shows as the first item; an index outside
    // the list likewise stores the first size.
    rows.push_back(
        {"vrPageSize", lang("langPageSize", "Page size"), TRowKind::Choice,
         [&options, pageSizes] { return std::max<int>(0, pageSizes.indexOf(QString::number(options.PageSize))); },
         [&options, pageSizes](const QVariant& index) {
             options.PageSize = pageSizes.value(index.toInt(), pageSizes.first()).toInt();
         },
         pageSizes});
    rows.push_back(
        IntegerRow("vrPreallocationSize", lang("langPreallocateSize", "Pre-allocate size"), options.DatabaseSize));
    rows.push_back(EnumRow("vrPreallocationUnit", lang("langUnit", "Unit"), options.SizeUnit,
                           TASADatabaseOptions::GetSizeUnitNames())
                       .Indented());
    rows.push_back(category("vcCollations", lang("langCollations", "Collations")));
    rows.push_back(
        CollationRow("vrCharCollation", lang("langCollation", "Collation"), options.Collation, ASACollations()));
    rows.push_back(CollationRow("vrNCharCollation", lang("langNCharCollation", "NCHAR data Collation"),
                                options.NCharCollation, ASANCharCollations()));
    // Spaces around the encoding are cut off on storing, so an entry of blanks counts as empty.
    rows.push_back({"vrEncoding", lang("langEncodingForUnicode", "Encoding for unicode varchar data"), TRowKind::Text,
                    [&options] { return options.CharSet; },
                    [&options](const QVariant& text) { options.CharSet = text.toString().trimmed(); }});
    rows.push_back(category("vcDBAUser", lang("langDAVUser", "DAV User")));
    rows.push_back(TextRow("vrDBAUserName", lang("langDAVUserName", "DAV user name"), options.DBAUser));
    rows.push_back(PasswordRow("vrDBAPassword", lang("langDAVPassword", "DAV password"), options.DBAPassword));
    rows.push_back(PasswordRow("vrDBAPasswordConfirm", lang("langDAVPasswordAgain", "DAV password (again)"),
                               mediator_.PasswordConfirmation));
}

void TfrmASADatabaseProperties::RowEdited(const QString& name) {
    // The working copy follows every edit, so that the rows that depend on another take input at once.
    SaveGrid();
    // The algorithm and target rows switch between a choice and none with the type, so what the
    // grid shows is out of date after this edit. The reload reads the working copy, which is why
    // SaveGrid has to run first; the other way round, the edit would be lost.
    if (name == u"vrEncryptionType")
        Grid().Load();
}

void TfrmASADatabaseProperties::UpdateControlStates() {
    TfrmObjectProperties::UpdateControlStates();
    // With no database there are no options to judge by, and the row states stay as the base class
    // left them.
    if (!GetASADatabase())
        return;
    TPropertyGrid& grid = Grid();
    // These general rows are not added here and say nothing about how a database is created.
    grid.SetRowVisible("vcGeneral", false);
    for (const char* row : {"vrName", "vrOwner", "vrComment", "vrOid"})
        grid.SetRowVisible(row, false);
    const bool creating = IsCreating();
    for (const char* row : kCreationOnlyRows)
        grid.SetRowVisible(row, creating);
    const TASADatabaseOptions& options = mediator_.Options;
    const bool strong = options.EncryptionType == TASAEncryptionType::Strong;
    // The flags tell whether a row is of use under the options chosen so far; whether the database
    // is new comes in below. A mirror needs a transaction log, a password needs a user name, and
    // the database file is shown but not edited here.
    const std::pair<const char*, bool> editable[] = {
        {"vrDatabaseFile", false},
        {"vrTransactionLog", true},
        {"vrMirrorTransactionLog", !options.TransactionLog.isEmpty()},
        {"vrEncryptionType", true},
        {"vrEncAlgorithm", strong},
        {"vrEncKey", strong},
        {"vrEncKeyConfirm", strong},
        {"vrEncriptionTarget", options.EncryptionType != TASAEncryptionType::Off},
        {"vrBlankPadding", true},
        {"vrCaseSensitive", true},
        {"vrASECompatible", true},
        {"vrChecksumEnabled", true},
        {"vrPageSize", true},
        {"vrPreallocationSize", true},
        {"vrPreallocationUnit", true},
        {"vrCharCollation", true},
        {"vrNCharCollation", true},
        {"vrEncoding", SameText(options.Collation, u"UCA")},
        {"vrDBAUserName", true},
        {"vrDBAPassword", !options.DBAUser.isEmpty()},
        {"vrDBAPasswordConfirm", !options.DBAUser.isEmpty()},
    };
    // Both conditions must hold: for an existing database with strong encryption the key row has a
    // true flag, yet stays disabled because creating is false.
    for (const auto& [row, on] : editable)
        grid.SetRowEnabled(row, creating && on);
    // The reason for a refusal shows in the title while the user types. An existing database gets
    // an empty text, which also clears an earlier reason.
    TitleFrame()->SetDescription(creating ? mediator_.GetRefusal() : QString());
}

// An existing database passes on the base class's word alone, since its options are not written
// back and a refusal would have no meaning.
bool TfrmASADatabaseProperties::IsValid() const {
    return TfrmObjectProperties::IsValid() && (!IsCreating() || mediator_.GetRefusal().isEmpty());
}

// The grid is saved first, so that an edit still pending in a row takes part in the checks. A
// refusal throws before the database is touched.
void TfrmASADatabaseProperties::ApplyToObject() {
    SaveGrid();
    if (!IsCreating())
        return;
    const QString refusal = mediator_.GetRefusal();
    if (!refusal.isEmpty())
        throw EError(refusal);
    // The clean-up below works on a second copy. The rows keep what was typed, so a user who
    // returns to strong encryption finds the key still there.
    TASADatabaseOptions options = mediator_.Options;
    // AttachObject emptied the key in the working copy, so an empty key here stands for the stored
    // one, and writing it back as it is would erase that key. This has to come before the step
    // that clears the key for the other encryption types.
    if (mediator_.KeyKept && options.EncryptionKey.isEmpty())
        options.EncryptionKey = GetASADatabase()->Options.EncryptionKey;
    // The encoding belongs to the UCA collation; another collation brings its own.
    if (!SameText(options.Collation, u"UCA"))
        options.CharSet = GetASADatabase()->Options.CharSet;
    // What the encryption rows hold counts only where the type uses it.
    if (options.EncryptionType != TASAEncryptionType::Strong) {
        options.EncryptionKey.clear();
        options.EncryptionAlgorithm = TASAEncryptionAlgorithm::AES;
    }
    // A disabled row still holds its text: a mirror typed before the transaction log was emptied
    // would otherwise be stored without a log to mirror.
    if (options.TransactionLog.isEmpty())
        options.LogMirror.clear();
    if (options.DBAUser.isEmpty())
        options.DBAPassword.clear();
    GetASADatabase()->Options = options;
}

} // namespace morvane
