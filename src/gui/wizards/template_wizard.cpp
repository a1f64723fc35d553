/*
 * Adds template commands to the wizard and tracks which template file is open. Descendants do the
 * reading and writing; a file name is recorded only after ReadTemplate or WriteTemplate has
 * returned, so one that raised is not taken for the open template.
 */
#include "gui/wizards/template_wizard.h"

#include "core/localization/localizer.h"
#include "gui/common/file_dialogs.h"

#include <QFileInfo>

namespace morvane {

TfmTemplateWizard::TfmTemplateWizard(QWidget* owner, int helpContext, QWidget* sideImage)
    : TfmWizard(owner, helpContext, sideImage) {
    // The lambdas put off the virtual calls until a command is used or updated; called directly in
    // this constructor, they would not reach the descendant's overrides.
    AddMoreButton(TemplateCommands([this] { LoadTemplate(); }, [this] { return CanLoadTemplate(); },
                                   [this] { SaveTemplate(); }, [this] { SaveTemplateAs(); },
                                   [this] { return CanSaveTemplate(); }));
}

void TfmTemplateWizard::LoadTemplate() {
    // The dialog works on a copy, so cancelling it leaves the open template's name alone.
    QString fileName = templateFileName_;
    if (!AskTemplateName(fdOpen, fileName))
        return;
    // A template read in part must not be saved over the one that was open before.
    templateFileName_.clear();
    ReadTemplate(fileName);
    templateFileName_ = fileName;
}

void TfmTemplateWizard::SaveTemplate() {
    if (templateFileName_.isEmpty())
        SaveTemplateAs();
    else
        WriteTemplateFile(templateFileName_);
}

void TfmTemplateWizard::SaveTemplateAs() {
    if (QString fileName = templateFileName_; AskTemplateName(fdSave, fileName))
        WriteTemplateFile(fileName);
}

bool TfmTemplateWizard::AskTemplateName(TFileDialogKind kind, QString& fileName) const {
    const QString folder = fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath();
    return ExecuteFileDialog(kind, fileName, GetTemplateFilter(), folder, GetTemplateExt());
}

void TfmTemplateWizard::WriteTemplateFile(const QString& fileName) {
    WriteTemplate(fileName);
    // When writing raises, the former name stays.
    templateFileName_ = fileName;
}

} // namespace morvane
