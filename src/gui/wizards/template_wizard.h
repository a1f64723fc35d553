#pragma once

#include "gui/wizards/core_wizard.h"

namespace morvane {

/// A wizard whose "More..." menu loads its choices from a template file and saves them to one. The wizard says how
/// its choices are written; the base asks for the file names and remembers the template that is open.
class TfmTemplateWizard : public TfmWizard {
    Q_OBJECT

public:
    explicit TfmTemplateWizard(QWidget* owner = nullptr, int helpContext = 0, QWidget* sideImage = nullptr);

    QString GetTemplateFileName() const { return templateFileName_; }

    void LoadTemplate();
    /// Saves over the open template, or asks for a name when none is open.
    void SaveTemplate();
    void SaveTemplateAs();

protected:
    virtual bool CanLoadTemplate() const { return IsFirstPage(); }
    virtual bool CanSaveTemplate() const { return IsLastPage(); }
    /// The file dialogs' filter, e.g. "Templates (*.tpl)".
    virtual QString GetTemplateFilter() const = 0;
    virtual QString GetTemplateExt() const = 0;
    /// Reads the choices of the file into the pages; raises when the file cannot be read.
    virtual void ReadTemplate(const QString& fileName) = 0;
    /// Writes the pages' choices; raises when the file cannot be written.
    virtual void WriteTemplate(const QString& fileName) const = 0;

private:
    bool AskTemplateName(TFileDialogKind kind, QString& fileName) const;
    void WriteTemplateFile(const QString& fileName);

    QString templateFileName_;
};

} // namespace morvane
