#pragma once

#include "gui/forms/dialog.h"

class QTabWidget;

namespace morvane {

class TfrmOptions;

/// The options dialog: a tab for each options frame, the first being the form manager's "Application".
/// OK writes every page into the settings and saves them.
class TfmCommonOptions : public TfmOKDialog {
    Q_OBJECT

public:
    explicit TfmCommonOptions(QWidget* owner = nullptr, bool showExport = false);

    /// An index that names no tab selects the first; then the inner page of that identifier, if the tab has it.
    void SelectPage(int index, int pageId);
    /// The tab that holds the page; an identifier that no page bears opens the first page of the first tab.
    void SelectPageById(int pageId);
    /// The identifier of the active inner page.
    int GetSubPage() const;
    int GetHelpContext() const override;

protected:
    virtual void InitPages();
    virtual void ExportSettings() {}
    void InsertPage(int index, TfrmOptions* frame, const QString& caption);

    void FormCreate() override;
    bool FormCloseQuery() override;

private:
    QList<TfrmOptions*> Frames() const;
    void Apply();

    QTabWidget* tabs_;
};

/// Adds the tab "Appearance".
class TfmGUIOptions : public TfmCommonOptions {
    Q_OBJECT

public:
    using TfmCommonOptions::TfmCommonOptions;

protected:
    void InitPages() override;
};

} // namespace morvane
