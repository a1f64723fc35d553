/*
 * Relates column types to the kinds of values they hold, and gives a column its sizes and its
 * display text. ValueKindOf is the base: ConvertForField converts to the kind it names, and
 * DisplayWidth picks its defaults by it. A TField stores its description and display settings but
 * no value. Reading and writing go to the dataset under the field's index, so the result follows
 * the dataset's current row.
 */
#include "platform/data/field.h"

#include "platform/data/dataset.h"
#include "platform/text/date_mask.h"
#include "platform/text/number_mask.h"

namespace morvane {

TValueKind ValueKindOf(TFieldType type) {
    switch (type) {
    case ftUnknown: return TValueKind::Null;
    case ftBoolean: return TValueKind::Boolean;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: return TValueKind::Integer;
    case ftFloat: return TValueKind::Double;
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: return TValueKind::Decimal;
    case ftDate: return TValueKind::Date;
    case ftTime: return TValueKind::Time;
    case ftDateTime:
    case ftTimeStamp: return TValueKind::Timestamp;
    // Strings, memos and types without a case of their own, such as ftGuid, end up as Text.
    default: return IsBinaryType(type) ? TValueKind::Bytes : TValueKind::Text;
    }
}

bool IsBlobType(TFieldType type) {
    return IsMemoType(type) || type == ftBlob || type == ftGraphic || type == ftOraBlob;
}

bool IsMemoType(TFieldType type) {
    return type == ftMemo || type == ftFmtMemo || type == ftWideMemo || type == ftOraClob;
}

bool IsStringType(TFieldType type) {
    return type == ftString || type == ftFixedChar || type == ftWideString;
}

bool IsBinaryType(TFieldType type) {
    // A BLOB that is not a memo counts as binary, so a new BLOB type of text must be added to
    // IsMemoType, or its values become Bytes.
    return type == ftBytes || type == ftVarBytes || (IsBlobType(type) && !IsMemoType(type));
}

TValue ConvertForField(TFieldType type, TValue value) {
    const TValueKind kind = ValueKindOf(type);
    if (value.IsNull() || value.Kind() == kind)
        return value;
    switch (kind) {
    // A field of type ftUnknown prescribes no kind, so its value passes unchanged.
    case TValueKind::Null: break;
    case TValueKind::Boolean: return value.ToBoolean();
    case TValueKind::Integer: return value.ToInteger();
    case TValueKind::Double: return value.ToDouble();
    case TValueKind::Decimal: return value.ToDecimal();
    case TValueKind::Date: return value.ToDate();
    case TValueKind::Time: return value.ToTime();
    case TValueKind::Timestamp: return value.ToTimestamp();
    case TValueKind::Text: return value.ToText();
    case TValueKind::Bytes: return value.ToBytes();
    }
    return value;
}

// Only a reference to the dataset is kept, so the dataset must outlive the field.
TField::TField(TDataSet& dataSet, int index, TFieldDef def) : dataSet_(dataSet), index_(index), def_(std::move(def)) {}

int TField::DataSize() const {
    switch (def_.DataType) {
    case ftBoolean:
    case ftSmallint:
    case ftWord: return 2;
    case ftInteger:
    case ftAutoInc:
    case ftDate:
    case ftTime: return 4;
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDateTime: return 8;
    case ftTimeStamp: return 16;
    case ftFMTBcd: return 34;
    // Strings and bytes take their declared length: an ftString of Size 20 gives 20.
    default: return IsBlob() ? 0 : def_.Size;
    }
}

int TField::DisplayWidth() const {
    if (displayWidth_ > 0)
        return displayWidth_;
    switch (ValueKindOf(def_.DataType)) {
    case TValueKind::Boolean: return 5;
    case TValueKind::Integer: return def_.DataType == ftLargeint ? 15 : 10;
    // The two extra characters leave room for a minus and a point: precision 10 gives 12.
    case TValueKind::Decimal: return def_.Precision > 0 ? def_.Precision + 2 : 10;
    case TValueKind::Timestamp: return 18;
    // A string of Size 30 gets 30, while BLOBs get 10 whatever their Size.
    default: return !IsBlob() && def_.Size > 0 ? def_.Size : 10;
    }
}

QString TField::DisplayText(const TLocale& locale) const {
    const TValue& value = Value();
    if (value.IsNull())
        return {};
    if (displayFormat_.isEmpty())
        return value.ToText();
    if (value.IsNumber())
        return FormatNumber(displayFormat_, value, locale);
    // A mask has no effect on texts, booleans and bytes. Dates and times are turned into
    // timestamps first, so that one formatter serves all three kinds.
    switch (value.Kind()) {
    case TValueKind::Date:
    case TValueKind::Time:
    case TValueKind::Timestamp: return FormatDateTime(displayFormat_, value.ToTimestamp(), locale);
    default: return value.ToText();
    }
}

const TValue& TField::Value() const {
    return dataSet_.Value(index_);
}

void TField::SetValue(TValue value) {
    dataSet_.SetValue(index_, std::move(value));
}

} // namespace morvane
