/// The stored settings of the text editor.
#pragma once

#include "settings/editor_model/highlighter.h"
#include "settings/option_groups/option_group.h"

namespace morvane {

// Declares the editor's settings as a tree of option groups with their defaults, from typing
// behaviour and fonts to colours, completion and folding. TEditorProperties is the root and holds
// the other groups, directly or through one another. Colour groups share a base that takes its
// defaults from a fresh highlighter of its kind and copies colours to and from highlighters.
// Derived groups supply only the kind and the roles they add, so the copying code is written once.
class TEditorGeneral : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TEditorGeneral, TSettingGroup)

    MORVANE_OPTION(bool, AutoIndent, true)
    MORVANE_OPTION(bool, InsertMode, true)
    MORVANE_OPTION(bool, SyntaxHighlight, true)
    MORVANE_OPTION(bool, ShowHyperlinks, true)
    MORVANE_OPTION(bool, ShowLineNums, false)
    MORVANE_OPTION(int, TabStops, 4)
    /// Only stored: the editor control keeps every step.
    MORVANE_OPTION(int, UndoLimit, 50)
    MORVANE_OPTION(bool, SmartTabs, true)
    MORVANE_OPTION(bool, TabsToSpaces, true)
    MORVANE_OPTION(bool, ShowSpecialChars, false)
};

class TEditorFont : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TEditorFont, TSettingGroup)

    MORVANE_OPTION(QString, Name, "Courier New")
    MORVANE_OPTION(int, Size, 10)
};

// The font is a group nested in this one, so it is reached through Display and not from the root.
class TEditorDisplay : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TEditorDisplay, TSettingGroup)

    static constexpr int kMinGutterWidth = 20;

    // The gutter's default width is also its named minimum; the constant by itself does not limit
    // what is stored.
    MORVANE_OPTION(bool, VisibleRightMargin, true)
    MORVANE_OPTION(bool, VisibleGutter, true)
    MORVANE_OPTION(int, RightMargin, 80)
    MORVANE_OPTION(int, GutterWidth, kMinGutterWidth)
    MORVANE_HELD_GROUP(TEditorFont, EditorFont)
};

/// The stored form of a text attribute.
class TEditorColorAttribute : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_CLASS(TEditorColorAttribute, TSettingGroup)

    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    // The styles are single bits and combine freely: bold and italic together are 1 + 2 = 3.
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    MORVANE_OPTION(bool, UseDefForeground, true)
    MORVANE_OPTION(bool, UseDefBackground, true)
    MORVANE_OPTION(int, Background, clWindow)
    MORVANE_OPTION(int, Foreground, clWindowText)
    MORVANE_SET_OPTION(TFontStyles, Style, {})

    TTextAttribute ToAttribute() const;
    // Overwrites every option of this group, so nothing of the earlier attribute is left.
    void FromAttribute(const TTextAttribute& attribute);
};

/// The stored colours of one kind of text.
class TEditorSyn : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_CLASS(TEditorSyn, TSettingGroup)

    MORVANE_HELD_GROUP(TEditorColorAttribute, DefaultAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, StringAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, SymbolAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, CommentAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, SelectedAttr)

    void SetDefaults() override { TakeColors(TCustomHighlighter(GetKind())); }
    // Copies the highlighter's colours into the stored attributes. SetDefaults uses it with a new
    // highlighter, so default colours are kept in the highlighter and not repeated here.
    void TakeColors(const TCustomHighlighter& highlighter);
    // The reverse of TakeColors: the stored attributes stay as they are and the highlighter
    // changes.
    void ApplyColors(TCustomHighlighter& highlighter) const;

protected:
    using TRoleTable = QList<std::pair<TTextRole, TEditorColorAttribute*>>;

    // Names the highlighter whose colours serve as defaults. SetDefaults calls it, so that must
    // not run from the constructor of this class, where the derived override is not yet in place.
    virtual THighlighterKind GetKind() const = 0;
    // The roles a derived class has besides the five common ones. A new attribute needs both its
    // held group and a row here; without the row its colour is stored but never reaches a
    // highlighter.
    virtual TRoleTable GetOwnAttributes() const = 0;

