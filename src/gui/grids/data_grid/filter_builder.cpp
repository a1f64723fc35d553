/*
 * Edits a filter as a tree of widgets: a group editor holds rows of column, operator and value,
 * and further group editors nested in it. A filter goes in through SetGroup, which replaces the
 * rows and groups, and comes out through Group, which reads the widgets afresh, so no copy is kept
 * in between. A change climbs from group to group through OnChanged up to the builder, which
 * rewrites the SQL text. The fields must be set before the filter, because a row takes its
 * captions when it is added.
 */
#include "gui/grids/data_grid/filter_builder.h"

#include "core/localization/localizer.h"
#include "widgets/guard.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace morvane {
namespace {

bool NeedsValue(TFilterOperator op) {
    return op != TFilterOperator::IsNull && op != TFilterOperator::IsNotNull;
}

QToolButton* RemoveButton(const QString& hint) {
    auto* remove = new QToolButton;
    remove->setIcon(QIcon::fromTheme("list-remove"));
    remove->setToolTip(hint);
    remove->setAccessibleName(hint);
    return remove;
}

} // namespace

// The position in the join's list is its meaning: 0 is AND and 1 is OR, as SetJoin and Group()
// take it, so the two items must keep this order.
TFilterGroupEditor::TFilterGroupEditor(const TfrmFilterBuilder& builder, bool nested, QWidget* parent)
    : QFrame(parent), builder_(builder), join_(new QComboBox), conditionsLayout_(new QVBoxLayout),
      groupsLayout_(new QVBoxLayout) {
    // A nested group is framed and indented, so that the eye sees what its join joins.
    if (nested)
        setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(nested ? QMargins(12, 4, 4, 4) : QMargins());
    auto* top = new QHBoxLayout;
    auto* joinLabel = new QLabel(nested ? tr("&Group of rows that meet") : tr("&Rows that meet"));
    joinLabel->setBuddy(join_);
    join_->addItems({tr("all of the conditions (AND)"), tr("any of the conditions (OR)")});
    join_->setAccessibleName(tr("Join"));
    top->addWidget(joinLabel);
    top->addWidget(join_, 1);
    layout->addLayout(top);
    conditionsLayout_->setContentsMargins(0, 0, 0, 0);
    groupsLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(conditionsLayout_);
    layout->addLayout(groupsLayout_);

    auto* addCondition = new QPushButton(LookupLangString("langcxSFilterAddCondition", "&Add condition"));
    Connect(addCondition, &QPushButton::clicked, this, [this] { AddCondition(); });
    auto* addGroup = new QPushButton(LookupLangString("langcxSFilterAddGroup", "Add &group"));
    Connect(addGroup, &QPushButton::clicked, this, [this] { AddGroup(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addCondition);
    buttons->addWidget(addGroup);
    buttons->addStretch();
    layout->addLayout(buttons);
    Connect(join_, &QComboBox::currentIndexChanged, this, &TFilterGroupEditor::Changed);
}

void TFilterGroupEditor::Changed() {
    if (OnChanged)
        OnChanged();
}

void TFilterGroupEditor::SetJoin(TFilterJoin join) {
    join_->setCurrentIndex(join == TFilterJoin::And ? 0 : 1);
}

void TFilterGroupEditor::AddCondition(const TFilterCondition& condition) {
    TConditionRow row{new QWidget, new QComboBox, new QComboBox, new QComboBox};
    auto* layout = new QHBoxLayout(row.Row);
    layout->setContentsMargins(0, 0, 0, 0);
    row.Field->addItems(builder_.FieldCaptions());
    row.Field->setAccessibleName(tr("Column"));
    // indexOf gives -1 for a name that is not among the fields, and max turns it into 0, the first
    // field. With no fields at all the box stays at -1, and Group() skips the row.
    row.Field->setCurrentIndex(std::max(int(builder_.FieldNames().indexOf(condition.FieldName, 0)), 0));
    row.Operator->addItems(FilterOperatorNames());
    // The operator's number serves as its position in the list, here and when Group() reads it
    // back, so FilterOperatorNames must follow the order of the enum.
    row.Operator->setCurrentIndex(int(condition.Operator));
    row.Operator->setAccessibleName(tr("Operator"));
    row.Value->setEditable(true);
    row.Value->setAccessibleName(tr("Value"));
    row.Value->setEditText(condition.Value.IsNull() ? QString() : condition.Value.ToText());
    QToolButton* remove = RemoveButton(LookupLangString("langcxSFilterRemoveRow", "Remove the condition"));
    layout->addWidget(row.Field, 2);
    layout->addWidget(row.Operator, 1);
    layout->addWidget(row.Value, 3);
    layout->addWidget(remove);
    conditionsLayout_->addWidget(row.Row);
    const auto update = [this, value = row.Value, op = row.Operator] {
        value->setEnabled(NeedsValue(TFilterOperator(op->currentIndex())));
        Changed();
    };
    Connect(row.Field, &QComboBox::currentIndexChanged, this, update);
    Connect(row.Operator, &QComboBox::currentIndexChanged, this, update);
    Connect(row.Value, &QComboBox::editTextChanged, this, update);
    // The position is looked up at the click, because it shifts: once the first of three rows is
    // removed, the row added at index 2 stands at 1.
    Connect(remove, &QToolButton::clicked, this, [this, widget = row.Row] {
        const auto found = std::ranges::find(rows_, widget, &TConditionRow::Row);
        if (found != rows_.end())
            RemoveCondition(int(found - rows_.begin()));
    });
    // The row must be in the list before update() runs, since the report makes the builder read
    // Group(), which would otherwise miss it.
    rows_.push_back(row);
    update();
}

// An index out of range does nothing. The entry must be gone before Changed(), as the report makes
// Group() read the boxes of every entry, and those of this row are deleted.
void TFilterGroupEditor::RemoveCondition(int index) {
    if (index < 0 || index >= int(rows_.size()))
        return;
    delete rows_[index].Row;
    rows_.erase(rows_.begin() + index);
    Changed();
}

// The group is filled before OnChanged is set, so its rows are not reported one by one. The outer
// group reports once, when the editor is in groups_ and Group() can find it.
TFilterGroupEditor& TFilterGroupEditor::AddGroup(const TFilterGroup& group) {
    auto* editor = new TFilterGroupEditor(builder_, true);
    editor->SetGroup(group);
    editor->OnChanged = [this] { Changed(); };
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // This makes row the editor's parent, which RemoveGroup relies on to delete the editor
    // together with its button.
    layout->addWidget(editor, 1);
    QToolButton* remove = RemoveButton(tr("Remove the group"));
    layout->addWidget(remove, 0, Qt::AlignTop);
    groupsLayout_->addWidget(row);
    Connect(remove, &QToolButton::clicked, this, [this, editor] {
        const auto found = std::ranges::find(groups_, editor);
        if (found != groups_.end())
            RemoveGroup(int(found - groups_.begin()));
    });
    groups_.push_back(editor);
    Changed();
    return *editor;
}

void TFilterGroupEditor::RemoveGroup(int index) {
    if (index < 0 || index >= int(groups_.size()))
        return;
    // The row around the group goes with it.
    delete groups_[index]->parentWidget();
    groups_.erase(groups_.begin() + index);
    Changed();
}

// Replaces all that the editor holds. The blocked join does not report, but rows and groups still
// do as they go and come, so the handler sees states in between. The last Changed() covers a
// filter that differs only in its join.
void TFilterGroupEditor::SetGroup(const TFilterGroup& group) {
    const QSignalBlocker blocker(join_);
    while (!rows_.empty())
        RemoveCondition(0);
    while (!groups_.empty())
        RemoveGroup(0);
    SetJoin(group.Join);
    for (const TFilterCondition& condition : group.Conditions)
        AddCondition(condition);
    for (const TFilterGroup& inner : group.Groups)
        AddGroup(inner);
    Changed();
}

TFilterGroup TFilterGroupEditor::Group() const {
    TFilterGroup group;
    group.Join = join_->currentIndex() == 0 ? TFilterJoin::And : TFilterJoin::Or;
    const QStringList& names = builder_.FieldNames();
    for (const TConditionRow& row : rows_) {
        const int field = row.Field->currentIndex();
        if (field < 0 || field >= names.size())
            continue;
        const QString& name = names[field];
        const auto op = TFilterOperator(row.Operator->currentIndex());
        const QString text = row.Value->currentText();
        // A text typed before the operator became IsNull stays in the disabled box but is not
        // used: the condition gets a null value. Only an empty text counts as missing; a single
        // space is a value.
        if (NeedsValue(op) && text.isEmpty())
            continue;
        group.Conditions.push_back({name, op,
                                    !NeedsValue(op)         ? TValue()
                                    : builder_.ConvertValue ? builder_.ConvertValue(name, text)
                                                            : TValue(text)});
    }
    // An inner group drops its own unfinished rows first, so IsEmpty judges what is left of it.
    for (const TFilterGroupEditor* inner : groups_)
        if (TFilterGroup nested = inner->Group(); !nested.IsEmpty())
            group.Groups.push_back(std::move(nested));
    return group;
}

TfrmFilterBuilder::TfrmFilterBuilder(QWidget* parent)
    : QWidget(parent), root_(new TFilterGroupEditor(*this, false)), text_(new QPlainTextEdit) {
    auto* layout = new QVBoxLayout(this);
    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(root_);
    holderLayout->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(holder);
    layout->addWidget(scroll, 1);

    auto* textLabel = new QLabel(tr("As &SQL condition"));
    textLabel->setBuddy(text_);
    text_->setReadOnly(true);
    text_->setMaximumHeight(text_->fontMetrics().height() * 4 + 12);
    layout->addWidget(textLabel);
    layout->addWidget(text_);
    root_->OnChanged = [this] { UpdateText(); };
}

// Captions count only if there is one for each name; otherwise the names are shown, so that a
// position means the same field in both lists. Rows that are already there keep the captions they
// were made with.
void TfrmFilterBuilder::SetFields(const QStringList& names, const QStringList& captions) {
    names_ = names;
    captions_ = captions.size() == names.size() ? captions : names;
}

void TfrmFilterBuilder::SetFilter(const TFilterGroup& filter) {
    root_->SetGroup(filter);
}

TFilterGroup TfrmFilterBuilder::Filter() const {
    return root_->Group();
}

QString TfrmFilterBuilder::FilterText() const {
    return FilterGroupText(Filter(), NameWriter);
}

void TfrmFilterBuilder::UpdateText() {
    text_->setPlainText(FilterText());
}

// The caller's filter is written only on OK; Cancel leaves it as it was. OK with every row removed
// gives true and an empty group.
bool ExecuteFilterBuilder(QWidget* parent, const QStringList& names, const QStringList& captions,
                          const std::function<TValue(const QString&, const QString&)>& convert, TFilterGroup& filter) {
    QDialog dialog(parent);
    dialog.setWindowTitle(LookupLangString("langcxSFilterControlDialogCaption", "Filter builder"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* builder = new TfrmFilterBuilder;
    // The fields and the converter come first: SetFilter fills the rows from the fields, and its
    // reports already use the converter for the SQL text.
    builder->SetFields(names, captions);
    builder->ConvertValue = convert;
    builder->SetFilter(filter);
    if (builder->ConditionCount() == 0 && builder->Root().GroupCount() == 0)
        builder->AddCondition();
    layout->addWidget(builder);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    Connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    Connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(600, 420);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    filter = builder->Filter();
    return true;
}

} // namespace morvane
