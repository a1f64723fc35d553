#pragma once

#include "gui/frames/frame_base.h"

class QCheckBox;
class QPlainTextEdit;

namespace morvane {

class TfrmFileName;
class TmvWizardItem;

/// The command that runs a template, written for a POSIX shell.
struct TMVCommandLineBuilder {
    QString Program;
    QString CommandName;
    QString TemplateFileName;
    /// Empty leaves the name to the job.
    QString LogFileName;

    QString GetCommandLine() const;
};

/// Shows a command line, and copies it or saves it as a script.
class TfrmCommandLineBuilder : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmCommandLineBuilder(QWidget* parent = nullptr);

    void SetCommandLine(const QString& commandLine);

private:
    void SaveBatchFile() const;

    QPlainTextEdit* memo_;
};

/// Lets the user choose the template and the log file of a command line.
class TfrmMVCommandLineBuilder : public TfrmBase {
    Q_OBJECT

public:
    TfrmMVCommandLineBuilder(TMVCommandLineBuilder builder, const QString& templateFilter, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {620, 340}; }

private:
    void Changed();

    TMVCommandLineBuilder builder_;
    TfrmFileName* project_;
    QCheckBox* logging_;
    TfrmFileName* log_;
    TfrmCommandLineBuilder* commandLine_;
};

void ShowCommandLineBuilder(QWidget* owner, const QString& templateFileName, const TmvWizardItem& kind);

} // namespace morvane
