/*
 * Asks the user what to find or replace and how, in one modal dialog that serves both cases.
 * ShowSearchDialog builds it from the caller's settings, and the dialog keeps its own copy of
 * them. Check boxes and radio buttons write to that copy as they are toggled, while the text boxes
 * are read only when the result is asked for. The caller's settings are overwritten as a whole
 * after OK or Replace All, so a cancelled dialog leaves them as they were.
 */
#include "editor/frames/find_dialog.h"

#include "core/text/search_info.h"
#include "gui/common/help.h"
#include "gui/forms/dialog.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace morvane {
namespace {

constexpr int kFindHelp = 50070, kReplaceHelp = 50075;

/// Works on a copy of the settings.
class TfmFindText : public TfmOKDialog {
public:
    TfmFindText(QWidget* owner, bool replacing, const QString& initialText, const TSearchInfo& search);

    TSearchInfo Result() const;

protected:
    QWidget* GetInitialFocusControl() const override { return find_; }
    bool CanAccept() const override { return !find_->currentText().isEmpty(); }
    void UpdateActions() override;

private:
    QComboBox* AddTextBox(const QString& name, const QString& caption, const QStringList& history, const QString& text);
    QCheckBox* NewOptionBox(const QString& name, const QString& caption, TSearchOption option);
    QGroupBox* NewOptionsGroup(bool replacing);
    QGroupBox* NewChoiceGroup(const QString& title, const QString& off, const QString& on, bool& value);

    TSearchInfo search_;
    QFormLayout* texts_ = NewForm();
    QComboBox* find_;
    QComboBox* replace_ = nullptr;
    QCheckBox* wholeWords_ = nullptr;
    QPushButton* allButton_ = nullptr;
};

TfmFindText::TfmFindText(QWidget* owner, bool replacing, const QString& initialText, const TSearchInfo& search)
    : TfmOKDialog(owner), search_(search) {
    setWindowTitle(replacing ? "Replace text" : "Find text");
    SetHelpContext(this, replacing ? kReplaceHelp : kFindHelp);
    SetSizeable(false);
    Client()->addLayout(texts_);
    // Blanks alone can be searched for, but do not start a replacement: with two selected spaces,
    // find offers them, while replace offers the last text searched for. Text that passes is used
    // untrimmed.
    const bool hasInitialText = !(replacing ? initialText.trimmed() : initialText).isEmpty();
    find_ = AddTextBox("cbFind", "&Text to find", search.FindHistory, hasInitialText ? initialText : search.FindText);
    if (replacing) {
        replace_ = AddTextBox("cbReplace", "Text to &replace", search.ReplaceHistory, search.ReplaceText);
        allButton_ = NewControl<QPushButton>("buAll", "Replace &All");
        Connect(allButton_, &QPushButton::clicked, this, [this] { SetModalResult(mrAll); });
        AddLeftButton(allButton_);
    }

    auto* groups = new QGridLayout;
    groups->addWidget(NewOptionsGroup(replacing), 0, 0);
    groups->addWidget(NewChoiceGroup("Direction", "&Forward", "&Backward", search_.Backward), 0, 1);
    // ScopeOf looks at this choice before the origin, so with a selection in the editor the origin
    // does not widen the search.
    groups->addWidget(NewChoiceGroup("Scope", "&Global", "&Selected text", search_.SelectedOnly), 1, 0);
    groups->addWidget(NewChoiceGroup("Origin", "Fr&om cursor", "&Entire scope", search_.EntireScope), 1, 1);
    Client()->addLayout(groups);
}

QComboBox* TfmFindText::AddTextBox(const QString& name, const QString& caption, const QStringList& history,
                                   const QString& text) {
    auto* box = NewControl<QComboBox>(name);
    box->setEditable(true);
    // By default an editable box completes what is typed from its list without regard to case,
    // which could turn "abc" into an earlier "ABC".
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(32);
    box->addItems(history);
    // Has to follow addItems, which makes the first entry current in an empty box: with a history
    // of "foo" and "bar" and the text "baz", the box would otherwise show "foo".
    box->setEditText(text);
    box->lineEdit()->selectAll();
    texts_->addRow(caption, box);
    return box;
}

QCheckBox* TfmFindText::NewOptionBox(const QString& name, const QString& caption, TSearchOption option) {
    auto* box = NewControl<QCheckBox>(name, caption);
    box->setChecked(search_.Options.testFlag(option));
    Connect(box, &QCheckBox::toggled, this, [this, option](bool on) { search_.Options.setFlag(option, on); });
    return box;
}

QGroupBox* TfmFindText::NewOptionsGroup(bool replacing) {
    wholeWords_ = NewOptionBox("chWhole", "&Whole words only", soWholeWords);
    QGroupBox* group = NewGroupBox("Options", {NewOptionBox("chCase", "&Case sensitive", soCaseSensitive), wholeWords_,
                                               NewOptionBox("chReg", "&Regular expressions", soRegularExpression)});
    if (replacing)
        group->layout()->addWidget(NewOptionBox("chPrompt", "&Prompt on replace", soPromptOnReplace));
    return group;
}

QGroupBox* TfmFindText::NewChoiceGroup(const QString& title, const QString& off, const QString& on, bool& value) {
    auto* offButton = new QRadioButton(off);
    auto* onButton = new QRadioButton(on);
    QGroupBox* group = NewGroupBox(title, {offButton, onButton});
    group->setObjectName("rg" + title);
    (value ? onButton : offButton)->setChecked(true);
    // One connection serves both buttons, since choosing the other one unchecks this one and so
    // reports false. The reference is kept by the handler, so it has to name a field of search_,
    // never of the constructor's argument.
    Connect(onButton, &QRadioButton::toggled, this, [&value](bool checked) { value = checked; });
    return group;
}

void TfmFindText::UpdateActions() {
    TfmOKDialog::UpdateActions();
    // BuildExpression ignores whole words for a regular expression. The flag itself stays set, so
    // it counts again once expressions are turned off.
    wholeWords_->setEnabled(!search_.Options.testFlag(soRegularExpression));
    if (allButton_)
        allButton_->setEnabled(CanAccept());
}

TSearchInfo TfmFindText::Result() const {
    TSearchInfo result = search_;
    result.SetFindText(find_->currentText());
    if (replace_) {
        result.SetReplaceText(replace_->currentText());
        result.LastResult = ModalResult();
        // Replace All sets soReplaceAll and clears soReplace, and OK does the reverse, so neither
        // is left over from an earlier dialog.
        result.Options.setFlag(soReplaceAll, ModalResult() == mrAll).setFlag(soReplace, ModalResult() != mrAll);
    }
    return result;
}

} // namespace

bool ShowSearchDialog(QWidget* owner, bool replacing, const QString& initialText, TSearchInfo& search) {
    TfmFindText dialog(owner, replacing, initialText, search);
    if (const TModalResult result = dialog.ShowModal(); result != mrOk && result != mrAll)
        return false;
    search = dialog.Result();
    return true;
}

} // namespace morvane
