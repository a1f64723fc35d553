/// Writes rows into a table of an Access database, creating either when it is missing.
#pragma once

#include "export/base/doc_export_text.h"

#include <QSet>

namespace morvane {

class TJetWriter;
struct TJetColumn;

enum TAccessFileVersion { afvAccess2003, afvAccess2007 };

/// FileName is the database. A failed export leaves it as it was.
class TADO_DocExportAccess : public TDocExportText {
public:
    TADO_DocExportAccess();
    ~TADO_DocExportAccess() override;

    QString TableName = "ExportResult";
    bool AutoCreateDatabase = true;
    bool AutoCreateTable = true;
    bool EmptyTargetTable = false;
    bool DateTimeAsNvarchar = false;
    /// Access has no 64-bit integer.
    bool LargeIntAsText = true;
    /// Only databases of the 2003 version without a password can be written.
    QString Password;
    TAccessFileVersion FileVersion = afvAccess2003;

    TWriterTraits Traits() const override { return {.TakesCaptions = false, .TakesUserFormats = false}; }
    void SaveToIni(TDocIniFile& ini) const override;
    void LoadFromIni(const TDocIniFile& ini) override;

protected:
    void WriteFile() override;
    /// The tables of an existing file are taken over into a new one, which replaces it when the run succeeds.
    bool ReplacesItsFile() const override { return true; }
    void BeginExport() override;
    void WriteDataRow() override;
    void AfterExecute() override;

private:
    QString ColumnName(const TDocExportColumn& column, QSet<QString>& taken);
    TJetColumn DefineColumn(const TDocExportColumn& column, const QString& name);
    static TJetColumn DefineDecimalColumn(const QString& name, const TDocExportColumn& column);
    TValue CellValue(const TDocExportCol& cell);

    std::unique_ptr<TJetWriter> database_;
    /// For each column, its name and the NULLs that it took as No, should it be a Yes/No column.
    std::vector<std::pair<QString, qint64>> nullBooleans_;
};

} // namespace morvane
