#include "sqltext/format/configurator.h"

#include "sqltext/grammar/parse_tree.h"

#include <QHash>

namespace morvane {

namespace {

using enum TFormattingOperation;

/// A construct in its place in the tree.
struct TConstruct {
    const TSQLFormatterOptions& Options;
    const TMatch& Match;
    const TMatch& Parent;
    const TMatch* NextSibling;
};

/// The styles of a construct's first and last token.
struct TLayout {
    TFormattingStyle First = {};
    TFormattingStyle Last = {};
};

using TLayoutRule = TLayout (*)(const TConstruct&);

template <TFormattingOperation... kOperations>
TLayout Always(const TConstruct&) {
    return {{{kOperations...}}};
}

TLayout When(bool condition, const QList<TFormattingOperation>& first, const QList<TFormattingOperation>& last = {}) {
    return condition ? TLayout{{first}, {last}} : TLayout{};
}

template <TCaseType TSQLFormatterOptions::*kOption>
TLayout LetterCase(const TConstruct& construct) {
    return {{.Case = construct.Options.*kOption}};
}

/// An item of a list: it gets a line of its own when the list is stacked.
template <TFormatType TSQLFormatterOptions::*kOption>
TLayout StackedItem(const TConstruct& construct) {
    return When(construct.Options.*kOption == ctFormatAtList, {Indent});
}

/// A list as a whole: it starts a line when its items stand in a row.
template <TFormatType TSQLFormatterOptions::*kOption>
TLayout Row(const TConstruct& construct) {
    return When(construct.Options.*kOption != ctFormatAtList, {Indent});
}

template <TBooleanExpressionFormat TSQLFormatterOptions::*kOption>
TLayout BooleanOperator(const TConstruct& construct) {
    const TBooleanExpressionFormat format = construct.Options.*kOption;
    return When(format != befUnchanged && construct.NextSibling->StartsWith(u"TExpressionTuple"),
                {format == befAfterKeyword ? BreakAfter : BreakBefore});
}

TLayout Comparison(const TConstruct& construct) {
    return When(construct.Options.ComparsionOperatorFormat == cofWhitespace, {WhiteSpaceBefore, WhiteSpaceAfter});
}

TLayout Expression(const TConstruct& construct) {
    return When(construct.Parent.Is(u"TJoinConditionOn"), {Indent});
}

TLayout Tuple(const TConstruct& construct) {
    return When(construct.Match.FindSymbol(u"TExpressionTuple"), {IndentAfter}, {UnIndent});
}

TLayout UnionOperator(const TConstruct&) {
    return {{{BreakBefore}}, {{BreakAfter}}};
}

TLayout CaseWhens(const TConstruct& construct) {
    return {{{construct.Parent.Is(u"TCaseClause") ? Indent : BreakBefore}}};
}

TLayout CaseThen(const TConstruct& construct) {
    const TMatch& result = *construct.Match.Children.back();
    return When(result.StartsWith(u"TExpressionTuple") || result.StartsWith(u"TCaseClause"), {IndentAfter});
}

TLayout CaseElse(const TConstruct& construct) {
    TLayout layout = CaseThen(construct);
    layout.First.Operations.prepend(Indent);
    return layout;
}

TLayout LayoutOf(const TConstruct& construct) {
    using TOptions = TSQLFormatterOptions;
    static const QHash<QString, TLayoutRule> kLayouts = {
        {"TIdentifierItem", LetterCase<&TOptions::IdentifierCaseType>},
        {"TFunctionIdentifierItem", LetterCase<&TOptions::FuncCallCaseType>},

        {"TColumns", Row<&TOptions::SelectFormatType>},
        {"TColumnItem", StackedItem<&TOptions::SelectFormatType>},
        {"TStandardFromClause", Always<BreakBefore>},
        {"TJoin", Always<Indent>},
        {"TJoinConditionUsing", Always<IndentAfter>},
        {"TWhereClause", Always<BreakBefore, IndentAfter>},
        {"TGroupClause", Always<BreakBefore>},
        {"THavingClause", Always<BreakBefore>},
        {"TOrderClause", Always<BreakBefore>},
        {"TOrderItem", Always<Indent>},
        {"TSubSelectStatement", Always<Indent>},
        {"TUnionOperator", UnionOperator},

        {"TExpression", Expression},
        {"TAndOperator", BooleanOperator<&TOptions::AndOperatorFormat>},
        {"TOrOperator", BooleanOperator<&TOptions::OrOperatorFormat>},
        {"TComparsionOperator", Comparison},
        {"TExpressionTuple", Tuple},
        {"TCaseWhenChain", CaseWhens},
        {"TCaseThen", CaseThen},
        {"TCaseElse", CaseElse},
        {"TCaseEnd", Always<BreakBefore>},

        {"TInsertVariants", Always<BreakBefore>},
        {"TInsertColumnList", Row<&TOptions::InsertFormatType>},
        {"TInsertColumnReference", StackedItem<&TOptions::InsertFormatType>},
        {"TInsertValuesItem", Row<&TOptions::InsertFormatType>},
        {"TInsertValuesExpression", StackedItem<&TOptions::InsertFormatType>},
        {"TUpdateSetClause", Row<&TOptions::InsertFormatType>},
        {"TColumnExpressionItem", StackedItem<&TOptions::InsertFormatType>},
    };
    if (dynamic_cast<const TConstantTerminal*>(construct.Match.Symbol))
        return LetterCase<&TOptions::KeyWordCaseType>(construct);
    const TLayoutRule rule = kLayouts.value(construct.Match.Symbol->GetName());
    return rule ? rule(construct) : TLayout{};
}

/// Attaches a construct's layout, and answers the rule that encloses what lies inside the construct.
const TFormattingRule* Attach(TFormattingRules& rules, const TConstruct& construct, const TFormattingRule* enclosing) {
    const TLayout layout = LayoutOf(construct);
    bool opened = false;
    const auto attach = [&](int token, const TFormattingStyle& style) {
        if (style.Operations.isEmpty() && style.Case == ctUnchanged)
            return;
        TFormattingRule* rule = rules.AddOrMerge(token, style);
        if (!rule)
            return;
        rule->Enclosing = enclosing;
        rule->OpensConstruct = !std::exchange(opened, true);
        if (rule->OpensConstruct)
            enclosing = rule;
    };
    attach(construct.Match.FirstToken, layout.First);
    attach(construct.Match.LastToken, layout.Last);
    return enclosing;
}

} // namespace

void TCommonSQLFormatterConfigurator::VisitChildren(const TMatch& parent, const TFormattingRule* enclosing) {
    const std::vector<const TMatch*>& children = parent.Children;
    for (size_t i = 0; i < children.size(); ++i) {
        const TMatch* nextSibling = i + 1 < children.size() ? children[i + 1] : nullptr;
        VisitChildren(*children[i], Attach(rules_, {options_, *children[i], parent, nextSibling}, enclosing));
    }
}

} // namespace morvane
