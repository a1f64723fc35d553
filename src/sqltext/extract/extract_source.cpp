#include "sqltext/extract/extract_source.h"

#include "platform/data/dataset.h"

#include <algorithm>

namespace morvane {

void TColumnDefs::Add(TExtractColumnDef column) {
    MORVANE_ASSERT(!column.Name.isEmpty() && !column.TargetName.isEmpty());
    if (!columns_.empty())
        targetNameList_ += u", ";
    targetNameList_ += column.TargetName;
    typeKinds_.push_back(ValueKindOf(column.FieldType));
    columns_.push_back(std::move(column));
}

const TExtractColumnDef* TColumnDefs::FindByName(const QString& name) const {
    const auto found = std::ranges::find(columns_, name, &TExtractColumnDef::Name);
    return found == columns_.end() ? nullptr : &*found;
}

void TExtractSource::AddColumn(const QString& name, TFieldType type, bool included, bool key,
                               const QString& targetName) {
    columns_.Add({.Name = name, .FieldType = type, .TargetName = targetName, .Key = key, .Included = included});
}

void TExtractSource::BeginRead() {
    if (readDepth_ == 0)
        DoBeginRead();
    ++readDepth_;
}

void TExtractSource::EndRead() {
    if (--readDepth_ == 0)
        DoEndRead();
}

void TDatasetExtractSource::Next() {
    dataSet_.Next();
    ++rowNo_;
}

bool TDatasetExtractSource::Eof() const {
    return dataSet_.Eof();
}

// A join can yield two fields of one name. The second column of that name then means the second field.
int TDatasetExtractSource::ResolveField(const QString& name) const {
    for (int field = 0; field < dataSet_.FieldCount(); ++field) {
        if (dataSet_.Field(field).FieldName() == name && std::ranges::count(fieldIndexes_, field) == 0)
            return field;
    }
    return dataSet_.FieldByName(name).Index();
}

void TDatasetExtractSource::ResolveFields(int column) const {
    while (std::ssize(fieldIndexes_) <= column)
        fieldIndexes_.push_back(ResolveField(GetColumn(int(fieldIndexes_.size())).Name));
}

const TValue& TDatasetExtractSource::Value(int column) const {
    // Out of the way of every later row, whose fields are known.
    if (std::ssize(fieldIndexes_) <= column) [[unlikely]]
        ResolveFields(column);
    return dataSet_.Value(fieldIndexes_[column]);
}

} // namespace morvane
