/// Writes the records as a dBase III table, with a memo file for its BLOB columns.
#pragma once

#include "export/base/doc_export_text.h"
#include "export/writers/dbf_table.h"

namespace morvane {

class TDocExportDBF : public TDocExportText {
public:
    TDocExportDBF();

    /// "column=size,decimals" lines for float and currency columns.
    QStringList ColumnsPrecision;
    int DefaultFloatSize = 15;
    int DefaultFloatDecimal = 4;
    /// A date field has no time, so this writes times and timestamps as character fields.
    bool ExportTimeAsStr = false;

    QString GetMemoFileName() const;

    TWriterTraits Traits() const override { return {.TakesUserFormats = false, .TakesLengths = true}; }
    void SaveToIni(TDocIniFile& ini) const override;
    void LoadFromIni(const TDocIniFile& ini) override;

protected:
    int OutputCodePage() const override;
    void BeginExport() override;
    void WriteDataRow() override;
    void EndExport() override;

private:
    std::vector<TDBFField> BuildFields();
    TDBFField DescribeColumn(const TDocExportColumn& column) const;
    int TextFieldLength(int characters) const;
    int MaskedMomentWidth(const TDocExportColumn& column) const;
    TDBFField DescribeFloat(const QString& columnName) const;
    QByteArray MakeShortName(const QString& caption, const std::vector<TDBFField>& earlier);
    QByteArray FieldBytes(const TDocExportCol& cell, const TDBFField& field);
    QByteArray NumberBytes(const TDocExportCol& cell, const TDBFField& field) const;
    QByteArray LogicalBytes(const TDocExportCol& cell) const;
    QByteArray MemoBytes(const TValue& value);
    /// As many whole characters as fit into `length` bytes; `cut` tells whether any were left out.
    QByteArray TextBytes(QStringView text, int length, bool* cut = nullptr);
    [[noreturn]] void FailTooWide(const TDocExportCol& cell, const QString& text, int length) const;

    std::optional<TDBFTable> table_;
    std::optional<TDBFMemoFile> memo_;
    /// For each column, the number of its texts that their field could not hold whole.
    std::vector<qint64> cut_;
};

} // namespace morvane
