/*
 * Turns one export run into a file on disk, then opens or prints it on request. Unless a format
 * puts its file in place itself, FileName points at a staged path while WriteFile runs and has its
 * final value again before AfterExecute, so what is opened or printed is the committed file.
 */
#include "export/base/doc_export_text.h"

#include "core/tasks/clean_up.h"
#include "export/base/export_messages.h"
#include "platform/files/file.h"
#include "platform/system/shell.h"
#include "platform/text/format.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace morvane {

void TDocExportText::Execute() {
    if (FileName.isEmpty())
        throw EFileError(DocExportLoadStr(emFileNameMissing));
    CreateTargetFolder();
    if (ReplacesItsFile())
        WriteFile();
    else
        WriteStaged();
    AfterExecute();
}

// A run that fails leaves yesterday's file, and no file cut short, under the name that readers look for.
void TDocExportText::WriteStaged() {
    TStagedFiles staged(FileName);
    for (const QString& leftover : staged.RemovedLeftovers())
        Warn(leftover);
    const QString final = std::exchange(FileName, staged.Path());
    staged_ = &staged;
    // Declared after staged, so it runs first when the scope ends, by return or by exception.
    // FileName is then the final name again, and staged_ never points at a destroyed object.
    const auto restore = qScopeGuard([&] {
        FileName = final;
        staged_ = nullptr;
    });
    staged.WriteThenCommit([this] { WriteFile(); });
}

QString TDocExportText::FinalPath(const QString& path) const {
    // Outside a staged run FileName is already the final name, so paths pass through unchanged.
    return staged_ ? staged_->FinalPath(path) : path;
}

void TDocExportText::CreateTargetFolder() const {
    const QString folder = QFileInfo(FileName).path();
    if (!QDir().mkpath(folder))
        throw EFileError(Format(DocExportLoadStr(emFolderNotCreated), folder));
}

void TDocExportText::WriteFile() {
    TOutputFile file(FileName);
    RunThenCleanUp([&] { CreateWriterAndRun(file); }, [&] { file.Close(); });
}

void TDocExportText::AfterExecute() {
    if (Aborted())
        return;
    if (ShowFile)
        Shell().Open(GetShowFileName());
    if (PrintFile)
        Shell().Print(GetShowFileName());
}

} // namespace morvane
