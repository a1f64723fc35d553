#include "export/base/doc_export_text.h"

#include "core/tasks/clean_up.h"
#include "export/base/export_messages.h"
#include "platform/files/file.h"
#include "platform/system/shell.h"
#include "platform/text/format.h"

#include <QDir>
#include <QFileInfo>

namespace morvane {

void TDocExportText::Execute() {
    if (FileName.isEmpty())
        throw EFileError(DocExportLoadStr(emFileNameMissing));
    CreateTargetFolder();
    WriteFile();
    AfterExecute();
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
