/*
 * Turns a parsed script into a tree of object kinds, the names within each kind and the statements
 * below each name. The list of kinds is made first, from what the dialect's parser can tell and
 * the database offers, and then sets the order of the roots. Statements without a recognised
 * object hang directly below a catch-all root. Each statement node carries its number, counted
 * from 1 in the parser's list, and this is the only link back to the script, so the tree holds
 * good only for the statements it was built from.
 */
#include "tools/sql/script_outline.h"

#include "core/text/strings.h"
#include "gui/common/images.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/host/host.h"
#include "metadata/statements/statement_kinds.h"
#include "sqltext/script/meta_statement.h"
#include "sqltext/script/statement_codes.h"
#include "sqltext/script/statement_parser.h"

#include <QTreeWidget>

#include <map>

namespace morvane {
namespace {

constexpr int kStatementImage = 10;
constexpr int kOutlineTextLength = 50;
constexpr qsizetype kLongestProposedName = 256;
// The general object kinds, and the range in which a dialect numbers its own.
constexpr int kLastGeneralKind = sokMiscellaneous - 1;
constexpr int kFirstDialectKind = 101;
constexpr int kLastDialectKind = 199;

/// The classes that the dialect's statements name, for each object kind that its parser can tell.
std::vector<const TClass*> RecognisedClasses() {
    // One statement serves as a probe: it is given each kind in turn and asked which class that
    // kind stands for. Kinds that lead to the same class add it once.
    const std::unique_ptr<TDBAStatementParser> parser = GetDBACoreClassManager().CreateStatementParser(nullptr);
    TMetaStatement& probe = *parser->AddStatement({});
    std::vector<const TClass*> classes;
    const auto add = [&](int kind) {
        probe.SetObjectKind(kind);
        const TClass* named = probe.GetMetaClass();
        if (named && named != TUnknownStatement::StaticClass() && named != TMiscStatement::StaticClass() &&
            std::ranges::find(classes, named) == classes.end())
            classes.push_back(named);
    };
    for (int kind = sokTable; kind <= kLastGeneralKind; ++kind)
        add(kind);
    for (int kind = kFirstDialectKind; kind <= kLastDialectKind; ++kind)
        add(kind);
    return classes;
}

// Looks both ways, because a statement may name a more general class than the one in the list, or
// a more special one.
bool Related(const TClass* first, const TClass* second) {
    return first->InheritsFrom(second) || second->InheritsFrom(first);
}

/// The kind's own list gives the caption of its root, as the object trees show it.
QString RootCaption(TNvClassRef kind) {
    const TNvObject& prototype = kind->Prototype();
    const TNvClassRef list = prototype.GetKindListClass();
    return (list ? list->Prototype() : prototype).GetClassLocalizedCaption();
}

// The first related class in the list wins, so the order of the list matters where several are
// related. A statement that names no object counts as unknown even when its class is known.
TNvClassRef OutlineClassOf(const TMetaStatement& statement, const TNvClassList& classes) {
    const TClass* named = statement.GetMetaClass();
    if (statement.IsMiscellaneous())
        return TMiscStatement::StaticClass();
    if (!named || statement.Names().isEmpty())
        return TUnknownStatement::StaticClass();
    for (TNvClassRef kind : classes) {
        if (kind != TMiscStatement::StaticClass() && kind != TUnknownStatement::StaticClass() && Related(named, kind))
            return kind;
    }
    return TUnknownStatement::StaticClass();
}

// Tells the kinds with a level of names from the two catch-all kinds, whose statements sit right
// below the root.
bool HasObject(TNvClassRef kind) {
    return kind != TMiscStatement::StaticClass() && kind != TUnknownStatement::StaticClass();
}

QTreeWidgetItem* AddStatementNode(QTreeWidgetItem* parent, const QString& text, int number) {
    auto* node = new QTreeWidgetItem(parent, {text});
    node->setData(0, kOutlineNumberRole, number);
    node->setIcon(0, ObjectImage(kStatementImage));
    return node;
}

} // namespace

TNvClassList ScriptOutlineClasses(const TMetaDatabase* database) {
    TNvClassList classes;
    if (database) {
        const std::vector<const TClass*> recognised = RecognisedClasses();
        const int version = database->GetHost() ? database->GetHost()->GetServerVersionNumber() : 0;
        classes = database->CollectChildClasses(version, [&](TNvClassRef kind) {
            return std::ranges::any_of(recognised, [kind](const TClass* named) { return Related(kind, named); });
        });
    }
    // Added even without a database, and last: they take the statements that no other class takes,
    // so these always have a root to go to.
    classes.Add<TMiscStatement, TUnknownStatement>();
    return classes;
}

// Works in two passes: the first sorts the statements into names by kind, the second builds the
// nodes from them.
void BuildScriptOutline(QTreeWidget& tree, const TNvClassList& classes, const TDBAStatementParser& parser) {
    // Names sort within their kind as the database compares them, without case; a name that several statements share
    // is one node, with the statements in script order below it.
    const auto lessIgnoringCase = [](const QString& first, const QString& second) {
        return first.compare(second, Qt::CaseInsensitive) < 0;
    };
    using TEntries = std::multimap<QString, int, decltype(lessIgnoringCase)>;
    // The keys are pointers, so the order of this map means nothing; the roots follow the list of
    // classes instead.
    std::map<TNvClassRef, TEntries> entries;
    for (int index = 0; index < parser.GetCount(); ++index) {
        const TMetaStatement& statement = *parser.GetStatement(index);
        // An empty statement gets no node but keeps its place in the count, so the numbers still
        // match the parser's.
        if (statement.IsEmpty())
            continue;
        const TNvClassRef kind = OutlineClassOf(statement, classes);
        TEntries& kindEntries = entries.try_emplace(kind, lessIgnoringCase).first->second;
        if (!HasObject(kind)) {
            kindEntries.emplace(TruncateText(statement.GetFlatText(), kOutlineTextLength), index);
            continue;
        }
        // A statement with several names is entered under each of them, with the same index.
        for (const QString& name : statement.Names())
            kindEntries.emplace(name, index);
    }

    // Keeps the tree's own signals from reaching listeners while it is cleared and half filled.
    const QSignalBlocker blocker(&tree);
    tree.clear();
    for (TNvClassRef kind : classes) {
        auto* root = new QTreeWidgetItem(&tree, {RootCaption(kind)});
        root->setIcon(0, ObjectImage(kind->Prototype().GetClassImageIndex()));
        // A kind that no statement uses gets an empty set here, and so a root without children or
        // count.
        const TEntries& names = entries.try_emplace(kind, lessIgnoringCase).first->second;
        QTreeWidgetItem* nameNode = nullptr;
        for (auto name = names.begin(); name != names.end(); ++name) {
            const TMetaStatement& statement = *parser.GetStatement(name->second);
            const int number = name->second + 1;
            if (!HasObject(kind)) {
                AddStatementNode(root, name->first, number);
                continue;
            }
            // Equal names lie next to each other, so a look at the latest node is enough. With
            // "Orders" in statement 2 and "ORDERS" in statement 5, one node "Orders" holds both,
            // in that order.
            if (!nameNode || nameNode->text(0).compare(name->first, Qt::CaseInsensitive) != 0)
                nameNode = new QTreeWidgetItem(root, {name->first});
            AddStatementNode(nameNode, statement.GetActionText() + u' ' + statement.Names().join(", "), number);
        }
        // Counts the direct children: for an object kind these are names, so three statements on
        // one table show as 1.
        if (root->childCount() > 0)
            root->setText(0, QString("%1 (%2)").arg(root->text(0)).arg(root->childCount()));
    }
}

// A root or a name stands for the first statement below it, found by going down through first
// children. No node, or a root without children, gives 0.
int OutlineStatementNumber(const QTreeWidgetItem* node) {
    while (node && !node->data(0, kOutlineNumberRole).isValid() && node->childCount() > 0)
        node = node->child(0);
    return node ? node->data(0, kOutlineNumberRole).toInt() : 0;
}

QString FirstOutlineObjectName(const QTreeWidget& tree) {
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* root = tree.topLevelItem(i);
        const QTreeWidgetItem* first = root->child(0);
        // Passes over empty roots and the catch-all ones, whose children are statements with
        // nothing below them.
        if (!first || first->childCount() == 0)
            continue;
        QString name = first->text(0);
        // The length test keeps a lone quote from being taken for both the opening and the closing
        // one.
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
            name = name.mid(1, name.size() - 2);
        // Measured without the outer quotes: 256 characters still pass, 257 give an empty name,
        // and later roots are not tried.
        return name.size() > kLongestProposedName ? QString() : name;
    }
    return {};
}

} // namespace morvane
