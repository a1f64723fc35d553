/*
 * Asks two questions: which code snippet to insert, and how the SQL formatter is to work. The
 * snippet dialog turns the nested groups into a tree, accepts only items that carry text, and
 * hands the chosen text back by value. The formatter question goes through the form manager: a
 * grid form is registered for the wrapper class, the wrapper is pointed at the caller's options,
 * and the manager is then asked to edit the wrapper, from which the form takes the options for its
 * rows.
 */
#include "editor/sql/editor_dialogs.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/forms/dialog.h"
#include "gui/frames/titles.h"
#include "gui/manager/form_manager.h"
#include "gui/objects/object_properties.h"
#include "metadata/statements/formatter_options_wrapper.h"
#include "settings/editor_model/code_snippets.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"
#include "widgets/property_rows.h"

#include <QBoxLayout>
#include <QTreeWidget>

namespace morvane {
namespace {

constexpr int kGroupImage = 62, kSnippetsTitleImage = 82;

// Recurses into each subgroup before it adds the group's own snippets, so subgroups stand above
// snippets at every level. Only snippet items get a value under Qt::UserRole, and the dialog tells
// them from groups by that alone.
void AddSnippetNodes(QTreeWidgetItem* parent, const TCodeSnippetGroup& group) {
    for (const TCodeSnippetGroup& subgroup : group.Groups) {
        auto* node = new QTreeWidgetItem(parent, {subgroup.Name});
        node->setIcon(0, ObjectImage(kGroupImage));
        AddSnippetNodes(node, subgroup);
    }
    for (const TCodeSnippet& snippet : group.Snippets) {
        auto* node = new QTreeWidgetItem(parent, {snippet.Name});
        node->setIcon(0, ThemeIcon("text-x-generic"));
        // A QVariant that holds an empty QString is still valid, so a snippet without text can be
        // chosen too.
        node->setData(0, Qt::UserRole, snippet.Text);
    }
}

class TfmSelectCodeSnippet : public TfmOKDialog {
public:
    TfmSelectCodeSnippet(QWidget* owner, const TCodeSnippetGroup& group) : TfmOKDialog(owner) {
        setWindowTitle("Select code snippet");
        tree_->setHeaderHidden(true);
        AddSnippetNodes(tree_->invisibleRootItem(), group);
        tree_->expandAll();
        Client()->addWidget(
            new TfrmTitle(LookupLangString("langCodeSnippets", "Code snippets"), ObjectImage(kSnippetsTitleImage)));
        Client()->addWidget(tree_, 1);
        resize(400, 460);
        // Double clicks arrive for group items as well; there CanAccept is false and the dialog
        // stays open.
        Connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
            if (CanAccept())
                SetModalResult(mrOk);
        });
    }

    /// Invalid unless a snippet is selected.
    QVariant SelectedText() const { return tree_->currentIndex().data(Qt::UserRole); }

protected:
    bool CanAccept() const override { return SelectedText().isValid(); }
    QWidget* GetInitialFocusControl() const override { return tree_; }

private:
    QTreeWidget* tree_ = NewControl<QTreeWidget>("tvCodeSnippets");
};

class TfrmFormatterProperties : public TfrmGridObjectProperties {
public:
    using TfrmGridObjectProperties::TfrmGridObjectProperties;

protected:
    // The options pointer is dereferenced at once, so the wrapper must have been given its options
    // before the rows are built.
    std::vector<TPropertyRow> CreateRows() override {
        TSQLFormatterOptions& options = *As<TDBAFormatterOptionsWrapper>(Object())->GetOptions();
        const QStringList cases = {"Unchanged", "Upper case", "Lower case", "First upper"};
        const QStringList layouts = {"Wrap at line length", "On one line", "One on each line"};
        const QStringList breaks = {"Unchanged", "Break after the keyword", "Break before the keyword"};
        return {CategoryRow("Letter case"),
                ChoiceRow("KeyWordCaseType", "Keywords", options.KeyWordCaseType, cases),
                ChoiceRow("IdentifierCaseType", "Identifiers", options.IdentifierCaseType, cases),
                ChoiceRow("FuncCallCaseType", "Functions", options.FuncCallCaseType, cases),
                CategoryRow("SELECT"),
                ChoiceRow("SelectFormatType", "Columns", options.SelectFormatType, layouts),
                IntegerRow("SelectColummLength", "Line length", options.SelectColummLength, 1),
                CategoryRow("INSERT and UPDATE"),
                ChoiceRow("InsertFormatType", "Columns", options.InsertFormatType, layouts),
                IntegerRow("InsertColummLength", "Line length", options.InsertColummLength, 1),
                CategoryRow("Operators"),
                ChoiceRow("AndOperatorFormat", "AND", options.AndOperatorFormat, breaks),
                ChoiceRow("OrOperatorFormat", "OR", options.OrOperatorFormat, breaks),
                ChoiceRow("ComparsionOperatorFormat", "Comparisons", options.ComparsionOperatorFormat,
                          {"Unchanged", "Surround with spaces"})};
    }
};

} // namespace

std::optional<QString> SelectCodeSnippet(QWidget* owner, const TCodeSnippetGroup& group) {
    TfmSelectCodeSnippet dialog(owner, group);
    // Accepting a snippet with empty text gives an optional that holds an empty string; only a
    // cancelled dialog gives nullopt.
    return dialog.Execute() ? std::optional(dialog.SelectedText().toString()) : std::nullopt;
}

bool EditFormatterOptions(TSQLFormatterOptions& options) {
    TCommonFormManager& manager = GetFormManager();
    // The form is registered under the wrapper's class, which has to happen before the manager is
    // asked to edit such an object.
    manager.Factories.Properties.Register(TDBAFormatterOptionsWrapper::StaticClass(),
                                          [](QWidget* parent) { return new TfrmFormatterProperties(parent); });
    const auto wrapper = Create<TDBAFormatterOptionsWrapper>();
    // The wrapper gets the address of the caller's options, not a copy, so they must outlive the
    // dialog.
    wrapper->SetOptions(&options);
    return manager.EditObjectProperties(*wrapper);
}

} // namespace morvane
