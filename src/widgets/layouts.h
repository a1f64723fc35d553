#pragma once

#include <QBoxLayout>

class QFormLayout;
class QGroupBox;

namespace morvane {

/// The room around the content of a window or page, and between its sections.
constexpr int kPageMargin = 16;
constexpr int kSectionSpacing = 14;

/// Layouts without a margin, unless one is given: frames nest, and only the outermost keeps a distance to the edge.
/// A negative spacing is the style's.
QVBoxLayout* NewColumn(QWidget* owner = nullptr, int margin = 0, int spacing = -1);
QHBoxLayout* NewRow(QWidget* owner = nullptr, int margin = 0, int spacing = -1);
QFormLayout* NewForm(QWidget* owner = nullptr, int margin = 0);

/// A group box that stacks the controls.
QGroupBox* NewGroupBox(const QString& title, std::initializer_list<QWidget*> controls);

/// Lays a control below what the parent holds already; a parent without a layout is filled by it.
void PlaceControl(QWidget* control, QWidget* parent, int stretch = 0);

/// Creates a control whose object name identifies it to language files and tests.
template <class TControl, class... TArgs>
TControl* NewControl(const QString& name, TArgs&&... args) {
    auto* control = new TControl(std::forward<TArgs>(args)...);
    control->setObjectName(name);
    return control;
}

/// Enables or disables a control together with the label whose buddy it is.
void SetControlEnabledWithLabel(QWidget* control, bool enabled);

/// Gives a widget the background of lists and edits.
void FillWithBaseColor(QWidget* widget);

} // namespace morvane
