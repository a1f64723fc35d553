/// How one kind of text is coloured, independently of the editor control.
#pragma once

#include "platform/color.h"

#include <QStringList>
#include <vector>

namespace morvane {

enum THighlighterKind {
    hkSQL,
    hkXML,
    hkJava,
    hkVBScript,
    hkJScript,
    hkCmdBatch,
    hkPHP,
    hkCSS,
    hkUnixShellScript,
    hkINI,
    hkPlainText,
    hkHTML
};

/// The display names in the order of the kinds.
QStringList HighlighterNames();

/// The kinds of token that can have a colour of their own.
enum class TTextRole {
    Default,
    Selected,
    Symbol,
    Comment,
    Text,
    Identifier,
    Link,
    Keyword,
    Number,
    DataType,
    Instruction,
    AttributeValue,
    Element,
    Attribute,
    Variable
};

struct TTextAttribute {
    TColor Foreground = clWindowText;
    TColor Background = clWindow;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    /// These two take the colour of the "Default" attribute instead.
    bool UseDefForeground = true;
    bool UseDefBackground = true;

    bool operator==(const TTextAttribute&) const = default;
};

struct THighlighterElement {
    TTextRole Role;
    QString Name;
    TTextAttribute Attribute;
};

struct TSQLWordLists {
    QStringList Keywords;
    QStringList DataTypes;
    QStringList Functions;
};

/// A value: an editor keeps a copy of the one that it is given.
class TCustomHighlighter {
public:
    /// A kind that has no colouring gives plain text.
    explicit TCustomHighlighter(int kind = hkPlainText);

    THighlighterKind GetKind() const { return kind_; }
    QString GetName() const;

    /// In the order in which the option pages show them.
    const std::vector<THighlighterElement>& Elements() const { return elements_; }
    /// The "Default" attribute stands in for a role that the kind does not have.
    const TTextAttribute& GetAttribute(TTextRole role) const;
    /// Ignores a role that the kind does not have.
    void SetAttribute(TTextRole role, const TTextAttribute& attribute);
    /// The attribute with the colours in which it is shown.
    TTextAttribute Resolve(TTextRole role) const;
    void SetDefaultColors();

    TSQLWordLists Words;

private:
    THighlighterKind kind_;
    std::vector<THighlighterElement> elements_;
};

} // namespace morvane
