#include "gui/grids/data_grid/filter_builder.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace morvane {

TfrmFilterBuilder::TfrmFilterBuilder(QWidget* parent)
    : QWidget(parent), join_(new QComboBox), rowsLayout_(new QVBoxLayout), text_(new QPlainTextEdit) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* joinLabel = new QLabel(tr("&Rows that meet"));
    joinLabel->setBuddy(join_);
    join_->addItems({tr("all of the conditions (AND)"), tr("any of the conditions (OR)")});
    top->addWidget(joinLabel);
    top->addWidget(join_, 1);
    layout->addLayout(top);

    auto* rows = new QWidget;
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->addStretch();
    rows->setLayout(rowsLayout_);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(rows);
    layout->addWidget(scroll, 1);

    auto* add = new QPushButton(tr("&Add condition"));
    connect(add, &QPushButton::clicked, this, [this] { AddCondition(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* textLabel = new QLabel(tr("As &SQL condition"));
    textLabel->setBuddy(text_);
    text_->setReadOnly(true);
    text_->setMaximumHeight(text_->fontMetrics().height() * 4 + 12);
    layout->addWidget(textLabel);
    layout->addWidget(text_);
    connect(join_, &QComboBox::currentIndexChanged, this, &TfrmFilterBuilder::UpdateText);
}

void TfrmFilterBuilder::SetFields(const QStringList& names, const QStringList& captions) {
    names_ = names;
    captions_ = captions.size() == names.size() ? captions : names;
}

void TfrmFilterBuilder::AddCondition(const TFilterCondition& condition) {
    TConditionRow row{new QWidget, new QComboBox, new QComboBox, new QComboBox};
    auto* layout = new QHBoxLayout(row.Row);
    layout->setContentsMargins(0, 0, 0, 0);
    row.Field->addItems(captions_);
    row.Field->setAccessibleName(tr("Column"));
    const int field = names_.indexOf(condition.FieldName, 0);
    row.Field->setCurrentIndex(std::max(field, 0));
    row.Operator->addItems(FilterOperatorNames());
    row.Operator->setCurrentIndex(int(condition.Operator));
    row.Operator->setAccessibleName(tr("Operator"));
    row.Value->setEditable(true);
    row.Value->setAccessibleName(tr("Value"));
    row.Value->setEditText(condition.Value.IsNull() ? QString() : condition.Value.ToText());
    auto* remove = new QToolButton;
    remove->setIcon(QIcon::fromTheme("list-remove"));
    remove->setToolTip(tr("Remove the condition"));
    layout->addWidget(row.Field, 2);
    layout->addWidget(row.Operator, 1);
    layout->addWidget(row.Value, 3);
    layout->addWidget(remove);
    rowsLayout_->insertWidget(rowsLayout_->count() - 1, row.Row);
    const auto update = [this, value = row.Value, op = row.Operator] {
        const auto chosen = TFilterOperator(op->currentIndex());
        value->setEnabled(chosen != TFilterOperator::IsNull && chosen != TFilterOperator::IsNotNull);
        UpdateText();
    };
    connect(row.Field, &QComboBox::currentIndexChanged, this, update);
    connect(row.Operator, &QComboBox::currentIndexChanged, this, update);
    connect(row.Value, &QComboBox::editTextChanged, this, update);
    connect(remove, &QToolButton::clicked, this, [this, widget = row.Row] {
        const auto found = std::ranges::find(rows_, widget, &TConditionRow::Row);
        if (found != rows_.end())
            RemoveCondition(int(found - rows_.begin()));
    });
    rows_.push_back(row);
    update();
}

void TfrmFilterBuilder::RemoveCondition(int index) {
    if (index < 0 || index >= int(rows_.size()))
        return;
    delete rows_[index].Row;
    rows_.erase(rows_.begin() + index);
    UpdateText();
}

void TfrmFilterBuilder::SetFilter(const TFilterGroup& filter) {
    while (!rows_.empty())
        RemoveCondition(0);
    join_->setCurrentIndex(filter.Join == TFilterJoin::And ? 0 : 1);
    keptGroups_ = filter.Groups;
    for (const TFilterCondition& condition : filter.Conditions)
        AddCondition(condition);
    UpdateText();
}

TFilterGroup TfrmFilterBuilder::Filter() const {
    TFilterGroup filter;
    filter.Join = join_->currentIndex() == 0 ? TFilterJoin::And : TFilterJoin::Or;
    filter.Groups = keptGroups_;
    for (const TConditionRow& row : rows_) {
        const int field = row.Field->currentIndex();
        if (field < 0 || field >= names_.size())
            continue;
        const QString name = names_[field];
        const auto op = TFilterOperator(row.Operator->currentIndex());
        const QString text = row.Value->currentText();
        const bool needsValue = op != TFilterOperator::IsNull && op != TFilterOperator::IsNotNull;
        if (needsValue && text.isEmpty())
            continue;
        filter.Conditions.push_back({name, op,
                                     !needsValue    ? TValue()
                                     : ConvertValue ? ConvertValue(name, text)
                                                    : TValue(text)});
    }
    return filter;
}

QString TfrmFilterBuilder::FilterText() const {
    return FilterGroupText(Filter(), NameWriter);
}

void TfrmFilterBuilder::UpdateText() {
    text_->setPlainText(FilterText());
}

bool ExecuteFilterBuilder(QWidget* parent, const QStringList& names, const QStringList& captions,
                          const std::function<TValue(const QString&, const QString&)>& convert, TFilterGroup& filter) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QObject::tr("Filter builder"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* builder = new TfrmFilterBuilder;
    builder->SetFields(names, captions);
    builder->ConvertValue = convert;
    builder->SetFilter(filter);
    if (builder->ConditionCount() == 0)
        builder->AddCondition();
    layout->addWidget(builder);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(560, 360);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    filter = builder->Filter();
    return true;
}

} // namespace morvane
