/*
 * Turns each row into the fixed-width fields of a table, with BLOB values going to a memo file
 * beside it. BeginExport derives one field description per column, and its length then limits the
 * column's values: texts are cut and counted, numbers lose decimals, and a number or written-out
 * moment that still does not fit raises an error. TDBFTable and TDBFMemoFile lay out the bytes.
 * EndExport reports the cuts and completes both files before the base class ends the run.
 */
#include "export/writers/dbf_export.h"

#include "core/tasks/clean_up.h"
#include "core/text/strings.h"
#include "export/base/export_routines.h"
#include "export/base/ini_binder.h"
#include "platform/text/date_mask.h"
#include "platform/text/format.h"

#include <QFileInfo>

namespace morvane {

TDocExportDBF::TDocExportDBF() {
    Encoding = weAnsi;
    Formats.NULLString = "null";
}

QString TDocExportDBF::GetMemoFileName() const {
    return WithExtension(FileName, ".dbt");
}

int TDocExportDBF::OutputCodePage() const {
    // Fields are filled up with single bytes, which the wide forms of Unicode would not survive.
    return Encoding >= weUTF8 ? kCodePageUtf8 : WriterCodePage(Encoding);
}

void TDocExportDBF::BeginExport() {
    TDocExportText::BeginExport();
    memo_.reset();
    cut_.assign(size_t(Columns().Count()), 0);
    // Without a file name no memo file is opened, and MemoBytes then leaves the memo fields blank.
    // The table is created afterwards because its header tells whether there is a memo file.
    if (Columns().ContainsBlob() && !FileName.isEmpty())
        memo_.emplace(GetMemoFileName());
    table_.emplace(Writer().Stream(), BuildFields(), memo_.has_value());
}

std::vector<TDBFField> TDocExportDBF::BuildFields() {
    std::vector<TDBFField> fields;
    for (const TDocExportColumn& column : Columns()) {
        TDBFField field = DescribeColumn(column);
        field.Name = MakeShortName(column.Caption.isEmpty() ? column.Name : column.Caption, fields);
        fields.push_back(field);
    }
    return fields;
}

TDBFField TDocExportDBF::DescribeColumn(const TDocExportColumn& column) const {
    constexpr int kUsualTextLength = 50;
    // Tested before the type, so a BLOB column becomes a memo whatever its ColType. Ten places
    // hold the largest 32-bit block number, 4294967295.
    if (column.IsBlob())
        return {.Type = 'M', .Length = 10};
    switch (column.ColType) {
    // Room for the longest value with its sign: -2147483648 takes 11 characters, and the 64-bit
    // minimum takes 20.
    case ectInteger: return {.Type = 'N', .Length = 11};
    case ectBigint: return {.Type = 'N', .Length = 20};
    case ectFloat:
    case ectCurrency: return DescribeFloat(column.Name);
    case ectBoolean: return {.Type = 'L', .Length = 1};
    case ectString: return {.Length = column.Length > 0 ? TextFieldLength(column.Length) : kDBFMaxFieldLength};
    case ectUnknown: return {.Length = TextFieldLength(std::max(column.Length, kUsualTextLength))};
    default: break;
    }
    if (ExportTimeAsStr && column.ColType != ectDate)
        return {.Length = std::min(std::max(25, MaskedMomentWidth(column)), kDBFMaxFieldLength)};
    return {.Type = 'D', .Length = 8};
}

/// A field's length counts bytes, and a column's characters may each take up to four of them in UTF-8.
int TDocExportDBF::TextFieldLength(int characters) const {
    constexpr int kMostUtf8Bytes = 4;
    const int bytes = OutputCodePage() == kCodePageUtf8 ? kMostUtf8Bytes : 1;
    // Multiplied in 64 bits so that a huge column length cannot overflow. In UTF-8, 50 characters
    // give 200 bytes, while 100 would give 400 and are held to 254.
    return int(std::min<qint64>(qint64(characters) * bytes, kDBFMaxFieldLength));
}

/// The longest text that the column's mask writes: a moment late in a day, in every month and on every weekday.
int TDocExportDBF::MaskedMomentWidth(const TDocExportColumn& column) const {
    const TDateMask mask(column.Format.isEmpty() ? Formats.FormatOf(column.ColType) : column.Format, Formats.Locale());
    qsizetype width = 0;
    for (int month = 1; month <= 12; ++month) {
        // These seven days exist in every month, have two digits and cover each weekday once.
        for (int day = 22; day <= 28; ++day)
            width = std::max(width, mask.Format({{2000, month, day}, {23, 59, 59, 999'999}}).size());
    }
    return int(width);
}

// An entry counts only with a comma and at least one positive number; otherwise both defaults
// apply. With defaults of 15 and 4, "12,2" gives length 12 with 2 decimals, "0,3" gives 15 with 3,
// and "12" alone gives 15 with 4.
TDBFField TDocExportDBF::DescribeFloat(const QString& columnName) const {
    const QString entry = FindListValue(ColumnsPrecision, columnName).value_or(QString());
    const int size = entry.section(u',', 0, 0).toInt();
    const int decimals = entry.section(u',', 1).toInt();
    const bool isListed = entry.contains(u',') && (size > 0 || decimals > 0);
    const int length = std::clamp(isListed && size > 0 ? size : DefaultFloatSize, 1, kDBFMaxFieldLength);
    return {
        .Type = 'N', .Length = length, .Decimals = std::clamp(isListed ? decimals : DefaultFloatDecimal, 0, length)};
}

/// A name that is taken gives up its end for "~1", "~2" and so on.
QByteArray TDocExportDBF::MakeShortName(const QString& caption, const std::vector<TDBFField>& earlier) {
    const QString upper = caption.isEmpty() ? "FIELD" : caption.toUpper();
    QByteArray name = TextBytes(upper, kDBFNameLength);
    // Names are compared after upper-casing and cutting, so long captions can collide: once
    // CUSTOMER_NAME has become CUSTOMER_N, CUSTOMER_NUMBER becomes CUSTOMER~1. Each try cuts the
    // full caption afresh, since a longer suffix leaves less room.
    for (int number = 1; std::ranges::count(earlier, name, &TDBFField::Name) > 0; ++number) {
        const QByteArray suffix = '~' + QByteArray::number(number);
        name = TextBytes(upper, kDBFNameLength - int(suffix.size())) + suffix;
    }
    return name;
}

void TDocExportDBF::WriteDataRow() {
    for (const TDocExportCol& cell : Row()) {
        const int index = cell.ColumnIndex;
        // AddValue appends, so the cells must come in column order; the index picks just the width
        // and the side of the padding. A null becomes blanks.
        table_->AddValue(index, cell.IsNull() ? QByteArray() : FieldBytes(cell, table_->Field(index)));
    }
    table_->EndRecord();
}

QByteArray TDocExportDBF::FieldBytes(const TDocExportCol& cell, const TDBFField& field) {
    // A moment cut short would stand for another moment.
    if (field.Type == 'C' && Columns()[cell.ColumnIndex].IsDateOrTime() &&
        Writer().Encode(cell.Data).size() > field.Length)
        FailTooWide(cell, cell.Data, field.Length);
    switch (field.Type) {
    case 'C': {
        bool cut = false;
        QByteArray bytes = TextBytes(cell.Data, field.Length, &cut);
        cut_[size_t(cell.ColumnIndex)] += cut;
        return bytes;
    }
    case 'L': return LogicalBytes(cell);
    case 'M': return MemoBytes(cell.Value());
    default: break;
    }
    // A cell may carry text without a value. With neither, the field stays blank; with text alone,
    // the text is converted below.
    if (cell.Value().IsNull() && cell.Data.isEmpty())
        return {};
    if (field.Type == 'N')
        return NumberBytes(cell, field);
    // A control's text that spells no date has no value; converting the text itself then raises.
    const TDate date = (cell.Value().IsNull() ? TValue(cell.Data) : cell.Value()).ToDate();
    return date.ToIso().remove(u'-').toLatin1();
}

QByteArray TDocExportDBF::NumberBytes(const TDocExportCol& cell, const TDBFField& field) const {
    const TDecimal number = (cell.Value().IsNull() ? TValue(cell.Data) : cell.Value()).ToDecimal();
    // Gives up decimals one at a time, rounding the original number each time so that rounding
    // errors do not add up. In 7 places with 2 decimals, 12345.678 is tried as 12345.68, one
    // character too long, and written as 12345.7. Whole digits are never dropped.
    for (int decimals = field.Decimals; decimals >= 0; --decimals) {
        const TDecimal rounded = number.Rounded(decimals);
        if (int(rounded.Ascii().size()) <= field.Length)
            return {rounded.Ascii().data(), qsizetype(rounded.Ascii().size())};
    }
    FailTooWide(cell, cell.Value().ToText(), field.Length);
}

void TDocExportDBF::FailTooWide(const TDocExportCol& cell, const QString& text, int length) const {
    throw EConvertError(Format("The value %s of column %s in record %d does not fit a DBF field of %d characters", text,
                               cell.Name, RecordCounter() + 1, length));
}

QByteArray TDocExportDBF::LogicalBytes(const TDocExportCol& cell) const {
    if (!cell.Value().IsNull())
        return cell.Value().ToBoolean() ? "T" : "F";
    // Without a value the text decides, and one that matches neither side leaves the field blank.
    if (SameText(cell.Data, Formats.BooleanTrue) || cell.Data.contains("true", Qt::CaseInsensitive))
        return "T";
    return SameText(cell.Data, Formats.BooleanFalse) || cell.Data.contains("false", Qt::CaseInsensitive) ? "F" : "";
}

QByteArray TDocExportDBF::MemoBytes(const TValue& value) {
    // Bytes go into the memo as they are, other values as encoded text. The field itself gets the
    // number of the memo's first block in digits, or blanks for an empty memo.
    const QByteArray memo = value.Kind() == TValueKind::Bytes ? value.ToBytes() : Writer().Encode(value.ToText());
    return memo_ && !memo.isEmpty() ? QByteArray::number(memo_->Add(memo)) : QByteArray();
}

/// As many whole characters as fit into `length` bytes.
QByteArray TDocExportDBF::TextBytes(QStringView text, int length, bool* cut) {
    const qsizetype whole = text.size();
    text = LeftWholeCharacters(text, length);
    QByteArray bytes = Writer().Encode(text);
    while (bytes.size() > length) {
        constexpr int kMaxBytesPerUnit = 3;
        // A unit takes up to three bytes in UTF-8, so a third of the excess can go without
        // dropping too much; at least one unit goes, so the loop ends. Ten euro signs for a
        // 10-byte field make 30 bytes; dropping 6 leaves 12 bytes, and dropping one more leaves 9.
        const qsizetype excess = std::max<qsizetype>(1, (bytes.size() - length) / kMaxBytesPerUnit);
        text = LeftWholeCharacters(text, text.size() - excess);
        bytes = EncodeText(text, Writer().CodePage());
    }
    if (cut)
        *cut = text.size() < whole;
    return bytes;
}

void TDocExportDBF::EndExport() {
    // A run writes into a folder of its own first, so the file goes by its name alone.
    for (size_t index = 0; index < cut_.size(); ++index) {
        if (cut_[index] > 0)
            Warn(Format("%d value(s) of column %s were cut to the %d bytes of a DBF field in %s", cut_[index],
                        Columns()[int(index)].Name, table_->Field(int(index)).Length, QFileInfo(FileName).fileName()));
    }
    RunThenCleanUp([this] { table_->Finish(); },
                   [this] {
                       if (memo_)
                           memo_->Close();
                   });
    TDocExportText::EndExport();
}

void TDocExportDBF::SaveToIni(TDocIniFile& ini) const {
    TDocExportText::SaveToIni(ini);
    TIniSaver(ini).BindLines("LENGTH", ColumnsLength);
}

void TDocExportDBF::LoadFromIni(const TDocIniFile& ini) {
    TDocExportText::LoadFromIni(ini);
    TIniLoader(ini).BindLines("LENGTH", ColumnsLength);
}

} // namespace morvane
