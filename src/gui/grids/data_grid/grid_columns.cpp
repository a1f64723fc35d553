/*
 * Describes a dataset's fields as grid columns: MakeColumnInfo copies a field's properties and
 * picks its default editor from the data type. The key and constraint flags are not filled there;
 * once set, they decide which icon number GetHeaderIcon gives, and HeaderIconImage turns that
 * number into a picture.
 */
#include "gui/grids/data_grid/grid_columns.h"

#include "platform/data/field.h"
#include "widgets/icons.h"

#include <QPainter>
#include <QPixmap>

namespace morvane {
namespace {

/// A key with a small mark at its lower right: both marks must be seen at header size.
QIcon Badged(const QString& base, const QString& badge) {
    constexpr int kSize = 16;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    ThemeIcon(base).paint(&painter, 0, 0, kSize, kSize);
    // The badge covers the lower right quarter: 8 by 8 pixels from (8, 8) in the 16 by 16 picture.
    ThemeIcon(badge).paint(&painter, kSize / 2, kSize / 2, kSize / 2, kSize / 2);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon HeaderIconImage(int index) {
    switch (index) {
    case 0: return ThemeIcon("foreignkey_constraint");
    case 1: return Badged("primarykey_constraint", "link");
    case 2: return ThemeIcon("view-list-details");
    case 3: return Badged("primarykey_constraint", "go-down");
    case 4: return ThemeIcon("primarykey_constraint");
    case 5: return ThemeIcon("emblem-important");
    case 6: return ThemeIcon("code-function");
    default: return {};
    }
}

// The first match wins, so the order of the tests is the rule: a primary key with a popup gives 3
// even if it is a foreign key too, and a primary key that is also NOT NULL gives 4. The numbers
// must match the cases of HeaderIconImage.
int TColumnInfo::GetHeaderIcon() const {
    const bool popup = EditorKind == TEditorKind::Popup;
    if (PrimaryKey && popup)
        return 3;
    if (popup)
        return 2;
    if (PrimaryKey && ForeignKey)
        return 1;
    if (PrimaryKey)
        return 4;
    if (ForeignKey)
        return 0;
    if (Computed)
        return 6;
    if (NotNull)
        return 5;
    return -1;
}

TColumnInfo* TColumnInfoList::Find(const QString& fieldName) const {
    for (const auto& item : items_)
        if (item->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

// Each description has its own allocation, so the returned reference stays good while the list
// grows, until Clear().
TColumnInfo& TColumnInfoList::Add(TColumnInfo info) {
    items_.push_back(std::make_unique<TColumnInfo>(std::move(info)));
    return *items_.back();
}

TColumnInfo& TColumnInfoList::MakeColumnInfo(const TField& field, bool wideMemo) {
    TColumnInfo info;
    info.FieldName = field.FieldName();
    info.Caption = field.DisplayLabel();
    info.DataSize = field.Size();
    info.DataType = field.DataType();
    info.Visible = field.Visible();
    info.EditorKind = DefaultEditorKind(field.DataType(), wideMemo);
    info.WideText = field.DataType() == ftWideString || field.DataType() == ftWideMemo;
    return Add(std::move(info));
}

// Kinds that are not returned here, such as ComboBox or Popup, have to be set on the column
// afterwards.
TEditorKind TColumnInfoList::DefaultEditorKind(TFieldType dataType, bool wideMemo) {
    switch (dataType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: return TEditorKind::Spin;
    case ftBoolean: return TEditorKind::CheckBox;
    case ftFloat: return TEditorKind::Calculator;
    case ftCurrency: return TEditorKind::CurrencyCalculator;
    case ftBCD:
    case ftFMTBcd: return TEditorKind::Text;
    case ftDate: return TEditorKind::Date;
    case ftTime: return TEditorKind::Time;
    case ftDateTime:
    case ftTimeStamp: return TEditorKind::DateTime;
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftOraBlob:
    case ftOraClob: return TEditorKind::Blob;
    case ftWideMemo: return wideMemo ? TEditorKind::Blob : TEditorKind::UnicodeText;
    default: return TEditorKind::Text;
    }
}

// The first band marked as default wins. An empty list gives 0 too, an index that GetItem would
// refuse.
int TBandInfoList::DefaultIndex() const {
    for (int index = 0; index < GetCount(); ++index)
        if (items_[index].Default)
            return index;
    return 0;
}

} // namespace morvane
