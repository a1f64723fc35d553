#pragma once

#include "sqltext/format/formatting_rules.h"

namespace morvane {

struct TMatch;

/// Decides the layout of a statement that the common SQL grammar has parsed: it walks the matched tree, and gives
/// rules to the first and last tokens of the constructs that matter.
class TCommonSQLFormatterConfigurator {
public:
    TCommonSQLFormatterConfigurator(TFormattingRules& rules, const TSQLFormatterOptions& options)
        : rules_(rules), options_(options) {}

    void Configure(const TMatch& root) { VisitChildren(root, nullptr); }

private:
    void VisitChildren(const TMatch& parent, const TFormattingRule* enclosing);

    TFormattingRules& rules_;
    const TSQLFormatterOptions& options_;
};

} // namespace morvane
