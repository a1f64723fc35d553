/// How a data grid shows each field of its dataset: the column descriptions and the bands that hold them.
#pragma once

#include "platform/data/field.h"

#include <QIcon>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace morvane {

class TField;

enum class TEditorKind {
    Text,
    Spin,
    Calculator,
    CheckBox,
    CurrencyCalculator,
    Date,
    Time,
    DateTime,
    UnixDateTime,
    Blob,
    UnicodeText,
    ComboBox,
    ImageComboBox,
    Popup,
    CheckComboBox,
    InlineImage
};

enum class TBlobPaintStyle { Icon, Text };
enum class TBlobEditKind { Memo, Picture, Binary };
enum class TCharCase { Normal, Upper, Lower };
/// How an inline image fills its cell; the numbers are stored with the grid's settings.
enum class TImageFitMode { Original = 0, FitWidth = 1, FitHeight = 2, FitVisible = 3 };

/// Gives the widget that a lookup cell drops down, or null for none.
using TPopupProvider = std::function<QWidget*(TField& field)>;

/// One column of a data grid.
struct TColumnInfo {
    QString FieldName;
    QString Caption;
    TEditorKind EditorKind = TEditorKind::Text;
    /// The text cannot be typed into; buttons still work.
    bool ReadOnly = false;
    bool Visible = true;
    int BandIndex = 1;
    bool PrimaryKey = false;
    bool ForeignKey = false;
    bool Computed = false;
    bool NotNull = false;
    QStringList ValueList;
    /// A combo box takes only the listed values.
    bool FixedList = false;
    /// Between the values that a check combo box joins.
    QString ValueDelimiter = ",";
    TBlobPaintStyle BlobPaintStyle = TBlobPaintStyle::Text;
    TBlobEditKind BlobEditKind = TBlobEditKind::Binary;
    bool HasButton = false;
    TPopupProvider PopupProvider;
    TImageFitMode FitMode = TImageFitMode::Original;
    TCharCase CharCase = TCharCase::Normal;
    bool PasswordEcho = false;
    bool AllowGrayed = false;
    bool WideText = false;
    /// The characters that the field's type shows; 0 when unknown.
    int DataSize = 0;
    TFieldType DataType = ftUnknown;

    /// The picture of the column's header: -1 for none; see the table of marks in the source.
    int GetHeaderIcon() const;
};

/// The picture of a header icon number of TColumnInfo::GetHeaderIcon; null for -1 or an unknown number.
QIcon HeaderIconImage(int index);

/// The descriptions of a dataset's fields, in field order.
class TColumnInfoList {
public:
    int GetCount() const { return int(items_.size()); }
    TColumnInfo& GetItem(int index) { return *items_.at(index); }
    const TColumnInfo& GetItem(int index) const { return *items_.at(index); }
    TColumnInfo* Find(const QString& fieldName) const;
    TColumnInfo& Add(TColumnInfo info);
    void Clear() { items_.clear(); }

    /// Appends the description of a field, hidden when the field is.
    TColumnInfo& MakeColumnInfo(const TField& field, bool wideMemo);
    static TEditorKind DefaultEditorKind(TFieldType dataType, bool wideMemo);

private:
    std::vector<std::unique_ptr<TColumnInfo>> items_;
};

/// A band of a banded table view; a fixed band stays at the left while the rest scrolls.
struct TBandInfo {
    QString Name;
    bool Fixed = false;
    /// New columns go to the default band.
    bool Default = false;
};

class TBandInfoList {
public:
    void Add(const QString& name, bool fixed, bool isDefault) { items_.push_back({name, fixed, isDefault}); }
    int GetCount() const { return int(items_.size()); }
    const TBandInfo& GetItem(int index) const { return items_.at(index); }
    /// The index of the default band; 0 when none is.
    int DefaultIndex() const;
    bool IsFixed(int index) const { return index >= 0 && index < GetCount() && items_[index].Fixed; }

private:
    std::vector<TBandInfo> items_;
};

} // namespace morvane
