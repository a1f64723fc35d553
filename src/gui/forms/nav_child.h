#pragma once

#include "gui/forms/child_form.h"

class QSplitter;
class QToolButton;
class QVBoxLayout;

namespace morvane {

/// A captioned column of commands that can be folded. It is there only while one of its commands is visible.
class TNavGroup : public QWidget {
    Q_OBJECT

public:
    TNavGroup(const QString& name, const QString& caption);

    void SetCaption(const QString& caption);
    void AddAction(QAction* action);
    /// A group with a control, such as a selector, is always there.
    void AddControl(QWidget* control);
    bool Expanded() const;
    void SetExpanded(bool expanded);

    /// After the user or the window's stored state folded or unfolded the group.
    std::function<void(bool expanded)> OnExpandedChanged;

protected:
    void actionEvent(QActionEvent* event) override;

private:
    QToolButton* header_;
    QWidget* items_;
    bool hasControls_ = false;
};

/// A child window with a navigation bar at its left, whose width and folded groups it remembers.
class TfmNavChild : public TfmChild {
    Q_OBJECT

public:
    TfmNavChild();

protected:
    TNavGroup* GeneralGroup() const { return general_; }
    TNavGroup* AddNavGroup(const QString& name, const QString& caption);
    /// Moves the group above the others.
    void MoveNavGroupFirst(TNavGroup* group);
    /// The layout to the right of the bar.
    QVBoxLayout* Client() const { return client_; }

    void RegisterStoredValues(TFormStorer& storer) override;
    void RestoreState() override;
    void SaveState() override;
    /// The bar folded away behind its splitter.
    bool IsNavBarClosed() const;
    void CloseNavBar();

private:
    int WidestCommand() const;

    QSplitter* splitter_;
    QVBoxLayout* groups_;
    QVBoxLayout* client_;
    TNavGroup* general_;
    int barWidth_;
};

} // namespace morvane
