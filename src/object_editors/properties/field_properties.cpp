/*
 * Builds the property rows of a table column and of a domain and writes their edits back. Most
 * rows read and write the object through lambdas that hold references to it, so they are good only
 * as long as that object lives. A new column type goes through SetTypeName and takes effect at
 * once, whereas a domain's new type stays in the grid until ApplyToObject. For columns,
 * wantedScale_ remembers the precision last entered, so that a later change of size can take it
 * into account.
 */
#include "object_editors/properties/field_properties.h"

#include "core/localization/localizer.h"
#include "metadata/database/database.h"
#include "metadata/properties/data_type.h"
#include "metadata/schema/domain.h"
#include "metadata/tables/field.h"
#include "widgets/property_grid.h"

namespace morvane {

TMetaField* TfrmFieldProperties::GetField() const {
    return dynamic_cast<TMetaField*>(Object());
}

void TfrmFieldProperties::NormalizeType() const {
    GetField()->GetDataType()->ResetSizes();
}

// Passes on the precision the user last entered, if there is one, along with the new size.
// SetTypeName forgets it, so it never carries over to another type.
void TfrmFieldProperties::SetSize(TMetaDataType& type, int size) {
    ResizeKeepingScale(type, size, wantedScale_);
}

void TfrmFieldProperties::SetTypeName(const QString& name) {
    TMetaField& field = *GetField();
    // A blank name or the current type in another case changes nothing, which also keeps the sizes
    // and the remembered precision.
    if (name.trimmed().isEmpty() || name.trimmed().compare(field.GetDataTypeName(), Qt::CaseInsensitive) == 0)
        return;
    field.GetDataType()->SetTypeText(name.trimmed());
    // A precision entered for the old type says nothing about the new one, so it is dropped before
    // the sizes are normalized.
    wantedScale_.reset();
    NormalizeType();
    // The row is disabled for a type that counts nothing, and must not keep a counter that it no longer shows.
    if (field.IsAutoIncrement() && !field.GetDataType()->IsIntegerType())
        field.SetAutoIncrement(false);
}

// The type object is fetched once and captured by the size, precision and autoincrement rows.
// SetTypeName alters that same object instead of replacing it, so those rows follow a change of
// type.
void TfrmFieldProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    TMetaField& field = *GetField();
    TMetaDataType& type = *field.GetDataType();
    rows.push_back(TypePickerRow(
        "vrType", LookupLangString("langType", "Type"), [&field] { return field.GetDataTypeName(); },
        [this](const QVariant& name) { SetTypeName(name.toString()); }, field.ClassType()));
    // rows.back() is the row just added, so each of these Enabled lines has to stay directly
    // behind its own push_back.
    rows.back().Enabled = [&field] { return !field.IsComputed(); };
    TPropertyRow size{"vrSize", LookupLangString("langSize", "Size"), TRowKind::Integer,
                      [&type] { return type.GetSize(); },
                      [this, &type](const QVariant& value) { SetSize(type, value.toInt()); }};
    size.Minimum = 0;
    size.Enabled = [&type] { return type.HasEditableSize(); };
    rows.push_back(std::move(size));
    TPropertyRow precision{"vrPrecision", LookupLangString("langPrecision", "Precision"), TRowKind::Integer,
                           [&type] { return type.GetScale(); },
                           [this, &type](const QVariant& value) {
                               // Keeps the number as entered, whatever NormalizeType then makes of
                               // the type's scale.
                               wantedScale_ = value.toInt();
                               type.SetScale(value.toInt());
                               NormalizeType();
                           }};
    precision.Minimum = 0;
    precision.Enabled = [&type] { return type.HasEditableScale(); };
    rows.push_back(std::move(precision));
    rows.push_back({"vrPrimaryKey", LookupLangString("langPrimaryKey", "Primary key"), TRowKind::Check,
                    [&field] { return field.IsInPrimaryKey(); },
                    [&field](const QVariant& on) { field.SetInPrimaryKey(on.toBool()); }});
    rows.back().Enabled = [&field] { return field.CanBePrimaryKey(); };
    // Without support for autoincrement the row is left out altogether; with it, the row is
    // enabled for integer types only, the same test by which SetTypeName clears the counter.
    if (SupportsAutoincrement()) {
        rows.push_back({"vrBaseAutoincrement", LookupLangString("langAutoincrement", "Autoincrement"), TRowKind::Check,
                        [&field] { return field.IsAutoIncrement(); },
                        [&field](const QVariant& on) { field.SetAutoIncrement(on.toBool()); }});
        rows.back().Enabled = [&type] { return type.IsIntegerType(); };
    }
    // The box shows unticked when nullability cannot be changed, even if the column is not null.
    rows.push_back({"vrNotNull", LookupLangString("langNotNull", "Not null"), TRowKind::Check,
                    [&field] { return field.IsNotNull() && field.CanChangeNullability(); },
                    [&field](const QVariant& on) { field.SetNotNull(on.toBool()); }});
    // For a column of the primary key the box still shows its state but cannot be edited.
    rows.back().Enabled = [&field] { return field.CanChangeNullability() && !field.IsInPrimaryKey(); };
    // An empty text stands for no default in both directions: the getter returns it when the
    // column has none, and the setter turns blanks into kNoDefault. The choices are read from the
    // type once, while the rows are being built.
    rows.push_back({"vrDefault", LookupLangString("langDefaultValue", "Default value"), TRowKind::EditableChoice,
                    [&field] { return field.HasDefault() ? field.GetDefaultValue() : QString(); },
                    [&field](const QVariant& value) {
                        const QString text = value.toString().trimmed();
                        field.SetDefaultValue(text.isEmpty() ? kNoDefault : text);
                    },
                    type.GetDefaultValueChoices()});
    rows.back().Enabled = [&field] { return field.SupportsDefault(); };
    // The type's parameters have a category of their own, which stays hidden while no row stands under it.
    TPropertyRow parameters = CategoryRow(LookupLangString("langParameters", "Parameters"));
    parameters.Name = "vcParams";
    rows.push_back(std::move(parameters));
}

} // namespace morvane

