/*
 * Builds the list of text roles and attributes for a highlighter kind, and works out the colours
 * in which a role is shown. The constructor settles the kind once, and SetDefaultColors then fills
 * elements_ from the function for that kind. GetAttribute and SetAttribute search that list by
 * role, while Resolve replaces inherited colours with those of the Default element. Each list
 * starts with Default, because GetAttribute falls back on the first element.
 */
#include "settings/editor_model/highlighter.h"

namespace morvane {
namespace {

using enum TTextRole;
using TElements = std::vector<THighlighterElement>;

constexpr TColor kLinkColor = 0xCC6600;
constexpr TTextAttribute kPlain = {};
constexpr TTextAttribute kBold = {.Bold = true};
// With both flags off, Resolve keeps the element's own colours, which start as clWindowText and
// clWindow.
constexpr TTextAttribute kOwnColors = {.UseDefForeground = false, .UseDefBackground = false};
constexpr TTextAttribute kSelection = {
    .Foreground = clHighlightText, .Background = clHighlight, .UseDefForeground = false, .UseDefBackground = false};

// The background follows Default twice over: the flag stays on, and clNone has the same effect in
// Resolve. An element that clears the flag, as the XML comment does, therefore still gets the
// Default background.
constexpr TTextAttribute Markup(TColor color, bool bold) {
    return {.Foreground = color, .Background = clNone, .Bold = bold, .UseDefForeground = false};
}

TElements CommonElements(std::initializer_list<THighlighterElement> more = {}) {
    TElements elements = {{Default, "Default", kOwnColors},
                          {Selected, "Selected", kSelection},
                          {Symbol, "Symbol", kBold},
                          {Comment, "Comment", {.Foreground = clNavy, .Italic = true, .UseDefForeground = false}},
                          {Text, "Text", kOwnColors}};
    elements.insert(elements.end(), more);
    return elements;
}

TElements SQLElements() {
    return CommonElements(
        {{Identifier, "Identifier", kPlain},
         {Link, "Link", {.Foreground = kLinkColor, .Underline = true, .UseDefForeground = false}},
         {Keyword, "Keyword", kBold},
         {Number, "Number", kPlain},
         {DataType, "Data type", {.Bold = true, .UseDefForeground = false, .UseDefBackground = false}}});
}

TElements PHPElements() {
    return CommonElements({{Identifier, "Identifier", kPlain},
                           {Keyword, "KeyWord", kBold},
                           {Number, "Number", {.Foreground = clRed}},
                           {Variable, "Variable", kPlain}});
}

TElements XMLElements() {
    TTextAttribute comment = Markup(clGrayText, true);
    comment.Italic = true;
    comment.UseDefBackground = false;
    return {{Default, "Default", kOwnColors},
            {Selected, "Selected", kSelection},
            {Symbol, "Symbol", Markup(clBlue, false)},
            {Comment, "Comment", comment},
            {Text, "Text", {.Foreground = clNone, .Background = clNone, .Bold = true}},
            {Instruction, "Instruction", Markup(clBlue, false)},
            {AttributeValue, "Attribute value", Markup(clNavy, true)},
            {Element, "Element", Markup(clMaroon, true)},
            {Attribute, "Attribute", Markup(clMaroon, false)}};
}

// Also guards the cast to THighlighterKind and the index in GetName: -1 and 12 lie outside the
// range, so the constructor turns them into plain text.
bool HasColoring(int kind) {
    return kind >= hkSQL && kind <= hkHTML && kind != hkVBScript && kind != hkCmdBatch;
}

} // namespace

// GetName uses the kind as an index here, so a new kind needs its name at the same place;
// hkPlainText is 10 and finds "Plain text".
QStringList HighlighterNames() {
    return {"SQL", "XML",        "Java", "VBScript", "JScript", "Cmd batch", "PHP", "CSS", "UnixShell Script",
            "INI", "Plain text", "HTML"};
}

TCustomHighlighter::TCustomHighlighter(int kind) : kind_(HasColoring(kind) ? THighlighterKind(kind) : hkPlainText) {
    SetDefaultColors();
}

QString TCustomHighlighter::GetName() const {
    return kind_ == hkUnixShellScript ? "UnixShellScript" : HighlighterNames().at(kind_);
}

const TTextAttribute& TCustomHighlighter::GetAttribute(TTextRole role) const {
    const auto found = std::ranges::find(elements_, role, &THighlighterElement::Role);
    // The reference points into elements_, so it must not be kept across SetDefaultColors, which
    // replaces the list.
    return (found == elements_.end() ? elements_.front() : *found).Attribute;
}

void TCustomHighlighter::SetAttribute(TTextRole role, const TTextAttribute& attribute) {
    if (const auto found = std::ranges::find(elements_, role, &THighlighterElement::Role); found != elements_.end())
        found->Attribute = attribute;
}

TTextAttribute TCustomHighlighter::Resolve(TTextRole role) const {
    const TTextAttribute& standard = GetAttribute(Default);
    TTextAttribute attribute = GetAttribute(role);
    // Either the flag or clNone hands the colour over to Default. An SQL keyword thus takes both
    // colours from Default and keeps only its bold.
    if (attribute.UseDefForeground || attribute.Foreground == clNone)
        attribute.Foreground = standard.Foreground;
    if (attribute.UseDefBackground || attribute.Background == clNone)
        attribute.Background = standard.Background;
    return attribute;
}

// Drops whatever SetAttribute changed, but leaves Words alone. Kinds without a case of their own,
// such as Java or CSS, share the five common elements.
void TCustomHighlighter::SetDefaultColors() {
    switch (kind_) {
    case hkSQL: elements_ = SQLElements(); break;
    case hkXML: elements_ = XMLElements(); break;
    case hkPHP: elements_ = PHPElements(); break;
    default: elements_ = CommonElements();
    }
}

} // namespace morvane
