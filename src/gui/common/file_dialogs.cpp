/*
 * Puts the program's file, folder and colour questions to Dialogs() and turns the optional answers
 * into simple results. Arguments passed by reference supply the initial choice and are overwritten
 * only when the user gives an answer, so a cancelled dialog leaves them untouched. The file
 * dialogs differ in whether they also offer a choice of encoding.
 */
#include "gui/common/file_dialogs.h"

#include "core/localization/localizer.h"
#include "gui/common/messages.h"
#include "platform/text/format.h"
#include "widgets/palettes.h"

namespace morvane {
namespace {

// Callers may pass ".txt" or "txt"; both reach the dialog as "txt".
QString WithoutLeadingPoint(const QString& extension) {
    return extension.startsWith(u'.') ? extension.mid(1) : extension;
}

} // namespace

bool ExecuteFileDialog(TFileDialogKind kind, QString& fileName, const QString& filter, const QString& initialDir,
                       const QString& defaultExt, const QString& title) {
    // The empty list and the 0 stand where ExecuteTextFileDialog passes the encoding names and the
    // current encoding.
    const auto answer =
        Dialogs().ChooseFile({kind, fileName, filter, initialDir, WithoutLeadingPoint(defaultExt), {}, 0, title});
    if (answer)
        fileName = answer->FileName;
    return answer.has_value();
}

bool ExecuteFileDialogWithFilters(TFileDialogKind kind, QString& fileName, const QList<TFileDialogFilterItem>& filters,
                                  const QString& initialDir, const QString& defaultExt) {
    return ExecuteFileDialog(kind, fileName, BuildFileFilter(filters), initialDir, defaultExt);
}

bool ExecuteTextFileDialog(TFileDialogKind kind, QString& fileName, TNvTextFileEncoding& encoding,
                           const QString& initialDir, const QString& defaultExt, const QString& filter,
                           const QString& title) {
    const auto answer = Dialogs().ChooseFile(
        {kind, fileName, filter, initialDir, WithoutLeadingPoint(defaultExt), EncodingNames(), encoding, title});
    if (answer) {
        fileName = answer->FileName;
        // The encoding goes into the dialog as a number and comes back as one, so the order of
        // EncodingNames() has to agree with the enum.
        encoding = TNvTextFileEncoding(answer->Encoding);
    }
    return answer.has_value();
}

QString BrowseForFolder(const QString& title, const QString& initialFolder) {
    // A cancelled dialog gives an empty string, which callers have to check for.
    return Dialogs().ChooseFolder(title, initialFolder).value_or(QString());
}

bool ExecuteColorDialog(TColor& color) {
    const std::optional<QColor> chosen = Dialogs().ChooseColor(ToQColor(color));
    if (chosen)
        color = FromQColor(*chosen);
    return chosen.has_value();
}

QString GetPictureFileFilter() {
    return BuildFileFilter({{LookupLangString("langPictures", "Pictures"), "png", {"png", "jpg", "jpeg", "gif", "bmp"}},
                            {LookupLangString("langAllFiles", "All files"), "*"}});
}

// Returns whether to go on saving, and may change the encoding on the way. The user is asked only
// if the text does not fit the chosen encoding.
bool ConfirmSaveWithEncoding(TNvTextFileEncoding& encoding, const QString& text) {
    if (CanEncode(text, encoding))
        return true;
    const QString name = GetTextEncodingName(encoding);
    const QString saveAs = LookupLangString("langSaveAsWithEncoding", "Save as %s");
    const QString warning = LookupLangString("langTextWithUnicodeCharWillBeLostIfSaveWithEncoding",
                                             "The text contains characters in Unicode format which will be lost if "
                                             "you save this file in the %s encoding.");
    // The result is the button's position in this list: 0 switches to UTF-8, 1 accepts the loss
    // and keeps the encoding, and anything else stops the save. Reordering the buttons means
    // changing the tests below.
    const int button = CustomButtonsDlg(
        LookupLangString("langPossibleInformationLost", "Possible information lost"), Format(warning, name), mtWarning,
        {Format(saveAs, GetTextEncodingName(teUTF8)), Format(saveAs, name), ButtonCaption(mrCancel)});
    if (button == 0)
        encoding = teUTF8;
    return button == 0 || button == 1;
}

} // namespace morvane
