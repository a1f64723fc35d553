#include "jobs/export/export_items.h"

#include "core/text/strings.h"
#include "metadata/database/database.h"
#include "metadata/database/saved_query.h"
#include "metadata/tables/field_container.h"

namespace morvane {

namespace {

constexpr int kMinFieldWidth = 5;
constexpr int kMaxFieldWidth = 100;

bool IsNumberType(TFieldType type) {
    const TValueKind kind = ValueKindOf(type);
    return kind == TValueKind::Integer || kind == TValueKind::Double || kind == TValueKind::Decimal;
}

} // namespace

TExportItem::TExportItem(QString fileName, TMetaObject& source)
    : FileName(std::move(fileName)), source_(Create<TMetaObjectReference>([](const QString&) { return nullptr; })) {
    source_->SetObject(&source);
}

TMetaObject& TExportItem::RequireSource() const {
    TMetaObject* source = GetSource();
    if (!source)
        throw EError(MissingObjectMessage(GetDisplayName()));
    return *source;
}

int TExportItem::GetImageIndex() const {
    return GetSource() ? GetSource()->GetImageIndex() : -1;
}

QString TExportItem::GetKindCaption() const {
    return GetSource() ? GetSource()->GetDescriptionText(acClassCaption) : QString();
}

QString TExportItem::GetSelectStatement() const {
    return As<IDataContainer>(&RequireSource())->GetSelectAllStatement();
}

QString TExportItem::GetRecordCountStatement() const {
    return As<IDataContainer>(&RequireSource())->GetRowCountStatement();
}

bool TExportItem::IsFieldExported(const TExportField& field) const {
    return !ExcludedFields.contains(field.Name(), Qt::CaseInsensitive);
}

void TExportItem::SetFieldExported(const TExportField& field, bool exported) {
    ExcludedFields.removeIf([&](const QString& name) { return SameText(name, field.Name()); });
    if (!exported)
        ExcludedFields << field.Name();
}

bool TExportItem::HasExportedFields() const {
    for (const TExportField* field : *fields_) {
        if (IsFieldExported(*field))
            return true;
    }
    return false;
}

void TExportItem::RefreshFields() {
    TUpdateScope update(*fields_);
    fields_->Clear();
    FillFields();
}

void TExportItem::AddField(const QString& name, const QString& caption, bool excluded, bool alignRight, int width) {
    TExportField* field = fields_->Add(name);
    field->Caption = caption;
    field->Alignment = alignRight ? 1 : 0;
    field->Width = width;
    if (excluded)
        SetFieldExported(*field, false);
}

TFieldContainerBasedExportItem::TFieldContainerBasedExportItem(QString fileName, TMetaFieldContainer& container)
    : TExportItem(std::move(fileName), container) {}

void TFieldContainerBasedExportItem::FillFields() {
    for (const TMetaField* field : LoadedFields(*As<TMetaFieldContainer>(&RequireSource())).Items()) {
        AddField(field->GetName(), field->GetName(), field->IsBinaryType() && !field->IsCharacterType(),
                 field->IsNumericType(), std::clamp(field->GetSize(), kMinFieldWidth, kMaxFieldWidth));
    }
}

TQueryBasedExportItem::TQueryBasedExportItem(QString fileName, TMetaQuery& query)
    : TExportItem(std::move(fileName), query) {}

void TQueryBasedExportItem::FillFields() {
    const auto* query = As<TMetaQuery>(&RequireSource());
    const auto rows = OpenRowStream(query->GetDatabase()->GetConnection(), query->GetEmptySelectStatement());
    for (int index = 0; index < rows->GetFieldCount(); ++index) {
        const TField& field = rows->GetField(index);
        AddField(field.FieldName(), field.DisplayLabel(), field.IsBlob() && !IsMemoType(field.DataType()),
                 IsNumberType(field.DataType()), field.DisplayWidth());
    }
}

TExportItem* TExportItems::AddFilled(TOwned<TExportItem> item) {
    item->RefreshFields();
    return Add(std::move(item));
}

TExportItem* TExportItems::AddFieldContainerItem(const QString& fileName, TMetaFieldContainer& container) {
    return AddFilled(Create<TFieldContainerBasedExportItem>(fileName, container));
}

TExportItem* TExportItems::AddQueryItem(const QString& fileName, TMetaQuery& query) {
    return AddFilled(Create<TQueryBasedExportItem>(fileName, query));
}

bool TExportItems::HasExportableItems() const {
    for (const TExportItem* item : *this) {
        if (item->HasFields())
            return true;
    }
    return false;
}

QStringList TExportItems::FileNames() const {
    QStringList names;
    for (const TExportItem* item : *this)
        names << item->FileName;
    return names;
}

} // namespace morvane
