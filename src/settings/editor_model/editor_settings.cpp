/*
 * Moves colours between the stored editor settings and a highlighter, and builds highlighters from
 * those settings. Each colour group lists its roles with the stored attribute for each, and both
 * directions walk that one list, so they cover the same roles. CreateHighlighter starts from the
 * highlighter's own state for a kind, lays the stored colours over it and adds the dialect's words
 * for SQL.
 */
#include "settings/editor_model/editor_settings.h"

#include "settings/editor_model/dialect.h"
#include "settings/option_groups/dba_settings.h"

namespace morvane {

using enum TTextRole;

TTextAttribute TEditorColorAttribute::ToAttribute() const {
    return {.Foreground = Foreground,
            .Background = Background,
            .Bold = Style.testFlag(fsBold),
            .Italic = Style.testFlag(fsItalic),
            .Underline = Style.testFlag(fsUnderline),
            .StrikeOut = Style.testFlag(fsStrikeOut),
            .UseDefForeground = UseDefForeground,
            .UseDefBackground = UseDefBackground};
}

void TEditorColorAttribute::FromAttribute(const TTextAttribute& attribute) {
    Foreground = attribute.Foreground;
    Background = attribute.Background;
    // Each flag is set or cleared by its value, so no style from before remains. ToAttribute reads
    // the same four flags back.
    Style.setFlag(fsBold, attribute.Bold).setFlag(fsItalic, attribute.Italic);
    Style.setFlag(fsUnderline, attribute.Underline).setFlag(fsStrikeOut, attribute.StrikeOut);
    UseDefForeground = attribute.UseDefForeground;
    UseDefBackground = attribute.UseDefBackground;
}

void TEditorSyn::TakeColors(const TCustomHighlighter& highlighter) {
    // The table holds pointers to the stored attributes, so writing through it changes the
    // settings themselves.
    for (const auto& [role, stored] : GetAttributes())
        stored->FromAttribute(highlighter.GetAttribute(role));
}

void TEditorSyn::ApplyColors(TCustomHighlighter& highlighter) const {
    for (const auto& [role, stored] : GetAttributes())
        highlighter.SetAttribute(role, stored->ToAttribute());
}

TEditorSyn::TRoleTable TEditorSyn::GetAttributes() const {
    const TRoleTable common = {{Default, DefaultAttr()},
                               {Text, StringAttr()},
                               {Symbol, SymbolAttr()},
                               {Comment, CommentAttr()},
                               {Selected, SelectedAttr()}};
    // The five shared roles come first, then those of the derived class. A role missing from both
    // lists is neither taken nor applied.
    return common + GetOwnAttributes();
}

TEditorSyn::TRoleTable TEditorSQLSyn::GetOwnAttributes() const {
    return {{Number, NumberAttr()},
            {Keyword, KeyAttr()},
            {Identifier, IdentifierAttr()},
            {Link, LinkAttr()},
            {DataType, DataTypeAttr()}};
}

TEditorSyn::TRoleTable TEditorXMLSyn::GetOwnAttributes() const {
    return {{Instruction, InstructAttr()},
            {AttributeValue, AttrValueAttr()},
            {Element, ElementAttr()},
            {Attribute, AttributeAttr()}};
}

TEditorSyn::TRoleTable TEditorPHPSyn::GetOwnAttributes() const {
    return {
        {Keyword, KeyWordAttr()}, {Number, NumberAttr()}, {Variable, VariableAttr()}, {Identifier, IdentifierAttr()}};
}

QString TEditorCodeInsight::ApplyCodeCase(const QString& word) const {
    switch (CodeCase) {
    case ccLower: return word.toLower();
    // Only the first letter stays upper case: sELECT becomes Select. An empty word stays empty.
    case ccFirstUpper: return word.left(1).toUpper() + word.mid(1).toLower();
    // Covers ccUpper and any value outside the enumeration.
    default: return word.toUpper();
    }
}

TEditorSyn* TEditorProperties::FindColorGroup(int kind) const {
    switch (kind) {
    case hkSQL: return SQLSyn();
    case hkXML: return XMLSyn();
    case hkPHP: return PHPSyn();
    default: return nullptr;
    }
}

TCustomHighlighter TEditorProperties::CreateHighlighter(int kind) const {
    TCustomHighlighter highlighter(kind);
    // A kind without a colour group keeps the colours it was constructed with.
    if (const TEditorSyn* colors = FindColorGroup(kind))
        colors->ApplyColors(highlighter);
    // Without a dialect the SQL highlighter still gets its colours, but its words are left as
    // constructed.
    if (const TDBACoreClassManager* dialect = FindDialect(); dialect && kind == hkSQL)
        highlighter.Words = {dialect->GetReservedWords(), dialect->GetDataTypeNames(), dialect->GetFunctionNames()};
    return highlighter;
}

TEditorProperties& GetEditorOptions() {
    return *GetDBAOptions().Editor();
}

} // namespace morvane
