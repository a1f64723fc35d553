/*
 * Parses column, key and check definitions from the token stream into a TTableDef that the caller
 * owns. Columns and checks enter the definition as they are read, while keys gather in keys_ until
 * Finish resolves their names to column ids. A caller must therefore call Finish after reading
 * elements, or the keys are lost. ReadIndex and DropIndex change the definition at once and need
 * no Finish. Nothing here saves the definition, though ids and object numbers are drawn from the
 * catalog along the way.
 */
#include "driver/builtin/statements/table_parser.h"

#include "driver/builtin/sql/type_parser.h"

namespace morvane::builtin {
namespace {

// One more than the highest id in use, and not the count: after column 2 of 1, 2, 3 is dropped,
// the next is 4 and cannot clash with 3.
template <class TItem>
int NextNumber(const std::vector<TItem>& items) {
    return items.empty() ? 1 : std::ranges::max_element(items, {}, &TItem::Id)->Id + 1;
}

// A null value stands for USE DEFAULT, which keeps it apart from an explicit size of 0.
TValue SizeOrDefault(TTokenStream& tokens) {
    return tokens.Accept("USE DEFAULT") ? TValue() : tokens.Integer();
}

} // namespace

QString ReadDefault(TTokenStream& tokens) {
    // The size in parentheses is optional and stays part of the text: GLOBAL AUTOINCREMENT (1000)
    // gives "global autoincrement(1000)".
    if (tokens.Accept("GLOBAL AUTOINCREMENT"))
        return tokens.Is("(") ? Format("global autoincrement(%s)", tokens.TextInParentheses()) : "global autoincrement";
    for (const char* special : {"AUTOINCREMENT", "CURRENT DATABASE", "CURRENT REMOTE USER", "NULL", "TIMESTAMP",
                                "UTC TIMESTAMP", "LAST USER", "CURRENT DATE", "CURRENT TIME", "CURRENT TIMESTAMP",
                                "CURRENT UTC TIMESTAMP", "CURRENT USER", "CURRENT PUBLISHER", "USER"})
        if (tokens.Accept(special))
            return QString(special).toLower();
    // Anything else is kept as written, up to a word or sign that begins the next part of the
    // definition. "DEFAULT 5 NOT NULL" gives "5" and leaves NOT NULL for ReadColumnOption.
    return tokens.TextUntil({",", ")", "NOT", "NULL", "PRIMARY", "UNIQUE", "CHECK", "CONSTRAINT", "REFERENCES",
                             "COMPRESSED", "INLINE", "PREFIX", "COMPUTE"});
}

// A server takes a comma before the closing parenthesis, and scripts written for it have one.
void TTableParser::ReadElements() {
    tokens_.Expect("(");
    do
        ReadElement();
    while (tokens_.Accept(",") && !tokens_.Is(")"));
    tokens_.Expect(")");
}

// A constraint is tried first, so that a word such as CHECK or UNIQUE is not taken for a column
// name. The new column goes into the table before its definition is read, because
// ReadColumnDefinition looks it up by name.
void TTableParser::ReadElement() {
    if (ReadConstraint(nullptr))
        return;
    const QString name = tokens_.Name();
    if (table_.FindColumn(name))
        FailExists(name);
    table_.Columns.push_back({NextNumber(table_.Columns), catalog_.NewObject(), name});
    ReadColumnDefinition(name);
}

void TTableParser::ReadColumnDefinition(const QString& name) {
    TColumnDef& column = table_.Column(name);
    // A type of kind Null marks a new column, which must have a type. For an existing column, a
    // name here begins a new type unless it is one of these four words, which begin an option.
    if (column.Type.Kind() == TTypeKind::Null ||
        (tokens_.IsName() && !tokens_.IsAny({"COMPRESSED", "INLINE", "PREFIX", "COMPUTE"})))
        ReadColumnType(column);
    // Options and constraints may be mixed in any order. The loop ends when neither finds anything
    // to take.
    while (ReadColumnOption(column) || ReadConstraint(&column)) {
    }
    // Checked after the loop, since IDENTITY or DEFAULT AUTOINCREMENT may stand anywhere among the
    // options.
    if (column.IsAutoIncrement() && !column.Type.IsNumber())
        Fail(kErrorRefused, "The autoincrement column '%s' must be numeric", name);
}

void TTableParser::ReadColumnType(TColumnDef& column) {
    // Taken before the type is overwritten. Only a new column inherits nullability and default
    // from its domain; one whose type is altered keeps its own.
    const bool isNew = column.Type.Kind() == TTypeKind::Null;
    const TDeclaredType declared = ParseType(tokens_, catalog_);
    column.Type = declared.Type;
    column.Domain = declared.DomainId();
    if (declared.Domain && isNew) {
        column.Nullable = declared.Domain->Text("nulls") != u"N";
        column.Default = declared.Domain->Text("default");
    }
}

bool TTableParser::ReadColumnOption(TColumnDef& column) {
    // The order must match the phrases below, since AcceptOneOf returns the position of the one it
    // took, or a negative number for none.
    enum { kNotNull, kNull, kDefault, kIdentity, kCompute, kCompressed, kNotCompressed, kInline, kPrefix };
    const int option = tokens_.AcceptOneOf(
        {"NOT NULL", "NULL", "DEFAULT", "IDENTITY", "COMPUTE", "COMPRESSED", "NOT COMPRESSED", "INLINE", "PREFIX"});
    switch (option) {
    case kNotNull:
    case kNull: column.Nullable = option == kNull; break;
    case kDefault:
    case kIdentity:
    case kCompute:
        // A column has either a default or a computed expression, both held in Default. A later
        // DEFAULT therefore turns a computed column back into an ordinary one.
        column.Computed = option == kCompute;
        column.Default = option == kIdentity ? "autoincrement"
                         : column.Computed   ? tokens_.TextInParentheses()
                                             : ReadDefault(tokens_);
        break;
    case kCompressed:
    case kNotCompressed: column.Compressed = option == kCompressed; break;
    case kInline: column.InlineSize = SizeOrDefault(tokens_); break;
    case kPrefix: column.PrefixSize = SizeOrDefault(tokens_); break;
    }
    return option >= 0;
}

bool TTableParser::ReadConstraint(const TColumnDef* column) {
    // The order matters twice: it matches the phrases below, and the comparisons rely on it. Up to
    // kUnique the key belongs to this table; from kForeignKey on it points at another key.
    enum { kCheck, kPrimaryKey, kUnique, kForeignKey, kRequiredForeignKey, kReferences };
    const QString name = tokens_.Accept("CONSTRAINT") ? tokens_.Name() : QString();
    const int kind =
        tokens_.AcceptOneOf({"CHECK", "PRIMARY KEY", "UNIQUE", "FOREIGN KEY", "NOT NULL FOREIGN KEY", "REFERENCES"});
    // With CONSTRAINT and a name already consumed, returning false would drop them silently, so a
    // constraint has to follow.
    if (kind < 0 && !name.isEmpty())
        tokens_.FailSyntax();
    if (kind == kCheck)
        ReadCheck(name, column);
    // Covers two cases: a check has been stored and gives true, and no constraint at all gives
    // false.
    if (kind <= kCheck)
        return kind == kCheck;

    TKeyClause key{{.Category = kind == kPrimaryKey ? icPrimaryKey
                                : kind == kUnique   ? icOther
                                                    : icForeignKey,
                    .Uniqueness = kind <= kUnique ? uqConstraint : uqNone,
                    .ConstraintId = catalog_.NextId("constraint"),
                    .ConstraintName = name,
                    .Reference = {.Nullable = kind != kRequiredForeignKey}}};
    ReadClustering(key.Index);
    // A foreign key may have a name after the words FOREIGN KEY, and it replaces one given with
    // CONSTRAINT.
    if ((kind == kForeignKey || kind == kRequiredForeignKey) && tokens_.IsName())
        key.Index.ConstraintName = tokens_.Name();
    if (column) {
        key.Columns = {column->Name};
        // A constraint on a column covers just that column. Parts and Columns must have the same
        // length, as Add pairs them by position.
        key.Index.Parts.resize(1);
    } else if (kind <= kUnique || tokens_.Is("(")) {
        ReadParts(key);
    }
    if (kind == kForeignKey || kind == kRequiredForeignKey)
        tokens_.Expect("REFERENCES");
    if (kind >= kForeignKey)
        ReadReference(key);
    keys_.push_back(std::move(key));
    return true;
}

// Unlike keys, checks are stored at once, with their text unresolved. A column id of 0 marks a
// table check, which is unambiguous because column ids start at 1.
void TTableParser::ReadCheck(const QString& name, const TColumnDef* column) {
    const qint64 id = catalog_.NextId("constraint");
    table_.Checks.push_back({id, catalog_.NewObject(), NewConstraintName(name, id),
                             Format("check(%s)", tokens_.TextInParentheses()), column ? column->Id : 0});
}

void TTableParser::ReadClustering(TIndexDef& index) {
    // Called twice for a foreign key, before its columns and after its reference. The last term
    // keeps a CLUSTERED from the first call when the second finds nothing.
    index.Clustered = tokens_.AcceptOneOf({"CLUSTERED", "NONCLUSTERED"}) == 0 || index.Clustered;
}

void TTableParser::ReadParts(TKeyClause& key) {
    tokens_.Expect("(");
    do {
        key.Columns.append(tokens_.Name());
        key.Index.Parts.push_back({.Descending = tokens_.AcceptOneOf({"DESC", "ASC"}) == 0});
    } while (tokens_.Accept(","));
    tokens_.Expect(")");
}

void TTableParser::ReadReference(TKeyClause& key) {
    TReference& reference = key.Index.Reference;
    key.Parent = tokens_.OwnedName();
    if (tokens_.Is("("))
        key.ParentColumns = tokens_.NamesInParentheses();
    if (tokens_.Accept("MATCH")) {
        // MATCH UNIQUE FULL makes the foreign key's own index unique and sets both the unique and
        // the full flag.
        key.Index.Uniqueness = tokens_.Accept("UNIQUE") ? uqIndex : uqNone;
        reference.Match =
            (key.Index.Uniqueness == uqIndex ? TReference::kMatchUnique : 0) |
            (tokens_.ExpectOneOf({"SIMPLE", "FULL"}) == 0 ? TReference::kMatchSimple : TReference::kMatchFull);
    }
    // Takes the two clauses in either order, and the last one wins if one is repeated.
    for (int event; (event = tokens_.AcceptOneOf({"ON UPDATE", "ON DELETE"})) >= 0;)
        (event == 0 ? reference.OnUpdate : reference.OnDelete) = ReadAction();
    reference.CheckOnCommit = tokens_.Accept("CHECK ON COMMIT");
    ReadClustering(key.Index);
}

QChar TTableParser::ReadAction() {
    // One letter per phrase, by position: RESTRICT and NO ACTION both give R, CASCADE gives C, SET
    // NULL gives N and SET DEFAULT gives D.
    return u"RRCND"[tokens_.ExpectOneOf({"RESTRICT", "NO ACTION", "CASCADE", "SET NULL", "SET DEFAULT"})];
}

QString TTableParser::NewConstraintName(const QString& given, qint64 id) {
    // An unnamed constraint with id 57 is called ASA57. Keys and checks share one set of names
    // within the table.
    const QString name = given.isEmpty() ? Format("ASA%d", id) : given;
    if (table_.FindIndex(name) ||
        std::ranges::any_of(table_.Checks, [&](const TCheckDef& check) { return SameName(check.Name, name); }))
        FailExists(name);
    return name;
}

void TTableParser::Finish() {
    // Primary and unique keys go first, so that a foreign key can point at a key of its own table
    // that was written after it. The stable order keeps the index ids in the order of the text.
    std::ranges::stable_partition(keys_, [](const TKeyClause& key) { return key.Index.Category != icForeignKey; });
    for (TKeyClause& key : keys_) {
        TIndexDef& index = key.Index;
        if (index.Category == icForeignKey)
            Resolve(key);
        if (index.Category == icPrimaryKey && table_.PrimaryKey())
            Fail(kErrorRefused, "Table '%s' already has a primary key", table_.Name);
        const bool isNamed = !index.ConstraintName.isEmpty();
        index.Name = index.ConstraintName = NewConstraintName(index.ConstraintName, index.ConstraintId);
        const QString madeUp =
            index.Category == icPrimaryKey ? table_.Name : Format("%s UNIQUE (%s)", table_.Name, key.Columns.join(','));
        // An unnamed key keeps ASA57 as its constraint name, but its index gets a readable one:
        // "orders" for the primary key, "orders UNIQUE (a,b)" for a unique one. If that is taken,
        // the ASA name stays.
        if (!isNamed && index.Category != icForeignKey && !table_.FindIndex(madeUp))
            index.Name = madeUp.left(128);
        Add(std::move(key));
    }
    keys_.clear();
    if (const TIndexDef* primary = table_.PrimaryKey())
        for (TColumnDef& column : table_.Columns)
            column.Nullable = column.Nullable && !primary->HasColumn(column.Id);
}

/// Finds the key that a foreign key points at, and puts its columns in that key's order.
void TTableParser::Resolve(TKeyClause& key) {
    const bool isOwn =
        SameName(key.Parent.Name, table_.Name) &&
        SameName(key.Parent.Owner.isEmpty() ? statement_.User().Name : key.Parent.Owner, table_.Owner.Name);
    // A reference to the table itself uses the definition in hand, because the catalog does not
    // yet know the keys that Finish has just added to it.
    const TTablePointer other = isOwn ? nullptr : catalog_.Table(key.Parent, statement_.User());
    const TTableDef& parent = other ? *other : table_;
    catalog_.RequirePrivilege(statement_.User(), parent, "referenceauth");
    if (key.ParentColumns.isEmpty() && parent.PrimaryKey())
        key.ParentColumns = parent.ColumnNames(*parent.PrimaryKey());
    // FOREIGN KEY without columns takes the names of the parent's columns, so this table must have
    // columns of the same names. Add looks them up.
    if (key.Columns.isEmpty())
        key.Columns = key.ParentColumns;
    key.Index.Parts.resize(key.Columns.size());
    std::vector<int> ids;
    for (const QString& name : key.ParentColumns)
        ids.push_back(parent.Column(name).Id);
    // The order of the columns does not matter, but the set must match exactly: a key on (a, b)
    // does not serve a reference to (a) alone.
    const auto target = std::ranges::find_if(parent.Indexes, [&ids](const TIndexDef& index) {
        return (index.Uniqueness == uqConstraint || index.Uniqueness == uqIndex) &&
               std::ranges::is_permutation(index.Parts, ids, {}, &TIndexPart::ColumnId);
    });
    if (parent.Type != ttBase || target == parent.Indexes.end() || key.Columns.size() != key.ParentColumns.size())
        Fail(kErrorRefused, "Table '%s' has no primary key or unique constraint that matches the foreign key",
             parent.Name);
    QStringList ordered;
    // If the parent's key is (a, b), then FOREIGN KEY (x, y) REFERENCES p (b, a) becomes (y, x),
    // so that each column lines up with its partner in that key.
    for (const TIndexPart& part : target->Parts)
        ordered.append(key.Columns[std::ranges::find(ids, part.ColumnId) - ids.begin()]);
    key.Columns = ordered;
    key.Index.Reference.TableId = parent.Id;
    key.Index.Reference.IndexId = target->Id;
}

TIndexDef& TTableParser::Add(TKeyClause key) {
    TIndexDef& index = key.Index;
    if (index.Clustered && std::ranges::any_of(table_.Indexes, &TIndexDef::Clustered))
        Fail(kErrorRefused, "Table '%s' already has a clustered index", table_.Name);
    for (size_t i = 0; i < index.Parts.size(); ++i) {
        const int id = table_.Column(key.Columns[qsizetype(i)]).Id;
        // Only the parts before this one have ids so far, so a hit means that the list names a
        // column twice, as in (a, a).
        if (index.HasColumn(id))
            FailExists(key.Columns[qsizetype(i)]);
        index.Parts[i].ColumnId = id;
    }
    // The primary key has id 0 and the others count from 1, whether or not there is a primary key.
    index.Id = index.Category == icPrimaryKey ? 0 : NextNumber(table_.Indexes);
    index.ObjectId = catalog_.NewObject();
    index.Dbspace = table_.Dbspace;
    // The returned reference holds only until the next index is added or removed.
    return table_.Indexes.emplace_back(std::move(index));
}

TIndexDef& TTableParser::ReadIndex(const QString& name) {
    if (table_.FindIndex(name))
        FailExists(name);
    TKeyClause key{{.Name = name}};
    ReadParts(key);
    return Add(std::move(key));
}

void TTableParser::DropIndex(int indexId) {
    // The body always fails, so a single row is enough to refuse. Foreign keys within the same
    // table count too.
    for (const TCatalogRow& key :
         catalog_.Select("SYSFKEY", {{"primary_table_id", table_.Id}, {"primary_index_id", indexId}}))
        Fail(kErrorRefused, "The key '%s' is referenced by a foreign key of table '%s'", table_.IndexById(indexId).Name,
             catalog_.TableById(key.Number("foreign_table_id"))->Name);
    std::erase_if(table_.Indexes, [indexId](const TIndexDef& index) { return index.Id == indexId; });
}

} // namespace morvane::builtin
