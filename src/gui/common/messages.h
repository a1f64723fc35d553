#pragma once

#include "widgets/dialogs.h"
#include "widgets/guard.h"

namespace morvane {

// Message boxes, titled with the application's title. Their texts are plain.

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrYes = 6, mrNo = 7, mrAll = 8 };

void ShowInfoMessage(const QString& text);
void ShowWarningMessage(const QString& text);
void ShowErrorMessage(const QString& text);
/// A message without an icon.
void ShowMessageText(const QString& text);
void ShowInstructionMessage(const QString& instruction, const QString& text);

/// Offers one button per result, the first being the default. Closing the box answers mrCancel.
TModalResult TaskMessageDlg(const QString& text, TMessageKind kind, const QList<TModalResult>& buttons);
TModalResult TaskMessageDlgWithCheckBox(const QString& text, TMessageKind kind, const QList<TModalResult>& buttons,
                                        const QString& checkBoxText, bool& checked);

bool ConfirmYesNo(const QString& text);
bool ConfirmYesNoOfKind(const QString& text, TMessageKind kind);
TModalResult ConfirmYesNoCancel(const QString& text);
bool ConfirmWithCheckBox(const QString& text, const QString& checkBoxText, bool& checked);

/// The index of the pressed button; negative when the box was closed otherwise.
int CustomButtonsDlg(const QString& instruction, const QString& text, TMessageKind kind, const QStringList& captions,
                     int defaultButton = 0);
int CustomButtonsDlgWithCheckBox(const QString& text, const QStringList& captions, const QString& checkBoxText,
                                 bool& checked, int defaultButton = 0);

bool InputQueryDlg(const QString& caption, const QString& prompt, QString& value);

/// The caption of the button that stands for a result.
QString ButtonCaption(TModalResult result);

} // namespace morvane