private:
    // Joins the common roles with GetOwnAttributes for both copying directions.
    TRoleTable GetAttributes() const;
};

// Adds numbers, keywords, identifiers, links and data types to the common roles.
class TEditorSQLSyn : public TEditorSyn {
    Q_OBJECT
public:
    MORVANE_CLASS(TEditorSQLSyn, TEditorSyn)

    MORVANE_HELD_GROUP(TEditorColorAttribute, NumberAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, KeyAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, IdentifierAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, LinkAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, DataTypeAttr)

protected:
    THighlighterKind GetKind() const override { return hkSQL; }
    TRoleTable GetOwnAttributes() const override;
};

// Has no keyword or number role: markup is coloured by instruction, element, attribute and
// attribute value.
class TEditorXMLSyn : public TEditorSyn {
    Q_OBJECT
public:
    MORVANE_CLASS(TEditorXMLSyn, TEditorSyn)

    MORVANE_HELD_GROUP(TEditorColorAttribute, InstructAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, AttrValueAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, ElementAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, AttributeAttr)

protected:
    THighlighterKind GetKind() const override { return hkXML; }
    TRoleTable GetOwnAttributes() const override;
};

// KeyWordAttr here and KeyAttr in the SQL group are different option names for the same Keyword
// role.
class TEditorPHPSyn : public TEditorSyn {
    Q_OBJECT
public:
    MORVANE_CLASS(TEditorPHPSyn, TEditorSyn)

    MORVANE_HELD_GROUP(TEditorColorAttribute, KeyWordAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, NumberAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, VariableAttr)
    MORVANE_HELD_GROUP(TEditorColorAttribute, IdentifierAttr)

protected:
    THighlighterKind GetKind() const override { return hkPHP; }
    TRoleTable GetOwnAttributes() const override;
};

// Settings of the completion list, along with the letter case that ApplyCodeCase gives to a word.
class TEditorCodeInsight : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TEditorCodeInsight, TSettingGroup)

    enum TCodeCase { ccLower, ccUpper, ccFirstUpper };
    Q_ENUM(TCodeCase)

    /// Whether the completion list opens by itself after a dot.
    MORVANE_OPTION(bool, CodeCompletion, true)
    MORVANE_OPTION(int, CodeDelay, 1000)
    MORVANE_OPTION(TCodeCase, CodeCase, ccUpper)

    QString ApplyCodeCase(const QString& word) const;
};

class TEditorCodeFolding : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_OPTION_GROUP(TEditorCodeFolding, TSettingGroup)

    MORVANE_OPTION(bool, Enabled, true)
    MORVANE_OPTION(int, LineColor, 0xA4A0A0)
    MORVANE_OPTION(int, HintBackColor, clInfoBk)
    MORVANE_OPTION(int, HintFontColor, clInfoText)
};

// The root of the editor's settings. To store colours for another kind, add a held group here and
// a case in FindColorGroup; CreateHighlighter then picks them up.
class TEditorProperties : public TSettingGroup {
    Q_OBJECT
public:
    MORVANE_CLASS(TEditorProperties, TSettingGroup)

    MORVANE_HELD_GROUP(TEditorGeneral, General)
    MORVANE_HELD_GROUP(TEditorDisplay, Display)
    MORVANE_HELD_GROUP(TEditorSQLSyn, SQLSyn)
    MORVANE_HELD_GROUP(TEditorXMLSyn, XMLSyn)
    MORVANE_HELD_GROUP(TEditorPHPSyn, PHPSyn)
    MORVANE_HELD_GROUP(TEditorCodeInsight, CodeInsight)
    MORVANE_HELD_GROUP(TEditorCodeFolding, CodeFolding)

    /// Null for a kind whose colours are not stored.
    TEditorSyn* FindColorGroup(int kind) const;
    /// A highlighter with the stored colours and, for SQL, the words of the dialect.
    TCustomHighlighter CreateHighlighter(int kind) const;
};

/// The editor's share of the process's settings.
TEditorProperties& GetEditorOptions();

} // namespace morvane
