/// The questions that the SQL editor asks. Each answers false, or nothing, when it was cancelled.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace morvane {

class TCodeSnippetGroup;
struct TSQLFormatterOptions;

/// The text of the chosen snippet.
std::optional<QString> SelectCodeSnippet(QWidget* owner, const TCodeSnippetGroup& group);
bool EditFormatterOptions(TSQLFormatterOptions& options);

} // namespace morvane
