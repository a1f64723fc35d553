/// A column of a dataset: its description, and its value in the current record.
#pragma once

#include "platform/data/value.h"

namespace morvane {

class TDataSet;
struct TLocale;

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftFixedChar = 23,
    ftWideString,
    ftLargeint,
    ftOraBlob = 30,
    ftOraClob,
    ftGuid = 35,
    ftTimeStamp,
    ftFMTBcd,
    ftWideMemo = 39
};

/// The kind of value that fields of the type hold; Null for ftUnknown.
TValueKind ValueKindOf(TFieldType type);
/// Long texts and long binaries alike.
bool IsBlobType(TFieldType type);
/// Long texts.
bool IsMemoType(TFieldType type);
/// Texts of a limited length.
bool IsStringType(TFieldType type);
/// Bytes, of any length.
bool IsBinaryType(TFieldType type);
/// The value as the kind that the type holds. NULL stays NULL; raises EConvertError.
TValue ConvertForField(TFieldType type, TValue value);

struct TFieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    /// The declared length of texts and bytes; 0 for the other types.
    int Size = 0;
    /// Of exact decimals; 0 when unknown.
    int Precision = 0;
    int Scale = 0;
    bool Required = false;
    bool ReadOnly = false;
    /// Where the column comes from; empty for an expression.
    QString OriginOwner = {};
    QString OriginTable = {};
    QString OriginColumn = {};
    /// The database computes the column's values: nobody writes them.
    bool Computed = false;
    /// The name that the statement gave the column, where it is not Name: another column had that name already.
    QString GivenName = {};
};

class TField {
public:
    TField(TDataSet& dataSet, int index, TFieldDef def);

    TDataSet& DataSet() const { return dataSet_; }
    int Index() const { return index_; }
    const TFieldDef& Def() const { return def_; }
    const QString& FieldName() const { return def_.Name; }
    TFieldType DataType() const { return def_.DataType; }
    int Size() const { return def_.Size; }
    /// The bytes that a value of the type takes in a fixed record; 0 for BLOBs.
    int DataSize() const;
    bool IsBlob() const { return IsBlobType(def_.DataType); }

    const QString& DisplayLabel() const { return displayLabel_.isEmpty() ? def_.Name : displayLabel_; }
    void SetDisplayLabel(const QString& label) { displayLabel_ = label; }
    /// In characters; by default what the type needs.
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    /// The mask by which the value is shown: a number mask for numbers, a date mask for dates and times. Empty shows
    /// the value as text.
    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }
    /// The current value through the display format; NULL is empty.
    QString DisplayText(const TLocale& locale) const;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    const TValue& Value() const;
    bool IsNull() const { return Value().IsNull(); }
    QString AsString() const { return Value().ToText(); }
    int AsInteger() const { return int(Value().ToInteger()); }
    qint64 AsLargeInt() const { return Value().ToInteger(); }
    double AsFloat() const { return Value().ToDouble(); }
    bool AsBoolean() const { return Value().ToBoolean(); }
    TTimestamp AsDateTime() const { return Value().ToTimestamp(); }
    QByteArray AsBytes() const { return Value().ToBytes(); }

    /// The dataset must be editing or inserting.
    void SetValue(TValue value);
    void Clear() { SetValue({}); }

private:
    TDataSet& dataSet_;
    int index_;
    TFieldDef def_;
    QString displayLabel_;
    QString displayFormat_;
    int displayWidth_ = 0;
    bool visible_ = true;
};

} // namespace morvane
