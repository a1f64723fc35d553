/*
 * Wraps the message and text dialogs that Dialogs() provides in short calls for common questions.
 * Plain messages go through Show. Questions with standard buttons end in
 * TaskMessageDlgWithCheckBox, which turns results into captions and the pressed index back into a
 * result. The custom variants return the index itself.
 */
#include "gui/common/messages.h"

#include "core/localization/localizer.h"

namespace morvane {
namespace {

// Shows a single OK button and drops the answer, as there is nothing to choose.
void Show(TMessageKind kind, const QString& text, const QString& instruction = {}) {
    Dialogs().ShowMessage({.Kind = kind, .Text = text, .Instruction = instruction, .Buttons = {ButtonCaption(mrOk)}});
}

} // namespace

// Results without a case of their own, mrNone among them, get the OK caption.
QString ButtonCaption(TModalResult result) {
    switch (result) {
    case mrCancel: return LookupLangString("langCancel", "Cancel");
    case mrAbort: return LookupLangString("langAbort", "Abort");
    case mrYes: return LookupLangString("langYes", "&Yes");
    case mrNo: return LookupLangString("langNo", "&No");
    case mrAll: return LookupLangString("langAll", "&All");
    default: return LookupLangString("langOK", "OK");
    }
}

void ShowInfoMessage(const QString& text) {
    Show(mtInformation, text);
}

void ShowWarningMessage(const QString& text) {
    Show(mtWarning, text);
}

void ShowErrorMessage(const QString& text) {
    Show(mtError, text);
}

void ShowMessageText(const QString& text) {
    Show(mtCustom, text);
}

void ShowInstructionMessage(const QString& instruction, const QString& text) {
    Show(mtInformation, text, instruction);
}

TModalResult TaskMessageDlg(const QString& text, TMessageKind kind, const QList<TModalResult>& buttons) {
    // An empty check box text and a throwaway flag let both variants share one path.
    bool unused = false;
    return TaskMessageDlgWithCheckBox(text, kind, buttons, {}, unused);
}

TModalResult TaskMessageDlgWithCheckBox(const QString& text, TMessageKind kind, const QList<TModalResult>& buttons,
                                        const QString& checkBoxText, bool& checked) {
    TMessageRequest request{
        .Kind = kind, .Text = text, .Buttons = {}, .CheckBoxText = checkBoxText, .Checked = checked};
    for (const TModalResult button : buttons)
        request.Buttons.append(ButtonCaption(button));
    const TMessageAnswer answer = Dialogs().ShowMessage(request);
    checked = answer.Checked;
    // Buttons keep the order of the results, so the index leads back to them: with {mrYes, mrNo},
    // 1 is mrNo. A negative index, from a closed box, falls outside the list and gives mrCancel.
    return buttons.value(answer.Button, mrCancel);
}

bool ConfirmYesNo(const QString& text) {
    return ConfirmYesNoOfKind(text, mtConfirmation);
}

bool ConfirmYesNoOfKind(const QString& text, TMessageKind kind) {
    // Closing the box yields mrCancel, which counts as no.
    return TaskMessageDlg(text, kind, {mrYes, mrNo}) == mrYes;
}

TModalResult ConfirmYesNoCancel(const QString& text) {
    return TaskMessageDlg(text, mtConfirmation, {mrYes, mrNo, mrCancel});
}

bool ConfirmWithCheckBox(const QString& text, const QString& checkBoxText, bool& checked) {
    return TaskMessageDlgWithCheckBox(text, mtConfirmation, {mrYes, mrNo}, checkBoxText, checked) == mrYes;
}

int CustomButtonsDlg(const QString& instruction, const QString& text, TMessageKind kind, const QStringList& captions,
                     int defaultButton) {
    return Dialogs().ShowMessage({kind, text, instruction, captions, defaultButton}).Button;
}

int CustomButtonsDlgWithCheckBox(const QString& text, const QStringList& captions, const QString& checkBoxText,
                                 bool& checked, int defaultButton) {
    const TMessageAnswer answer =
        Dialogs().ShowMessage({mtConfirmation, text, {}, captions, defaultButton, checkBoxText, checked});
    // Copied back whichever button was pressed, even when the box was closed.
    checked = answer.Checked;
    return answer.Button;
}

bool InputQueryDlg(const QString& caption, const QString& prompt, QString& value) {
    const std::optional<QString> answer = Dialogs().AskText(caption, prompt, value);
    // When cancelled, value keeps its old text; a confirmed empty text does replace it.
    value = answer.value_or(value);
    return answer.has_value();
}

} // namespace morvane
