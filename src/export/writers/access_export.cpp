#include "export/writers/access_export.h"

#include "export/base/export_messages.h"
#include "export/base/ini_binder.h"
#include "jet/jet_writer.h"
#include "platform/text/format.h"

#include <cmath>

namespace morvane {
namespace {

// "-9223372036854775808" has 20 characters.
constexpr int kLargeIntLength = 20;
constexpr int kDateTextLength = 20;

/// Long texts are BLOBs to the dataset, and memos to Access; bytes of any length are OLE objects, never text.
bool IsBinary(const TDocExportColumn& column) {
    return IsBinaryType(column.FieldType);
}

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
    for (const auto& [column, count] : nullBooleans_) {
        if (count > 0)
            Warn(Format("%d NULL value(s) of column %s were written to table [%s] as No, since a Yes/No column of "
                        "Access holds no NULL",
                        count, column, TableName));
    }
}

// A name that Access refuses, or one that an earlier column has, is changed so that the export goes on, and the log
// tells the user which column has which name now.
QString TADO_DocExportAccess::ColumnName(const TDocExportColumn& column, QSet<QString>& taken) {
    const QString caption = GetColCaption(column);
    QString name = caption.isEmpty() ? Format("FIELD%d", column.Index) : ToJetName(caption);
    const QString wanted = name;
    for (int number = 1; taken.contains(name.toCaseFolded()); ++number) {
        const QString suffix = Format("_%d", number);
        name = wanted.left(kJetMaxNameLength - suffix.size()) + suffix;
    }
    taken.insert(name.toCaseFolded());
    const QString given = column.Field && !column.Field->Def().GivenName.isEmpty() && caption == column.Name
                              ? column.Field->Def().GivenName
                              : caption;
    if (!caption.isEmpty() && name != given)
        Warn(Format("Column %d, %s, is named [%s] in table [%s], as Access takes no such name or takes it once",
                    column.Index + 1, given, name, TableName));
    return name;
}

TJetColumn TADO_DocExportAccess::DefineColumn(const TDocExportColumn& column, const QString& name) {
    if (column.IsDateOrTime())
        return DateTimeAsNvarchar ? TJetColumn{name, TJetType::Text, kDateTextLength}
                                  : TJetColumn{name, TJetType::DateTime};
    if (column.FieldType == ftLargeint && LargeIntAsText)
        return {name, TJetType::Text, kLargeIntLength};
    if (IsBinary(column))
        return {name, TJetType::LongBinary};
    if (column.IsString() && column.Length > 0 && column.Length <= kJetMaxTextLength)
        return {name, TJetType::Text, column.Length};
    if (column.FieldType == ftBCD || column.FieldType == ftFMTBcd)
        return DefineDecimalColumn(name, column);
    switch (column.ColType) {
    case ectInteger:
    case ectBigint: return {name, TJetType::Long};
    case ectFloat: return {name, TJetType::Double};
    case ectCurrency: return {name, TJetType::Currency};
    case ectBoolean: return {name, TJetType::Boolean};
    default: return {name, TJetType::Memo};
    }
}

/// An exact number stays exact: in a currency column where it fits its range and four decimals, else as NUMERIC.
TJetColumn TADO_DocExportAccess::DefineDecimalColumn(const QString& name, const TDocExportColumn& column) {
    constexpr int kCurrencyDecimals = 4, kCurrencyDigits = 18;
    const int precision = column.Field ? column.Field->Def().Precision : 0;
    const int scale = column.Field ? column.Field->Def().Scale : 0;
    if (precision > 0 && scale <= kCurrencyDecimals && precision - scale <= kCurrencyDigits - kCurrencyDecimals)
        return {name, TJetType::Currency};
    if (precision > 0 && precision <= kJetMaxPrecision)
        return TJetColumn::Numeric(name, precision, scale);
    // Of unknown or greater precision: the digits as text, which keeps them all.
    return {name, TJetType::Text, kJetMaxTextLength};
}

void TADO_DocExportAccess::BeginExport() {
    TDocExportText::BeginExport();
    std::vector<TJetColumn> definitions;
    QStringList names;
    QSet<QString> taken;
    nullBooleans_.clear();
    for (const TDocExportColumn& column : Columns()) {
        names += definitions.emplace_back(DefineColumn(column, ColumnName(column, taken))).Name;
        nullBooleans_.emplace_back(column.Name, 0);
    }

    if (AutoCreateTable && !database_->HasTable(TableName))
        database_->CreateTable(TableName, definitions);
    if (EmptyTargetTable)
        database_->EmptyTable(TableName);
    database_->BeginAppend(TableName, names);
}

// A mask shapes the text of a cell; a typed value goes as it is.
TValue TADO_DocExportAccess::CellValue(const TDocExportCol& cell) {
    const TDocExportColumn& column = Columns()[cell.ColumnIndex];
    // Access has no NULL for a Yes/No column: it stores No.
    if (cell.IsNull() && column.ColType == ectBoolean)
        ++nullBooleans_[cell.ColumnIndex].second;
    if (cell.IsNull())
        return {};
    const TValue& value = cell.Value();
    if (IsBinary(column))
        return value.IsNull() ? TValue() : value;
    const bool typed =
        column.IsNumeric() || column.ColType == ectBoolean || (column.IsDateOrTime() && !DateTimeAsNvarchar);
    // The cell is not NULL here, so an empty text stays an empty text.
    if (!typed)
        return cell.Data;
    if (value.IsNull())
        return cell.Data.isEmpty() ? TValue() : cell.Data;
    return value;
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
