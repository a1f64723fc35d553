/// The bases of the writers whose result is a file.
#pragma once

#include "export/base/doc_export.h"

namespace morvane {

class TStagedFiles;

/// The file that a writer makes, and what happens to it afterwards.
struct TExportFileTarget {
    QString FileName;
    bool ShowFile = false;
    bool PrintFile = false;
};

class TDocExportText : public TDocExport, public TExportFileTarget {
public:
    /// Creates the folder, runs WriteFile, then AfterExecute. The files land under their names only when it succeeds.
    void Execute() override;
    void SaveToIni(TDocIniFile& ini) const override;
    void LoadFromIni(const TDocIniFile& ini) override;

protected:
    /// Creates the file and runs the export into it. A format that makes its file otherwise overrides this.
    virtual void WriteFile();
    /// Opens and prints the result as asked, unless the run was aborted.
    virtual void AfterExecute();
    /// The file that is opened or printed.
    virtual QString GetShowFileName() const { return FileName; }
    /// A format that writes a new file and puts it in place itself, as one that adds to an existing file must.
    virtual bool ReplacesItsFile() const { return false; }
    /// The name that a file written during the run will have, for links between the files.
    QString FinalPath(const QString& path) const;

private:
    void CreateTargetFolder() const;
    void WriteStaged();

    const TStagedFiles* staged_ = nullptr;
};

/// For formats with header and footer lines.
class TDocExportAdvancedText : public TDocExportText {
public:
    void SaveToIni(TDocIniFile& ini) const override;
    void LoadFromIni(const TDocIniFile& ini) override;
};

/// For formats whose columns carry their masks.
class TDocExportFormatText : public TDocExportAdvancedText {
public:
    TWriterTraits Traits() const override { return {.TakesFormats = true}; }
    void SaveToIni(TDocIniFile& ini) const override;
    void LoadFromIni(const TDocIniFile& ini) override;
};

} // namespace morvane
