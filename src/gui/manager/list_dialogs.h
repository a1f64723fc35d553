#pragma once

#include "gui/forms/dialog.h"

class QListWidget;

namespace morvane {

class TCommonFormManager;
class TExtraDualList;

/// A dialog of a list with a column of command buttons at its side.
class TfmListDialog : public TfmOKDialog {
    Q_OBJECT

protected:
    TfmListDialog(QWidget* owner, const QString& caption);

    QListWidget& List() const { return *list_; }
    void AddCommand(const TActionInfo& command);
    QWidget* GetInitialFocusControl() const override;

private:
    QListWidget* list_;
    QVBoxLayout* commands_;
};

/// Lists the open child windows; OK brings the chosen one to the front.
class TfmWindowList : public TfmListDialog {
    Q_OBJECT

public:
    explicit TfmWindowList(TCommonFormManager& manager);

protected:
    bool CanAccept() const override;
    void FormClose() override;

private:
    void Fill();

    TCommonFormManager& manager_;
};

/// Lets the user put names into another order, by buttons or by dragging.
class TfmReorderItems : public TfmListDialog {
    Q_OBJECT

public:
    explicit TfmReorderItems(QWidget* owner = nullptr);

    void AddItem(const QString& name, const QIcon& image);
    QStringList Names() const;
};

/// Whether a list's current item can move by that many places, and the move, which keeps it current.
bool CanMoveCurrentItem(const QListWidget& list, int delta);
void MoveCurrentItem(QListWidget& list, int delta);

/// Chooses and orders names among the available ones, in two lists side by side.
class TfmSelectItems : public TfmOKDialog {
    Q_OBJECT

public:
    TfmSelectItems(const QString& caption, const QStringList& available, const QString& availableCaption,
                   const QString& selectedCaption, const QStringList& selected, const QIcon& image = {},
                   QWidget* owner = nullptr);

    TExtraDualList& Lists() const { return *lists_; }
    QStringList SelectedNames() const;

protected:
    QWidget* GetInitialFocusControl() const override;

private:
    TExtraDualList* lists_;
};

/// True on OK; the selection then holds the chosen names in their order.
bool SelectItems(const QString& caption, const QStringList& available, const QString& availableCaption,
                 const QString& selectedCaption, QStringList& selection, const QIcon& image = {});

} // namespace morvane