namespace morvane {

TMetaDomain* TfrmDomainProperties::GetDomain() const {
    return dynamic_cast<TMetaDomain*>(Object());
}

// The data type row is given an empty setter, so a picked type stays in the grid until
// ApplyToObject takes it from there. The not null and default rows write to the domain directly.
void TfrmDomainProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    TMetaDomain& domain = *GetDomain();
    // A domain may be built on another domain, never on itself.
    rows.push_back(TypePickerRow(
        "vrDataType", LookupLangString("langDataType", "Data type"), [&domain] { return domain.GetDataTypeText(); }, {},
        domain.ClassType(), &domain));
    // An existing domain takes a new type as well. The dialect applies it by making the domain anew, which needs the
    // whole definition read, lest its default or check be lost.
    rows.back().Enabled = [&domain] {
        return domain.GetDataType()->CanRename() && (domain.IsNew() || domain.IsFullyLoaded());
    };
    // A domain that does not show the flag has no row for it, rather than a disabled one.
    if (domain.ShowsNotNull()) {
        rows.push_back({"vrNotNull", LookupLangString("langNotNull", "Not null"), TRowKind::Check,
                        [&domain] { return domain.IsNotNull(); },
                        [&domain](const QVariant& on) { domain.SetNotNull(on.toBool()); }});
    }
    // Blanks are trimmed away, and an empty text is passed on as it is, without the kNoDefault
    // marker that the column's row uses.
    rows.push_back({"vrDefaultValue", LookupLangString("langDefaultValue", "Default value"), TRowKind::Text,
                    [&domain] { return domain.GetDefaultValue(); },
                    [&domain](const QVariant& text) { domain.SetDefaultValue(text.toString().trimmed()); }});
    rows.back().Enabled = [&domain] { return domain.CanEditDefault(); };
}

// Carries out the type change that the row left in the grid.
void TfrmDomainProperties::ApplyToObject() {
    TfrmObjectProperties::ApplyToObject();
    TMetaDomain& domain = *GetDomain();
    const QString text = Grid().Value("vrDataType").toString().trimmed();
    // Compared with the full type text and without regard to case: "varchar(20)" over
    // "VARCHAR(20)" changes nothing, while "varchar(30)" is set and its sizes are then normalized.
    // An empty row leaves the type as it was.
    if (!text.isEmpty() && text.compare(domain.GetDataTypeText(), Qt::CaseInsensitive) != 0) {
        domain.GetDataType()->SetTypeText(text);
        domain.GetDataType()->ResetSizes();
    }
}

} // namespace morvane
