#pragma once

#include "gui/forms/dialog.h"

#include <vector>

class QStackedWidget;

namespace morvane {

/// A modal window of pages with Back, Next, Ready, Cancel and Help. Its header holds the wizard's name
/// (Header()->SetTitle), the active page's comment and the number of the step.
class TfmCoreWizard : public TfmDialog {
    Q_OBJECT

public:
    /// Without a side image the standard picture is shown.
    explicit TfmCoreWizard(QWidget* owner = nullptr, int helpContext = 0, QWidget* sideImage = nullptr);

    /// Appends a page, which the wizard then owns. One that does not fit the window scrolls.
    void AddPage(QWidget* page, const QString& comment, int helpContext = 0);
    /// The line that the header shows while the page is active.
    void SetPageComment(QWidget* page, const QString& comment);
    /// Back and Next pass over a page that is not visible.
    void SetPageVisible(QWidget* page, bool visible);
    QWidget* ActivePage() const;
    /// False when PageChanging refuses.
    bool SetActivePage(QWidget* page);
    bool IsFirstPage() const { return Neighbour(-1) < 0; }
    bool IsLastPage() const { return Neighbour(+1) < 0; }

    TAction* BackAction() const { return back_; }
    TAction* NextAction() const { return next_; }
    TAction* ReadyAction() const { return ready_; }
    QPushButton* CancelButton() const { return cancelButton_; }

    int GetHelpContext() const override;

protected:
    /// Enables Next. Here: there is a next page, and the active one, if it is an IValidatable, is valid.
    virtual bool CanGoNext() const;
    /// Enables Ready. Here: on the last page.
    virtual bool CanFinish() const { return IsLastPage(); }
    /// Runs when Next is pressed; false stays on the page.
    virtual bool CheckPage() { return true; }
    /// False, or an exception, keeps the active page.
    virtual bool PageChanging(QWidget* /*newPage*/) { return true; }
    virtual void PageChanged() {}
    /// The work of Ready. True calls WizardExecuted.
    virtual bool ExecuteWizard() { return true; }
    /// Here the wizard stays open for another run, and Cancel turns into "Close".
    virtual void WizardExecuted();
    /// The name under which the placement is stored; empty stores none.
    virtual QString GetPlacementName() const { return {}; }
    /// The "More..." button left of the others, whose menu holds the commands (afBeginGroup in Tag starts a group).
    void AddMoreButton(const std::vector<TActionInfo>& commands);

    void FormCreate() override;
    void UpdateActions() override;
    QString GetStorageKey() const override;
    QString GetStorageSection() const override { return GetPlacementName(); }

private:
    struct TPage {
        QWidget* Content;
        QString Comment;
        int HelpContext;
        bool Visible = true;
    };

    int IndexOf(const QWidget* page) const;
    int Neighbour(int step) const;
    void Step(int step);
    void UpdateHeader();

    QList<TPage> pages_;
    QStackedWidget* stack_;
    TAction* back_;
    TAction* next_;
    TAction* ready_;
    QPushButton* nextButton_;
    QPushButton* readyButton_;
    QPushButton* cancelButton_;
};

/// "Load template...", "Save template" and "Save template as..." for a "More..." menu.
std::vector<TActionInfo> TemplateCommands(std::function<void()> load, std::function<bool()> canLoad,
                                          std::function<void()> save, std::function<void()> saveAs,
                                          std::function<bool()> canSave);

/// A wizard that does one thing: Ready takes the place of Next on the last page, and closes the window with OK.
class TfmWizard : public TfmCoreWizard {
    Q_OBJECT

public:
    using TfmCoreWizard::TfmCoreWizard;

protected:
    void UpdateActions() override;
    void WizardExecuted() override { SetModalResult(mrOk); }
    bool FormCloseQuery() override;
};

} // namespace morvane
