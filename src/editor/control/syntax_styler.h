#pragma once

#include "editor/control/text_position.h"
#include "settings/editor_model/sql_scanner.h"

#include <QColor>
#include <QObject>

class QFont;

namespace morvane {

class TTextControl;

struct TStyledRun {
    QString Text;
    TTextRole Role;
};

/// Colours a control's text: SQL with our own scanner, as far as the control shows it, the rest with its lexers.
class TSyntaxStyler : public QObject {
public:
    explicit TSyntaxStyler(TTextControl& control);

    /// Disabled, all text looks like the "Default" attribute.
    void Apply(const TCustomHighlighter& highlighter, const QFont& font, bool enabled);
    /// Forgets the colouring, which is then made again as it is needed.
    void Invalidate();
    TTextRole RoleAt(int offset) const;
    /// The SQL comment or string that the lines before this one leave open, else lxSpace.
    TSQLLexeme GetOpenLexeme(int line) const;
    /// The whole text, cut wherever the role changes.
    std::vector<TStyledRun> GetRuns() const;

    std::function<bool(const QString& word)> IsLink;

private:
    void SetStyle(int style, const TTextAttribute& attribute);
    void StyleUpTo(int offset);
    void StyleLine(int line, TSQLLexeme& open, QByteArray& styles) const;

    TTextControl& control_;
    TSQLScanner scanner_;
    QHash<int, TTextRole> roles_;
};

/// The foreground, lightened when it would drown in the background of a dark theme.
QColor ReadableColor(TColor foreground, TColor background);

} // namespace morvane
