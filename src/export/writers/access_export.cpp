#include "export/writers/access_export.h"

#include "export/base/export_messages.h"
#include "export/base/ini_binder.h"
#include "platform/jet/jet_writer.h"
#include "platform/text/format.h"
#include "platform/text/number_mask.h"

#include <cmath>

namespace morvane {
namespace {

// "-9223372036854775808" has 20 characters.
constexpr int kLargeIntLength = 20;
constexpr int kDateTextLength = 20;

} // namespace

TADO_DocExportAccess::TADO_DocExportAccess() = default;
TADO_DocExportAccess::~TADO_DocExportAccess() = default;

void TADO_DocExportAccess::WriteFile() {
    if (!Password.isEmpty())
        throw EJetError("Access databases with a password cannot be written");
    if (FileVersion != afvAccess2003)
        throw EJetError("Access 2007 databases cannot be written: choose the Access 2003 file version");
    if (!AutoCreateDatabase && !QFileInfo::exists(FileName))
        throw EFileError(Format("File %s does not exist", FileName));

    database_ = std::make_unique<TJetWriter>(FileName);
    const auto release = qScopeGuard([this] { database_.reset(); });
    ExportRows();
    database_->Commit();
}

TJetColumn TADO_DocExportAccess::DefineColumn(const TDocExportColumn& column) {
    const QString caption = GetColCaption(column);
    const QString name = caption.isEmpty() ? Format("FIELD%d", column.Index) : caption;
    if (column.IsDateOrTime())
        return DateTimeAsNvarchar ? TJetColumn{name, TJetType::Text, kDateTextLength}
                                  : TJetColumn{name, TJetType::DateTime};
    if (column.FieldType == ftLargeint && LargeIntAsText)
        return {name, TJetType::Text, kLargeIntLength};
    if (column.IsString() && !column.IsBlob() && column.Length > 0 && column.Length <= kJetMaxTextLength)
        return {name, TJetType::Text, column.Length};
    switch (column.ColType) {
    case ectInteger:
    case ectBigint: return {name, TJetType::Long};
    case ectFloat: return {name, TJetType::Double};
    case ectCurrency: return {name, TJetType::Currency};
    case ectBoolean: return {name, TJetType::Boolean};
    default: return {name, TJetType::Memo};
    }
}

void TADO_DocExportAccess::BeginExport() {
    TDocExportText::BeginExport();
    std::vector<TJetColumn> definitions;
    QStringList names;
    decimals_.clear();
    for (const TDocExportColumn& column : Columns()) {
        names += definitions.emplace_back(DefineColumn(column)).Name;
        // As in the other formats, exact numbers keep every digit.
        const bool masked = column.FieldType == ftFloat || column.ColType == ectCurrency;
        decimals_.push_back(masked ? TNumberMask(Formats.FormatOf(column.ColType), {}).Decimals() : -1);
    }

    if (AutoCreateTable && !database_->HasTable(TableName))
        database_->CreateTable(TableName, definitions);
    if (EmptyTargetTable)
        database_->EmptyTable(TableName);
    database_->BeginAppend(TableName, names);
}

TValue TADO_DocExportAccess::CellValue(const TDocExportCol& cell) const {
    if (cell.IsNull())
        return {};
    const TDocExportColumn& column = Columns()[cell.ColumnIndex];
    const TValue& value = cell.Value();
    const bool typed =
        column.IsNumeric() || column.ColType == ectBoolean || (column.IsDateOrTime() && !DateTimeAsNvarchar);
    if (!typed || value.IsNull())
        return cell.Data.isEmpty() ? TValue() : cell.Data;
    const int decimals = decimals_[cell.ColumnIndex];
    return decimals >= 0 && std::isfinite(value.ToDouble()) ? value.ToDecimal().Rounded(decimals) : value;
}

void TADO_DocExportAccess::WriteDataRow() {
    TRow values;
    values.reserve(Row().size());
    for (const TDocExportCol& cell : Row())
        values.push_back(CellValue(cell));
    try {
        database_->AppendRow(values);
    } catch (const EJetError& error) {
        throw EJetError(Format("Cannot write record %d to table [%s] of \"%s\". %s", RecordCounter() + 1, TableName,
                               FileName, error.Message()));
    }
}

void TADO_DocExportAccess::AfterExecute() {
    // Only Access itself can print a table.
    if (PrintFile && !Aborted())
        throw EError(DocExportLoadStr(emAccessNotInstalled));
    TDocExportText::AfterExecute();
}

void TADO_DocExportAccess::SaveToIni(TDocIniFile& ini) const {
    TDocExportText::SaveToIni(ini);
    TIniSaver(ini, "ACCESS").Bind("Version", FileVersion, afvAccess2007);
}

void TADO_DocExportAccess::LoadFromIni(const TDocIniFile& ini) {
    TDocExportText::LoadFromIni(ini);
    TIniLoader(ini, "ACCESS").Bind("Version", FileVersion, afvAccess2007);
}

} // namespace morvane
