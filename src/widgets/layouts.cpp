/*
 * Builds Qt layouts with uniform margins and spacings and sets a few widget states that go with
 * them. NewColumn, NewRow and NewForm share one template, and NewGroupBox and PlaceControl build
 * on NewColumn.
 */
#include "widgets/layouts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

namespace morvane {
namespace {

template <class TLayout>
TLayout* NewLayout(QWidget* owner, int margin, int spacing) {
    // A non-null owner takes the layout as its own at once, so it must not have a layout yet.
    auto* layout = new TLayout(owner);
    layout->setContentsMargins(margin, margin, margin, margin);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

} // namespace

QVBoxLayout* NewColumn(QWidget* owner, int margin, int spacing) {
    return NewLayout<QVBoxLayout>(owner, margin, spacing);
}

QHBoxLayout* NewRow(QWidget* owner, int margin, int spacing) {
    return NewLayout<QHBoxLayout>(owner, margin, spacing);
}

QFormLayout* NewForm(QWidget* owner, int margin) {
    auto* form = NewLayout<QFormLayout>(owner, margin, 8);
    form->setHorizontalSpacing(12);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft);
    return form;
}

QGroupBox* NewGroupBox(const QString& title, std::initializer_list<QWidget*> controls) {
    auto* box = new QGroupBox(title);
    QVBoxLayout* column = NewColumn(box, 10);
    for (QWidget* control : controls)
        column->addWidget(control);
    return box;
}

void PlaceControl(QWidget* control, QWidget* parent, int stretch) {
    if (!parent->layout())
        NewColumn(parent);
    // Stretch belongs to box layouts, so a parent with a form or a grid gets the control without
    // it.
    if (auto* box = qobject_cast<QBoxLayout*>(parent->layout()))
        box->addWidget(control, stretch);
    else
        parent->layout()->addWidget(control);
}

void SetControlEnabledWithLabel(QWidget* control, bool enabled) {
    control->setEnabled(enabled);
    if (!control->parentWidget())
        return;
    // findChildren searches the parent's whole subtree, so a label in a nested frame is found, but
    // one outside the parent is not.
    for (QLabel* label : control->parentWidget()->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            label->setEnabled(enabled);
    }
}

void FillWithBaseColor(QWidget* widget) {
    widget->setBackgroundRole(QPalette::Base);
    widget->setAutoFillBackground(true);
}

} // namespace morvane
